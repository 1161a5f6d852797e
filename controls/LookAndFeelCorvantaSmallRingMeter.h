#pragma once

#include "controls/LookAndFeelKnobBase.h"

/** The harmonics level ring: a solid cyan wedge from the rotary start angle to the value's angle.

    It lies under the harmonics knob, whose body covers the wedge's middle, so only its outer
    edge shows as an arc around the knob. */
class LookAndFeelCorvantaSmallRingMeter final : public LookAndFeelKnobBase
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float proportion,
        float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    static constexpr juce::uint32 wedgeColour = 0xff34dfff;
};
