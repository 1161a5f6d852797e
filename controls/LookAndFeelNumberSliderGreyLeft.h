#pragma once

#include "controls/LookAndFeelKnobBase.h"

/** A slider shown as its value text: grey 0xff8c8c8d, 12 pixels, at the top-left corner of its area. */
class LookAndFeelNumberSliderGreyLeft : public LookAndFeelKnobBase
{
public:
    LookAndFeelNumberSliderGreyLeft();
    ~LookAndFeelNumberSliderGreyLeft() override;

    /** The slider's own text for its value (suffix and decimals as the slider gives them), with
        an ellipsis when it does not fit; no knob, track or thumb. */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
        float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelNumberSliderGreyLeft)
};
