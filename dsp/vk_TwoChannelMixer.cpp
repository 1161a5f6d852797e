/*
 * Stores each dry block in a ring whose length is a power of two. After the wet path it scales the
 * wet block by the wet gain and adds or subtracts the stored dry samples, scaled by the dry gain.
 * The owner pushes before mixing, and mixing consumes as many stored samples as the wet block has,
 * at most what is stored. update() turns the wet proportion into gain targets by one of seven laws
 * and caches them; setDryLevel() and setWetLevel() set targets directly.
 */
#include "vk_TwoChannelMixer.h"

namespace vk
{
namespace
{
    constexpr double halfPi = 1.5707963267948966;
    constexpr double rampSeconds = 0.05;
} // namespace

template <typename SampleType>
TwoChannelMixer<SampleType>::TwoChannelMixer (int maximumWetLatencyInSamples)
    : dryDelay (maximumWetLatencyInSamples)
    , maxWetLatency (maximumWetLatencyInSamples)
{
    // At the default 44.1 kHz, update() sets the targets and reset() makes the gains start on
    // them.
    update();
    reset();
}

template <typename SampleType>
void TwoChannelMixer<SampleType>::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    dryDelay.prepare (spec);
    dryBuffer.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);

    // update() runs before reset() so the new ramps begin at the targets instead of sliding toward
    // them.
    update();
    reset();
}

template <typename SampleType>
void TwoChannelMixer<SampleType>::reset()
{
    dryGain.reset (sampleRate, rampSeconds);
    wetGain.reset (sampleRate, rampSeconds);
    dryDelay.reset();

    // A power-of-two length lets indices wrap with a mask: a 480-sample maximum block gives a
    // 512-sample ring, which setSize then applies. A later reset finds the length already a power
    // of two.
    fifoSize = juce::nextPowerOfTwo (dryBuffer.getNumSamples());
    fifoReadPosition = 0;
    fifoNumReadable = 0;
    dryBuffer.setSize (dryBuffer.getNumChannels(), fifoSize);
}

template <typename SampleType>
void TwoChannelMixer<SampleType>::update()
{
    // Owners call this once per block with the same proportion and rule most of the time.
    if (wetProportion == computedProportion && mixingRule == computedRule)
    {
        // Re-sending the cached targets also replaces any target that setDryLevel() or
        // setWetLevel() set since.
        dryGain.setTargetValue (computedDry);
        wetGain.setTargetValue (computedWet);
        return;
    }

    const auto p = wetProportion;
    // At p = 0.5 both roots are 0.7071. The 3 dB law keeps them, the 6 dB law squares them to 0.5,
    // and the 4.5 dB law gives about 0.5946.
    const auto dryRoot = std::sin ((1.0 - (double) p) * halfPi);
    const auto wetRoot = std::sin ((double) p * halfPi);
    SampleType dry, wet;

    switch (mixingRule)
    {
        case ruleBalanced:
            // Balanced keeps one side at full gain until the other passes 0.5: p = 0.25 gives dry
            // 1 and wet 0.5.
            dry = (SampleType) 2 * juce::jmin ((SampleType) 0.5, (SampleType) 1 - p);
            wet = (SampleType) 2 * juce::jmin ((SampleType) 0.5, p);
            break;

        case ruleSine3dB:
            dry = (SampleType) dryRoot;
            wet = (SampleType) wetRoot;
            break;

        case ruleSine4p5dB:
            dry = (SampleType) std::pow (dryRoot, 1.5);
            wet = (SampleType) std::pow (wetRoot, 1.5);
            break;

        case ruleSine6dB:
            dry = (SampleType) (dryRoot * dryRoot);
            wet = (SampleType) (wetRoot * wetRoot);
            break;

        case ruleSqrt3dB:
            dry = std::sqrt ((SampleType) 1 - p);
            wet = std::sqrt (p);
            break;

        case ruleSqrt4p5dB:
            dry = (SampleType) std::pow (std::sqrt (1.0 - (double) p), 1.5);
            wet = (SampleType) std::pow ((double) std::sqrt (p), 1.5);
            break;

        case ruleLinear:
        // Any unlisted rule value falls back to the linear law.
        default:
            dry = (SampleType) 1 - p;
            wet = p;
            break;
    }

    // computedProportion starts as NaN, which equals nothing, so the first update() always
    // computes.
    computedProportion = p;
    computedRule = mixingRule;
    computedDry = dry;
    computedWet = wet;
    dryGain.setTargetValue (dry);
    wetGain.setTargetValue (wet);
}

template <typename SampleType>
void TwoChannelMixer<SampleType>::setDryLevel (SampleType, bool invert, bool immediate)
{
    const auto target = invert ? (SampleType) -1 : (SampleType) 1;

    if (immediate)
        dryGain.setCurrentAndTargetValue (target);
    else
        dryGain.setTargetValue (target);
}

template <typename SampleType>
void TwoChannelMixer<SampleType>::setWetLevel (SampleType levelDb, bool immediate, bool)
{
    // -6 dB gives 10 to the -0.3, about 0.501.
    const auto target = levelDb > (SampleType) -100
                            ? std::pow ((SampleType) 10, levelDb * (SampleType) 0.05)
                            : (SampleType) 0;

    if (immediate)
        wetGain.setCurrentAndTargetValue (target);
    else
        wetGain.setTargetValue (target);
}

template <typename SampleType>
void TwoChannelMixer<SampleType>::pushDrySamples (juce::dsp::AudioBlock<const SampleType> drySamples)
{
    // Channels beyond the ring's count are not stored.
    const auto numChannels = juce::jmin ((int) drySamples.getNumChannels(), dryBuffer.getNumChannels());
    const auto numSamples = (int) drySamples.getNumSamples();

    // Samples beyond the free room are dropped: the ring never wraps onto unread ones.
    const auto writeStart = (fifoReadPosition + fifoNumReadable) & (fifoSize - 1);
    const auto count = juce::jmin (fifoSize - fifoNumReadable, numSamples);
    // With a 512-sample ring, read position 500 and nothing readable, 32 pushed samples start at
    // 500: 12 fill the end and 20 wrap to index 0.
    const auto firstPiece = juce::jmin (count, fifoSize - writeStart);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto* source = drySamples.getChannelPointer ((size_t) ch);
        dryBuffer.copyFrom (ch, writeStart, source, firstPiece);
        dryBuffer.copyFrom (ch, 0, source + firstPiece, count - firstPiece);
    }

    fifoNumReadable += count;
}

template <typename SampleType>
void TwoChannelMixer<SampleType>::mixWetSamples (juce::dsp::AudioBlock<SampleType> wetSamples)
{
    mixDrySamples (wetSamples, false);
}

template <typename SampleType>
void TwoChannelMixer<SampleType>::subtractDrySamples (juce::dsp::AudioBlock<SampleType> wetSamples)
{
    mixDrySamples (wetSamples, true);
}

template <typename SampleType>
void TwoChannelMixer<SampleType>::mixDrySamples (juce::dsp::AudioBlock<SampleType> wetSamples, bool subtract)
{
    // While ramping, the wet gain advances one step per sample over the whole block, before any
    // dry samples are added.
    wetSamples.multiplyBy (wetGain);

    const auto numChannels = juce::jmin (wetSamples.getNumChannels(), (size_t) dryBuffer.getNumChannels());
    // Wet samples beyond what the ring holds get no dry signal.
    const auto count = juce::jmin (fifoNumReadable, (int) wetSamples.getNumSamples());

    const auto firstPiece = juce::jmin (count, fifoSize - fifoReadPosition);

    if (count > 0 && numChannels > 0)
    {
        const auto dry = juce::dsp::AudioBlock<SampleType> (dryBuffer).getSubsetChannelBlock (0, numChannels);
        const auto wet = wetSamples.getSubsetChannelBlock (0, numChannels);

        const auto addPiece = [&] (int ringStart, int length, int blockOffset)
        {
            if (length <= 0)
                return;

            auto piece = dry.getSubBlock ((size_t) ringStart, (size_t) length);
            // The dry gain is applied in the ring itself, on samples about to be released. It
            // advances only by the piece's length, so the second piece continues the same ramp.
            piece.multiplyBy (dryGain);

            if (subtract)
                wet.getSubBlock ((size_t) blockOffset, (size_t) length).subtract (piece);
            else
                wet.getSubBlock ((size_t) blockOffset, (size_t) length).add (piece);
        };

        addPiece (fifoReadPosition, firstPiece, 0);
        // The wrapped remainder starts at ring index 0 and lands after the first piece in the
        // block.
        addPiece (0, count - firstPiece, firstPiece);
    }

    // A mask rather than a modulo: before prepare the ring is empty and its size 0.
    fifoReadPosition = (fifoReadPosition + count) & (fifoSize - 1);
    fifoNumReadable -= count;
}

template class TwoChannelMixer<float>;
} // namespace vk
