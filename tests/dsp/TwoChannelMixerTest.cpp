/*
 * Tests vk::TwoChannelMixer<float>, which keeps a dry copy of the audio in a ring buffer and
 * blends it into wet blocks with smoothed dry and wet gains. Each test pushes a dry block with
 * pushDrySamples and then hands the wet block of the same length to mixWetSamples or
 * subtractDrySamples. Those read the ring from fifoReadPosition, and fifoNumReadable tracks what
 * is stored. The gain targets come from mixingRule and wetProportion through update(), or from
 * setWetLevel and setDryLevel in decibels. Ramp inputs make each channel and index tell apart, and
 * constant inputs turn the output into a gain.
 */
#include <gtest/gtest.h>

#include "dsp/vk_TwoChannelMixer.h"

namespace
{
using Mixer = vk::TwoChannelMixer<float>;

constexpr double sampleRate = 48000.0;
constexpr int rampLength = 2400; // floor (48000 * 0.05)
// A ramp accumulates its step in float: each addition may round by half a float step of the
// gain (gains up to 1), so after k steps the error is at most k of those.
constexpr float roundingPerStep = 3.0e-8f;

// The bound grows with the step count: k = 0 allows about 1.3e-7, and k = 2399 allows about
// 7.2e-5.
float rampTolerance (int k) { return (float) (k + 1) * roundingPerStep + 1.0e-7f; }

juce::dsp::ProcessSpec makeSpec (int maxBlock, int channels = 2)
{
    // Sample rate fixed at 48 kHz, so every ramp in these tests lasts 2400 samples.
    return { sampleRate, (juce::uint32) maxBlock, (juce::uint32) channels };
}

/** Every sample of channel c is c + 1 + index / 10000, so each sample can be told apart. */
juce::AudioBuffer<float> makeRamp (int numSamples, int channels = 2, int firstIndex = 0)
{
    juce::AudioBuffer<float> buffer (channels, numSamples);

    // Channel 1 at stream index 5 holds 2.0005. firstIndex continues the count across blocks, so
    // no two blocks of a stream are alike.
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, (float) (ch + 1) + (float) (firstIndex + i) * 1.0e-4f);

    return buffer;
}

juce::AudioBuffer<float> makeConstant (int numSamples, float value, int channels = 2)
{
    juce::AudioBuffer<float> buffer (channels, numSamples);

    for (int ch = 0; ch < channels; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), value, numSamples);

    return buffer;
}

void push (Mixer& mixer, juce::AudioBuffer<float>& dry)
{
    mixer.pushDrySamples (juce::dsp::AudioBlock<const float> (dry));
}

void mix (Mixer& mixer, juce::AudioBuffer<float>& wet)
{
    mixer.mixWetSamples (juce::dsp::AudioBlock<float> (wet));
}

/** A prepared mixer with the given proportion, its gains already at their targets. */
Mixer makeMixer (float wetProportion, int maxBlock = 512)
{
    // The proportion is set before prepare. Per the helper's contract, the gains then stand at
    // their targets with no ramp.
    Mixer mixer (0);
    mixer.wetProportion = wetProportion;
    mixer.prepare (makeSpec (maxBlock));
    return mixer;
}

struct RuleCase
{
    // rule is one of the Mixer's rule constants, and dry and wet are the expected targets at
    // proportion.
    int rule;
    float proportion;
    float dry, wet;
};

class MixingRules : public ::testing::TestWithParam<RuleCase>
{
};
} // namespace

TEST_P (MixingRules, GiveTheGainTargetsOfTheirLaw)
{
    const auto& c = GetParam();
    Mixer mixer (0);
    mixer.mixingRule = c.rule;
    mixer.wetProportion = c.proportion;
    // Only the targets are checked. update() may start a ramp, so the current values could still
    // be moving.
    mixer.update();

    EXPECT_FLOAT_EQ (mixer.dryGain.getTargetValue(), c.dry) << "dry target of rule " << c.rule << " at p = " << c.proportion;
    EXPECT_FLOAT_EQ (mixer.wetGain.getTargetValue(), c.wet) << "wet target of rule " << c.rule << " at p = " << c.proportion;
}

// Balanced at 0.25 keeps dry at 1 and gives wet 2 * 0.25 = 0.5. Sqrt3dB at 0.25 gives dry
// sqrt(0.75) ≈ 0.866 and wet sqrt(0.25) = 0.5.
INSTANTIATE_TEST_SUITE_P (TwoChannelMixer, MixingRules,
    ::testing::Values (
        RuleCase { Mixer::ruleLinear, 1.0f, 0.0f, 1.0f },
        RuleCase { Mixer::ruleLinear, 0.0f, 1.0f, 0.0f },
        RuleCase { Mixer::ruleLinear, 0.5f, 0.5f, 0.5f },
        RuleCase { Mixer::ruleBalanced, 0.5f, 1.0f, 1.0f },
        RuleCase { Mixer::ruleBalanced, 0.25f, 1.0f, 0.5f },
        RuleCase { Mixer::ruleSine3dB, 0.5f, 0.70710677f, 0.70710677f },
        RuleCase { Mixer::ruleSine3dB, 0.0f, 1.0f, 0.0f },
        RuleCase { Mixer::ruleSine4p5dB, 0.5f, 0.59460356f, 0.59460356f }, // 2^-0.75
        RuleCase { Mixer::ruleSine6dB, 0.5f, 0.5f, 0.5f },
        RuleCase { Mixer::ruleSqrt3dB, 0.25f, 0.8660254f, 0.5f },
        RuleCase { Mixer::ruleSqrt4p5dB, 0.25f, 0.80592745f, 0.35355339f })); // 0.75^0.75, 0.25^0.75

TEST (TwoChannelMixer, StartsAllWetAndSizesItsRingToAPowerOfTwo)
{
    Mixer mixer (0);
    EXPECT_EQ (mixer.dryGain.getCurrentValue(), 0.0f) << "a new mixer is all wet";
    EXPECT_EQ (mixer.wetGain.getCurrentValue(), 1.0f) << "a new mixer is all wet";
    EXPECT_FALSE (mixer.wetGain.isSmoothing()) << "construction sets the gains without a ramp";
    EXPECT_EQ (mixer.fifoSize, 0) << "no ring before prepare";

    // The ring size is the next power of two at or above the maximum block: 1156 needs 2048.
    mixer.prepare (makeSpec (1156));
    EXPECT_EQ (mixer.fifoSize, 2048) << "1156 rounds up to the next power of two";
    EXPECT_EQ (mixer.dryBuffer.getNumSamples(), 2048) << "the ring storage follows the ring size";
    EXPECT_EQ (mixer.dryBuffer.getNumChannels(), 2) << "one ring channel per audio channel";
}

TEST (TwoChannelMixer, MixesEachWetSampleWithTheDrySampleOfTheSameIndexAcrossTheRingWrap)
{
    // Uneven block lengths make the ring wrap at different places; with p = 0.5 each output
    // sample is wet * 0.5 + dry * 0.5, computed in the same order.
    auto mixer = makeMixer (0.5f, 1156);
    // Running count of pushed samples. It gives each dry block its stream index and predicts where
    // the read position has wrapped to.
    int total = 0;

    // 1156 + 700 + 1000 already passes 2048, so the ring wraps inside the third block and later at
    // other offsets.
    for (const auto n : { 1156, 700, 1000, 333, 1156, 1156, 512, 1, 1024 })
    {
        SCOPED_TRACE ("block of " + std::to_string (n) + " samples after " + std::to_string (total));
        auto dry = makeRamp (n, 2, total);
        auto wet = makeConstant (n, -0.375f);
        push (mixer, dry);
        mix (mixer, wet);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                ASSERT_EQ (wet.getSample (ch, i), -0.375f * 0.5f + dry.getSample (ch, i) * 0.5f)
                    << "channel " << ch << " sample " << i;

        total += n;
    }

    // The blocks total 7038 samples, and 7038 mod 2048 = 894.
    EXPECT_EQ (mixer.fifoReadPosition, total % 2048) << "the read position wraps with the ring";
    EXPECT_EQ (mixer.fifoNumReadable, 0) << "every pushed sample was mixed";

    // The ring is empty now, so the output is only 0.25 * 0.5 = 0.125.
    auto wet = makeConstant (256, 0.25f);
    mix (mixer, wet);
    EXPECT_EQ (wet.getSample (0, 0), 0.125f) << "a mix without a push adds no dry signal";
    EXPECT_EQ (wet.getSample (1, 255), 0.125f) << "a mix without a push adds no dry signal";
}

TEST (TwoChannelMixer, KeepsTheDryCopyOfALongBlockOnlyForWhatTheRingHolds)
{
    auto mixer = makeMixer (0.0f, 1156);
    // 4096 samples pushed into a 2048-sample ring that starts empty.
    auto dry = makeRamp (4096);
    auto wet = makeConstant (4096, 0.5f);
    push (mixer, dry);
    EXPECT_EQ (mixer.fifoNumReadable, 2048) << "samples beyond the ring's room are dropped";

    mix (mixer, wet);

    // With proportion 0 the output is the dry copy alone, and silence once the stored samples run
    // out.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            ASSERT_EQ (wet.getSample (ch, i), i < 2048 ? dry.getSample (ch, i) : 0.0f)
                << "all dry: the first 2048 samples are the dry copy, the rest silence; channel " << ch << " sample " << i;
}

TEST (TwoChannelMixer, MixesBeforePrepareWithoutTouchingTheEmptyRing)
{
    // The ring size is 0 until prepare; the read position must not wrap with a modulo by it.
    Mixer mixer (0);
    auto dry = makeRamp (64);
    auto wet = makeConstant (64, 0.75f);
    push (mixer, dry);
    mix (mixer, wet);
    mixer.subtractDrySamples (juce::dsp::AudioBlock<float> (wet));

    EXPECT_EQ (wet.getSample (0, 0), 0.75f) << "all wet at gain 1 and no dry copy stored";
    EXPECT_EQ (wet.getSample (1, 63), 0.75f) << "all wet at gain 1 and no dry copy stored";
    EXPECT_EQ (mixer.fifoReadPosition, 0) << "nothing was read";
    EXPECT_EQ (mixer.fifoNumReadable, 0) << "nothing was stored";
}

TEST (TwoChannelMixer, GivesExtraChannelsTheWetGainOnly)
{
    auto mixer = makeMixer (0.5f);
    // Four audio channels against a mixer prepared for two.
    auto dry = makeRamp (128, 4);
    auto wet = makeConstant (128, 1.0f, 4);
    push (mixer, dry);
    mix (mixer, wet);

    EXPECT_EQ (wet.getSample (1, 5), 0.5f + dry.getSample (1, 5) * 0.5f) << "prepared channels get their dry copy";
    // Channel 3 has no ring channel, so its output is 1 * 0.5 from the wet gain alone.
    EXPECT_EQ (wet.getSample (3, 5), 0.5f) << "a channel beyond the prepared ones has no dry copy";
}

TEST (TwoChannelMixer, SetsTheWetLevelInDecibels)
{
    struct Case
    {
        float db, gain;
    };

    // -100 dB and below give a gain of exactly 0. Otherwise the gain is 10^(dB/20): 20 dB gives 10
    // and -6 dB gives about 0.501.
    for (const auto& c : { Case { -100.0f, 0.0f }, Case { -120.0f, 0.0f }, Case { 0.0f, 1.0f },
             Case { 20.0f, 10.0f }, Case { -6.0f, 0.50118723f } })
    {
        Mixer mixer (0);
        mixer.setWetLevel (c.db, true, false);
        EXPECT_FLOAT_EQ (mixer.wetGain.getCurrentValue(), c.gain) << c.db << " dB";
    }

    auto mixer = makeMixer (1.0f);
    // Proportion 1 makes the dry gain 0, so with a wet input of 1 the output is the wet gain
    // itself.
    mixer.setWetLevel (-6.0f, true, false);
    auto wet = makeConstant (4, 1.0f);
    mix (mixer, wet);
    EXPECT_EQ (wet.getSample (0, 0), std::pow (10.0f, -0.3f)) << "immediate: the very next sample has the new gain";

    mixer.setWetLevel (0.0f, false, true);
    wet = makeConstant (rampLength + 10, 1.0f);
    mix (mixer, wet);
    EXPECT_GT (wet.getSample (0, 0), std::pow (10.0f, -0.3f)) << "not immediate: a ramp starts";
    EXPECT_LT (wet.getSample (0, 0), 0.51f) << "not immediate: the ramp moves one step per sample";
    // The ramp runs from about 0.501 to 1 and ends on its 2400th sample.
    EXPECT_EQ (wet.getSample (0, rampLength - 1), 1.0f) << "the ramp lands on its target after 50 ms";
}

TEST (TwoChannelMixer, RampsLinearlyOverFiftyMillisecondsAndRestartsFromThePresentValue)
{
    // All dry from here on: dry input 1 and wet input 0 make the output the dry gain itself.
    auto mixer = makeMixer (1.0f);
    // Switching from 1 to 0 starts a dry-gain ramp from 0 to 1.
    mixer.wetProportion = 0.0f;
    mixer.update();

    std::vector<float> gains;

    const auto run = [&] (int numSamples)
    {
        // Blocks of 512 check that the ramp carries on across block boundaries.
        for (int done = 0; done < numSamples; done += 512)
        {
            const auto n = std::min (512, numSamples - done);
            auto dry = makeConstant (n, 1.0f);
            auto wet = makeConstant (n, 0.0f);
            push (mixer, dry);
            mix (mixer, wet);

            for (int i = 0; i < n; ++i)
            {
                ASSERT_EQ (wet.getSample (0, i), wet.getSample (1, i)) << "one ramp value per sample for both channels";
                gains.push_back (wet.getSample (0, i));
            }
        }
    };

    run (1000);

    // The first output sample is already one step in, so sample k holds (k + 1) / 2400.
    for (int k = 0; k < 1000; ++k)
        ASSERT_NEAR (gains[(size_t) k], (float) (k + 1) / rampLength, rampTolerance (k)) << "sample " << k << " of the rising ramp";

    // Back towards all wet: the dry gain ramps down from where it stands, over the full length.
    mixer.wetProportion = 1.0f;
    mixer.update();
    // After 1000 samples the dry gain is about 1000 / 2400 ≈ 0.417, which is where the downward
    // ramp starts.
    const auto start = gains.back();
    run (rampLength + 100);

    for (int k = 0; k < rampLength; ++k)
        ASSERT_NEAR (gains[(size_t) (1000 + k)], start * (1.0f - (float) (k + 1) / rampLength), rampTolerance (k))
            << "sample " << k << " after the retarget";

    // 1000 + 2400 - 1 is the last sample of the downward ramp.
    EXPECT_EQ (gains[1000 + rampLength - 1], 0.0f) << "the ramp lands exactly on its target";
    EXPECT_EQ (gains.back(), 0.0f) << "and stays there";
}

TEST (TwoChannelMixer, SubtractsTheDrySignalAndInvertsItWithoutUsingTheLevel)
{
    auto mixer = makeMixer (1.0f);
    mixer.setDryLevel (0.0f, false, true);
    mixer.setWetLevel (0.0f, true, false);

    auto dry = makeRamp (256);
    auto wet = makeRamp (256);
    push (mixer, dry);
    // subtractDrySamples takes the dry copy at gain 1 whatever the dry level is, so identical wet
    // and dry inputs cancel to exact zero.
    mixer.subtractDrySamples (juce::dsp::AudioBlock<float> (wet));

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (wet.getSample (ch, i), 0.0f) << "wet minus the same dry signal, both at gain 1; channel " << ch << " sample " << i;

    // With these arguments the test expects a dry gain of -1 even though the level asks for 0.25,
    // so the output is 2 minus the dry input.
    mixer.setDryLevel (0.25f, true, true);
    wet = makeConstant (256, 2.0f);
    push (mixer, dry);
    mix (mixer, wet);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (wet.getSample (ch, i), 2.0f - dry.getSample (ch, i))
                << "an inverted dry gain is -1 whatever the level; channel " << ch << " sample " << i;
}
