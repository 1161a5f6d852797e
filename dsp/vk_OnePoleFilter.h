#pragma once

#include <juce_dsp/juce_dsp.h>

#include <vector>

namespace vk
{
/** First-order trapezoidal stage with low-pass, high-pass and all-pass outputs, in double precision.

    Owners write `coefficient` (see onePoleCoefficient()) and `filterType`, and size `channelStates`
    themselves. Single-sample use runs advanceSample() on `sampleState`; block use runs process() on
    `channelStates`. The two never touch each other's states. */
struct OnePoleFilter
{
    enum FilterType : juce::int32
    {
        lowpass = 0,
        highpass = 1,
        allpass = 2
    };

    /** Filters the block in place, channel c on `channelStates[c]`, with the output that `filterType`
        selects (1 high-pass, 2 all-pass, anything else low-pass). Channels beyond `channelStates`
        are left as they are. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    /** One sample on `sampleState`; returns the low-pass output, the high-pass output being x minus it. */
    double advanceSample (float x) noexcept { return advance (sampleState, coefficient, x); }

    /** One sample of the block path on a channel's integrator: returns the low-pass output
        (the high-pass being x minus it). The difference is taken in single precision against
        the float state, the rest in double. */
    static double advanceChannel (float& state, double coefficient, float x) noexcept
    {
        const auto v = (double) (x - state) * coefficient;
        const auto y = (double) state + v;
        state = (float) (v + y);
        return y;
    }

    /** One sample on any integrator: owners that run a block keep it in a local. */
    static double advance (double& state, double coefficient, float x) noexcept
    {
        const auto v = ((double) x - state) * coefficient;
        const auto y = state + v;
        state = y + v;
        return y;
    }

    double coefficient = 0.0; ///< G = t / (1 + t), t = tan (pi * cutoff / sample rate)
    double sampleState = 0.0; ///< integrator for single-sample use
    std::vector<float> channelStates; ///< integrator per channel for block use
    juce::int32 filterType = lowpass;
};

/** G for a cutoff, double precision; the cutoff is kept below half the sample rate. */
double onePoleCoefficient (double cutoffHz, double sampleRate) noexcept;
} // namespace vk
