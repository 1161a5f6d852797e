#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The upgrade prompt: one of four captioned buttons, picked by the slider's exact value (0 full
    version, 1 harmonics, 2 stereo control, any other value better sound). */
class LookAndFeelGoPro final : public juce::LookAndFeel_V4
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float proportion,
        float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};
