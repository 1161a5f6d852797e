#pragma once

#include "controls/LookAndFeelKnobBase.h"

/** A knob drawn without images: a dark disc as wide as the slider and a light pointer bar. */
class LookAndFeelVectorKnob : public LookAndFeelKnobBase
{
public:
    LookAndFeelVectorKnob();
    ~LookAndFeelVectorKnob() override;

    /** Disc 0xff2e2f2a centred on the area's width, top at the component's top; pointer
        0xffcccacb, 2 pixels wide, from 0.42 r to r at the value's angle. */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
        float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The disc diameter of the last paint made while the slider had no text box (text-box
        width below 2), kept while a typed-value box widens the slider; -1 until then. */
    float knobDiameter = -1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelVectorKnob)
};
