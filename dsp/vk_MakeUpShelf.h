#pragma once

#include <juce_core/juce_core.h>

#include "vk_LowShelfSection.h"

namespace vk
{
/** Sets the coefficients of the Flat-mode make-up shelf: gain G dB at 0 Hz, the corner fitted to G
    and the crossover cutoff, Q by slope (0 to 5, the numbering of LowpassWithSlopes::Slope). States
    are not touched. The corner is held at 20 kHz and below half the sample rate. An unknown slope or a
    rate of 0 leaves the coefficients as they were. */
void updateMakeUpShelf (LowShelfSection& shelf, float gainDb, juce::int32 slope, long sampleRate, float cutoffHz) noexcept;

/** Sizes the shelf's per-channel states to the channel count and zeroes every state. */
void prepareMakeUpShelf (LowShelfSection& shelf, size_t numChannels);
} // namespace vk
