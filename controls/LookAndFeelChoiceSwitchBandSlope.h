#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A three-position lever: soft, norm, sharp (values 0 to 2).

    Draws the slider as the frame of its filmstrip that the value selects, and nothing else: the
    labels are part of the artwork. The strip holds one frame per value from 0 to the slider's
    maximum. */
class LookAndFeelChoiceSwitchBandSlope final : public juce::LookAndFeel_V4
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float proportion,
        float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};
