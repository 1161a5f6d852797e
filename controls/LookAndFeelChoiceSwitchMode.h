#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The mode switch: a lever lit at classic (value 0) or flat (value 1).

    Draws the slider as the frame of its filmstrip that the value selects, and nothing else: the
    labels are part of the artwork. The strip holds one frame per value from 0 to the slider's
    maximum. */
class LookAndFeelChoiceSwitchMode final : public juce::LookAndFeel_V4
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float proportion,
        float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};
