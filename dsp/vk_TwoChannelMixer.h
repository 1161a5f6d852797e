#pragma once

#include <juce_dsp/juce_dsp.h>

#include <limits>

namespace vk
{
/** Blends a processed (wet) block with a stored copy of the block as it was before the
    processing (dry), each with its own linearly smoothed gain.

    The owner pushes the dry block at the start of its processing path and mixes it back
    at the end, in the same audio block; in between the dry copy waits in a power-of-two
    ring, so the wet path may run in place. Allocates only in the constructor and prepare.
*/
template <typename SampleType>
class TwoChannelMixer
{
public:
    /** The gain laws of update(); the panner numbers its rules alike. */
    enum MixingRule
    {
        ruleLinear = 0,
        ruleBalanced,
        ruleSine3dB,
        ruleSine4p5dB,
        ruleSine6dB,
        ruleSqrt3dB,
        ruleSqrt4p5dB
    };

    explicit TwoChannelMixer (int maximumWetLatencyInSamples);

    /** Sizes the ring to the channel count and maximum block size (rounded up to a
        power of two), then sets the gains to their targets and empties the ring. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Ends running ramps at their targets and drops any stored dry samples. */
    void reset();

    /** Sets both gain targets from wetProportion by mixingRule. */
    void update();

    /** Dry gain target +1, or -1 with invert. The level is not used: callers only ever
        switch the polarity. */
    void setDryLevel (SampleType level, bool invert, bool immediate);

    /** Wet gain target 10^(dB/20), or 0 at and below -100 dB. The last argument is not used. */
    void setWetLevel (SampleType levelDb, bool immediate, bool);

    void pushDrySamples (juce::dsp::AudioBlock<const SampleType> drySamples);
    void mixWetSamples (juce::dsp::AudioBlock<SampleType> wetSamples);

    /** As mixWetSamples, with the gained dry signal subtracted instead of added. */
    void subtractDrySamples (juce::dsp::AudioBlock<SampleType> wetSamples);

    //==============================================================================
    juce::SmoothedValue<SampleType, juce::ValueSmoothingTypes::Linear> dryGain, wetGain;
    juce::dsp::DelayLine<SampleType, juce::dsp::DelayLineInterpolationTypes::Thiran> dryDelay;
    juce::AudioBuffer<SampleType> dryBuffer;
    int fifoSize = 0;
    int fifoReadPosition = 0;
    int fifoNumReadable = 0;
    SampleType wetProportion = 1;
    int mixingRule = ruleLinear;
    double sampleRate = 44100.0;
    int maxWetLatency = 0;

private:
    /** The gains update() last worked out, and for what. */
    SampleType computedProportion = std::numeric_limits<SampleType>::quiet_NaN();
    int computedRule = -1;
    SampleType computedDry = 0, computedWet = 0;

    void mixDrySamples (juce::dsp::AudioBlock<SampleType> wetSamples, bool subtract);
};
} // namespace vk
