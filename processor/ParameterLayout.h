#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The IDs of the twelve parameters. They name the parameters to hosts, preset files and
    the state block, so they are part of every saved format and must never change. */
namespace ParameterIDs
{
inline constexpr const char* bypass = "bypassParam";
inline constexpr const char* freq = "freqParam";
inline constexpr const char* width = "widthParam";
inline constexpr const char* mode = "modeParam";
inline constexpr const char* slope = "slopeParam";
inline constexpr const char* gain = "gainParam";
inline constexpr const char* harmDrive = "harmDriveParam";
inline constexpr const char* input = "inputParam";
inline constexpr const char* output = "outputParam";
inline constexpr const char* monSource = "monSourceParam";
inline constexpr const char* monMs = "monMsParam";
inline constexpr const char* monFocus = "monFocusParam";

/** In the host's order (index 0 to 11). */
inline constexpr const char* all[] = { bypass, freq, width, mode, slope, gain, harmDrive,
    input, output, monSource, monMs, monFocus };
} // namespace ParameterIDs

/** The parameter layout in the host's order. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
