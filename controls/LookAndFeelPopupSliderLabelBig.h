#pragma once

#include "controls/LookAndFeelKnobBase.h"

/** A slider shown as its value text: white, 15 pixels, centred. */
class LookAndFeelPopupSliderLabelBig : public LookAndFeelKnobBase
{
public:
    LookAndFeelPopupSliderLabelBig();
    ~LookAndFeelPopupSliderLabelBig() override;

    /** The slider's own text for its value (suffix and decimals as the slider gives them), with
        an ellipsis when it does not fit; no knob, track or thumb. */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
        float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelPopupSliderLabelBig)
};
