#pragma once

#include "controls/LookAndFeelKnobBase.h"

/** A filter-type label: LP (value 0) or BP (value 1).

    Draws the slider as the frame of its filmstrip that the value selects, and nothing else: the
    labels are part of the artwork. The strip holds one frame per value from 0 to the slider's
    maximum.

    The value bubble, the typed-value box and the tooltips are the base's. */
class LookAndFeelFilterTypeDisplay final : public LookAndFeelKnobBase
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float proportion,
        float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};
