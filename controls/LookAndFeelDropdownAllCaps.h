#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A slider drawn as a closed dropdown with its value text in capitals. */
class LookAndFeelDropdownAllCaps : public juce::LookAndFeel_V4
{
public:
    LookAndFeelDropdownAllCaps();
    ~LookAndFeelDropdownAllCaps() override;

    /** A black box rounded at 14 over the whole slider, holding its value text in white,
        centred, in the context's current font; the area arguments are not used. */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
        float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelDropdownAllCaps)
};
