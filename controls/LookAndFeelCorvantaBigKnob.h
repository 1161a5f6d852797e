#pragma once

#include "controls/LookAndFeelKnobBase.h"

/** The 109-pixel knob of the width slider, with a black pointer at the value's angle.

    The value bubble, the typed-value box and the tooltips are the base's. */
class LookAndFeelCorvantaBigKnob final : public LookAndFeelKnobBase
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float proportion,
        float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};
