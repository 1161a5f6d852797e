#pragma once

#include "controls/LookAndFeelKnobBase.h"

/** A segmented level ring: one of the 90 square frames of its strip, lit in proportion to the
    slider's value along its range, always drawn 110 x 110 around the slider area's centre (one
    pixel to the left of it), whatever the control's size.

    The value bubble, the typed-value box and the tooltips are the base's. */
class LookAndFeelModRingHuge final : public LookAndFeelKnobBase
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float proportion,
        float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    static constexpr int frames = 90;
    static constexpr int ringSize = 110;
};
