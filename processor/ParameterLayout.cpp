/*
 * Builds the processor's twelve parameters in host order, each with the same version hint in its
 * ID. The two helpers fix a plain linear or skewed range for floats, and give every choice its
 * first entry as default.
 */
#include "ParameterLayout.h"

namespace
{
// Version hint 1: Audio Unit builds refuse parameter IDs without one.
constexpr int parameterVersion = 1;

std::unique_ptr<juce::AudioParameterFloat> makeFloat (const char* id, const char* name, float start, float end,
    float step, float skew, float defaultValue)
{
    // A step of 0 makes the range continuous; a skew below 1 gives the lower end more of the
    // normalised range.
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, parameterVersion }, name,
        juce::NormalisableRange<float> (start, end, step, skew),
        defaultValue);
}

std::unique_ptr<juce::AudioParameterChoice> makeChoice (const char* id, const char* name,
    const juce::StringArray& choices)
{
    // Index 0 is the default, so every choice starts at its first entry: Classic, 6 dB/Oct, Post,
    // Stereo, Off.
    return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, parameterVersion }, name,
        choices, 0);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    namespace ID = ParameterIDs;

    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // The argument order is the host's parameter order, the same as ParameterIDs::all. Freq is the
    // only continuous, skewed range: 10 to 2500, with 300 as default.
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { ID::bypass, parameterVersion }, "Bypass", false),
        makeFloat (ID::freq, "Freq", 10.0f, 2500.0f, 0.0f, 0.375f, 300.0f),
        makeFloat (ID::width, "Width", 0.0f, 100.0f, 0.1f, 1.0f, 100.0f),
        makeChoice (ID::mode, "Mode", { "Classic", "Flat" }),
        makeChoice (ID::slope, "Slope", { "6 dB/Oct", "12 dB/Oct" }),
        makeFloat (ID::gain, "Gain", -10.0f, 10.0f, 0.1f, 1.0f, 0.0f),
        makeFloat (ID::harmDrive, "Harmonics Amount", 0.0f, 100.0f, 0.1f, 1.0f, 0.0f),
        makeFloat (ID::input, "Input", -20.0f, 20.0f, 0.1f, 1.0f, 0.0f),
        makeFloat (ID::output, "Output", -20.0f, 20.0f, 0.1f, 1.0f, 0.0f),
        makeChoice (ID::monSource, "Monitor Source", { "Post", "Pre", "Delta" }),
        makeChoice (ID::monMs, "Monitor MidSide", { "Stereo", "Mid", "Side" }),
        makeChoice (ID::monFocus, "Monitor Solo", { "Off", "On" }));

    return layout;
}
