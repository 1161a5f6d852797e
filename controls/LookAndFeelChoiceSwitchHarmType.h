#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A three-line selector whose highlighted line runs from the top: 2nd/3rd, even/odd, crunchy (values 0 to 2).

    Draws the slider as the frame of its filmstrip that the value selects, and nothing else: the
    labels are part of the artwork. The strip holds one frame per value from 0 to the slider's
    maximum. */
class LookAndFeelChoiceSwitchHarmType final : public juce::LookAndFeel_V4
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float proportion,
        float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};
