#pragma once

#include <juce_dsp/juce_dsp.h>

#include "vk_OnePoleFilter.h"
#include "vk_SvfSection.h"

namespace vk
{
/** Crossover low-pass of selectable steepness: one first-order stage and up to four second-order
    sections (Q 0.71 each), all at the same cutoff.

    Each object keeps two independent state sets: processSample() runs on the single-sample states
    (one audio channel per object), process() on the per-channel vectors (entry c for channel c).
    A new filter has no slope and passes its input through until the first updateParameters(). */
class LowpassWithSlopes
{
public:
    enum Slope : juce::int32
    {
        slope6dB = 0, ///< first-order stage
        slope12dB = 1, ///< section 1
        slope18dB = 2, ///< section 1, then the first-order stage
        slope24dB = 3, ///< sections 1 and 2
        slope36dB = 4, ///< sections 1 to 3 (there is no 30 dB step)
        slope48dB = 5 ///< sections 1 to 4
    };

    /** The stages a slope runs: the first `numSections` sections, then the first-order stage if
        `usesOnePole`. Any value outside 0 to 5 runs none. */
    struct Stages
    {
        int numSections;
        bool usesOnePole;
    };

    static Stages stagesOf (juce::int32 slope) noexcept;

    /** Stores the slope and sets the coefficients of the stages it uses; other stages keep theirs and
        no state is touched. The sample rate is a whole number of Hz. */
    void updateParameters (Slope newSlope, long sampleRate, float cutoffHz) noexcept;

    /** One sample through the stages of the slope, on the single-sample states. */
    float processSample (float x) noexcept;

    /** processSample() over a block for two filters at once (the two channels of a pair), on
        their single-sample states: the same output as sample-by-sample calls, with the two
        chains overlapped. The inputs may be the same array; the outputs are other arrays. */
    static void processSamplePair (LowpassWithSlopes& a, LowpassWithSlopes& b, const float* inputA, const float* inputB,
        float* outputA, float* outputB, int numSamples) noexcept;

    /** Filters the block in place, channel c on state entry c, one whole stage after the other.
        Channels beyond the prepared count are left as they are. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    /** Sizes the per-channel states to the channel count; added entries are 0, kept ones keep their value. */
    void prepare (juce::dsp::ProcessSpec spec);

    /** Zeroes every state, single-sample and per-channel; slope and coefficients stay. */
    void reset() noexcept;

    SvfSection sections[4];
    Slope slope = static_cast<Slope> (-1); ///< no slope yet: pass-through
    OnePoleFilter onePole;

protected:
    /** Sets w and the coefficients of the first sections from their damping values. */
    void setSections (const float* dampings, int numSections, long sampleRate, float cutoffHz) noexcept;
};
} // namespace vk

/** The crossover low-pass with its own damping values per slope and its own first-order cutoff.
    Only the coefficients differ; everything else is the base class's. */
class LowpassForLinPhaseCrossover : public vk::LowpassWithSlopes
{
public:
    /** Stores the slope and sets the coefficients of the stages it uses (hides the base rule). */
    void updateParameters (Slope newSlope, long sampleRate, float cutoffHz) noexcept;
};
