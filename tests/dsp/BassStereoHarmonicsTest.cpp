/*
 * Tests the bass harmonics generator through its public calls and its exposed members. They cover
 * how the amount maps to drive and wet gain, and how the compressors, followers and high-pass are
 * set for each sample rate and cutoff. They also cover how processed blocks behave: silence,
 * pass-through, side-only harmonics, priming, splitting of long blocks and non-finite input. Most
 * tests build a generator with makeGenerator, which prepares it, then call update before feeding
 * blocks through process. A few tests skip update on purpose to see what an un-updated generator
 * does. Inputs come from seeded noise or a phase-continuous 80 Hz sine, so runs repeat sample for
 * sample and bit-exact comparisons can hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "dsp/BassStereoHarmonics.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int wetRampLength = 2400; // the harmonics mixer's 50 ms at 48 kHz
constexpr float sqrtHalf = 0.70710677f;

// The harmonics reach the two channels as -h and +h through separately rounded float paths, and
// each is added to its input sample in float: the output's mid may differ from the input's by a
// few float steps of the input and of the harmonics.
constexpr float midErrorPerSideLevel = 1.0e-5f;
// This is an absolute bound: the sines used with it have amplitude 0.5 per channel, so the input
// mid L + R stays within ±1, and four float epsilons cover a few rounding steps at that size.
constexpr float midErrorOfInput = 4.0f * std::numeric_limits<float>::epsilon();

// maxBlock lets a test prepare for blocks shorter than the ones it later processes, as the
// long-block test does with 256.
std::unique_ptr<BassStereoHarmonics> makeGenerator (int maxBlock = blockSize)
{
    auto generator = std::make_unique<BassStereoHarmonics>();
    generator->prepare ({ sampleRate, (juce::uint32) maxBlock, 2 });
    return generator;
}

// The sample rate is passed as a whole number, 48000 here; every caller except the high-pass test
// keeps the 300 Hz cutoff.
void update (BassStereoHarmonics& generator, float amount, float cutoff = 300.0f)
{
    generator.updateParameters (amount, 1, (long) sampleRate, cutoff);
}

/** Seeded noise, the same in both channels when mono is set. */
juce::AudioBuffer<float> makeNoise (int numSamples, juce::int64 seed, float amplitude, bool mono)
{
    // The same seed gives the same sequence, so an expected buffer can be rebuilt exactly. Both
    // values are drawn for each sample even when mono is set, so the left channel is the same for
    // a given seed either way.
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto left = (random.nextFloat() * 2.0f - 1.0f) * amplitude;
        const auto right = (random.nextFloat() * 2.0f - 1.0f) * amplitude;
        buffer.setSample (0, i, left);
        buffer.setSample (1, i, mono ? left : right);
    }

    return buffer;
}

/** A low sine (80 Hz) in both channels, phase-continuous across blocks. */
juce::AudioBuffer<float> makeBassSine (int numSamples, int firstSample, float amplitude, float rightGain = 1.0f)
{
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        // Phase comes from the absolute index firstSample + i, computed in double. Block k, called
        // with k * blockSize, therefore continues the previous block's waveform without a jump.
        const auto x = amplitude * (float) std::sin (2.0 * 3.141592653589793 * 80.0 * (firstSample + i) / sampleRate);
        buffer.setSample (0, i, x);
        buffer.setSample (1, i, x * rightGain);
    }

    return buffer;
}

void process (BassStereoHarmonics& generator, juce::AudioBuffer<float>& buffer)
{
    // The block refers to the buffer's channels, so the generator's output lands in the buffer in
    // place.
    juce::dsp::AudioBlock<float> block (buffer);
    generator.process (block);
}

void expectBitIdentical (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected, const std::string& what)
{
    // ASSERT stops at the first differing sample, so a failure reports one position rather than
    // every later sample.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < actual.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (ch, i), expected.getSample (ch, i)) << what << ", channel " << ch << " sample " << i;
}

struct AmountCase
{
    // amount is in percent; drive and wet are the target values expected after update.
    float amount, drive, wet;
};
} // namespace

TEST (BassStereoHarmonics, MapsTheAmountToDriveAndWetGain)
{
    // Flushes denormals to zero for this scope; the exact float results below are compared under
    // that setting.
    const juce::ScopedNoDenormals noDenormals;

    // Drive reaches 1 at 25 % and about 31.5 at 100 %. The wet gain already reaches 10 at 25 % and
    // stays there at 100 %.
    for (const auto& c : { AmountCase { 0.0f, 0.31622779f, 0.1f },
             AmountCase { 0.1f, 0.31768745f, 0.10185913f },
             AmountCase { 12.5f, 0.56234133f, 1.0f },
             AmountCase { 25.0f, 1.0f, 10.0f },
             AmountCase { 100.0f, 31.50099f, 10.0f } })
    {
        SCOPED_TRACE ("amount " + std::to_string (c.amount) + " %");
        auto generator = makeGenerator();
        update (*generator, c.amount);

        EXPECT_FLOAT_EQ (generator->driveSmoother.getTargetValue(), c.drive) << "drive factor";
        // Exact equality: the inverse target must be the float reciprocal of the drive target
        // itself.
        EXPECT_EQ (generator->inverseDriveSmoother.getTargetValue(), 1.0f / generator->driveSmoother.getTargetValue()) << "inverse drive";
        EXPECT_FLOAT_EQ (generator->harmonicsMixer.wetGain.getTargetValue(), c.wet) << "wet gain";
        // update only sets targets. The current wet gain stays at the 0 it had after prepare, so
        // the harmonics ramp in rather than switch on.
        EXPECT_EQ (generator->harmonicsMixer.wetGain.getCurrentValue(), 0.0f) << "the wet gain ramps up from silence";
        // makeUp and parallelMix come out the same for every amount in the list.
        EXPECT_FLOAT_EQ (generator->makeUp, 4.7546692f) << "+13.54 dB after the parallel compressors";
        EXPECT_EQ (generator->parallelMix, 0.14999999f) << "the parallel share";
    }

    // A fresh generator that is only prepared shows the smoothers' starting values without any
    // update.
    auto generator = makeGenerator();
    EXPECT_FLOAT_EQ (generator->driveSmoother.getCurrentValue(), 0.31622779f) << "prepare sets the drive of amount 0";
    EXPECT_FLOAT_EQ (generator->inverseDriveSmoother.getCurrentValue(), 3.1622775f) << "and its inverse";
    EXPECT_EQ (generator->sideBlendSmoother.getCurrentValue(), 1.0f) << "the side-only placement";
}

TEST (BassStereoHarmonics, ConfiguresItsCompressorsAndFollowersForTheSampleRate)
{
    struct Case
    {
        double sampleRate, envelopeRelease, displayAttack, displayRelease;
    };

    // Absolute tolerance for coefficients given below as eight-digit decimals.
    constexpr double coefficientTolerance = 5.0e-8;

    for (const auto& c : { Case { 44100.0, 0.99059627, 0.63539, 0.99996221 }, Case { 48000.0, 0.99135701, 0.65924, 0.99996528 } })
    {
        SCOPED_TRACE ("at " + std::to_string (c.sampleRate) + " Hz");
        BassStereoHarmonics generator;
        generator.prepare ({ c.sampleRate, blockSize, 2 });
        generator.updateParameters (50.0f, 1, (long) c.sampleRate, 300.0f);

        // The level pair and the parallel pair share release and rate settings but differ in
        // threshold, slope and attack offset.
        for (const auto* comp : { &generator.levelCompL, &generator.levelCompR, &generator.parallelCompL, &generator.parallelCompR })
        {
            const auto isLevel = comp == &generator.levelCompL || comp == &generator.levelCompR;
            EXPECT_EQ (comp->threshold, isLevel ? -12.0 : -50.0) << "threshold";
            // Slope is 1 / ratio - 1: 1/4 - 1 = -0.75 for the level pair and 1/3 - 1 ≈ -0.667 for
            // the parallel pair.
            EXPECT_EQ (comp->slope, isLevel ? -0.75 : -0.6666666666666667) << "4:1 levelling, 3:1 in parallel";
            EXPECT_EQ (comp->attackOffsetMs, isLevel ? 0.004999999888241291 : 0.0) << "attack offset";
            EXPECT_NEAR (comp->envelopeRelease, c.envelopeRelease, coefficientTolerance) << "the envelope falls over 2.4 ms";
            // One-pole coefficient exp(-2π·f/fs) with f = 0.45 Hz, computed in double so a 1e-15
            // tolerance holds.
            EXPECT_NEAR (comp->releaseSmoother.coefficients[0], std::exp (-2.0 * 3.141592653589793 * 0.45 / c.sampleRate), 1.0e-15)
                << "slow smoothing at 0.45 Hz";
            EXPECT_EQ (comp->sampleRate, (juce::int64) c.sampleRate) << "the compressor's rate";
        }

        EXPECT_NEAR (generator.displayFollower.attack, c.displayAttack, 1.0e-5) << "display attack, 50 microseconds";
        EXPECT_NEAR (generator.displayFollower.release, c.displayRelease, coefficientTolerance) << "display release, 600 ms";
        // exp(-1000 / (fs · 3000)) is a one-pole release with a 3000 ms time constant; at 48 kHz
        // it is about 0.99999306.
        EXPECT_NEAR (generator.levelFollowerL.release, std::exp (-1000.0 / (c.sampleRate * 3000.0)), 1.0e-15) << "level release, 3 s";
    }
}

TEST (BassStereoHarmonics, PutsItsHighPassAtTwoThirdsOfTheCutoffButNotBelow85Hz)
{
    struct Case
    {
        float cutoff, corner;
    };

    for (const auto& c : { Case { 100.0f, 85.0f }, Case { 10.0f, 85.0f }, Case { 300.0f, 200.01f }, Case { 2500.0f, 1666.75f } })
    {
        auto generator = makeGenerator();
        update (*generator, 50.0f, c.cutoff);
        // The corner is recovered as w / π · fs, so w holds π · corner / fs. A 300 Hz cutoff gives
        // two thirds of it, 200 Hz. A 100 Hz cutoff gives 66.7 Hz, which is raised to the 85 Hz
        // floor.
        const auto corner = generator->harmonicsHighpass.w / 3.1415927f * (float) sampleRate;
        EXPECT_NEAR (corner, c.corner, 0.01f) << "high-pass corner for a cutoff of " << c.cutoff << " Hz";
        EXPECT_EQ (generator->harmonicsHighpass.k, 1.4144272f) << "Q 0.707";
    }
}

TEST (BassStereoHarmonics, GivesAMonoInputHarmonicsInTheSideOnly)
{
    const juce::ScopedNoDenormals noDenormals;

    for (const auto amount : { 5.0f, 50.0f, 100.0f })
    {
        SCOPED_TRACE ("amount " + std::to_string (amount) + " %");
        auto generator = makeGenerator();
        update (*generator, amount);

        // Mid here is L + R and side is L - R, both without a 0.5 scale.
        float largestSide = 0.0f, largestMidError = 0.0f;

        // Twenty blocks (10240 samples) run well past the 2400-sample wet ramp and cover many 80
        // Hz periods.
        for (int block = 0; block < 20; ++block)
        {
            const auto input = makeBassSine (blockSize, block * blockSize, 0.5f);
            auto buffer = input;
            process (*generator, buffer);

            for (int i = 0; i < blockSize; ++i)
            {
                const auto midIn = input.getSample (0, i) + input.getSample (1, i);
                const auto midOut = buffer.getSample (0, i) + buffer.getSample (1, i);
                largestMidError = std::max (largestMidError, std::abs (midOut - midIn));
                largestSide = std::max (largestSide, std::abs (buffer.getSample (0, i) - buffer.getSample (1, i)));
            }
        }

        // A mono input has zero side, so any side in the output comes from the generator.
        EXPECT_GT (largestSide, 1.0e-3f) << "the different clipper curves give even a mono input side harmonics";
        // The allowed mid error is a fixed share for the input's rounding plus a share that grows
        // with the largest side seen, because larger harmonics carry larger rounding.
        EXPECT_LE (largestMidError, midErrorOfInput + largestSide * midErrorPerSideLevel) << "the harmonics leave the mid unchanged";
    }
}

TEST (BassStereoHarmonics, KeepsSilenceSilentAndUnprimed)
{
    auto generator = makeGenerator();
    update (*generator, 60.0f);

    for (int block = 0; block < 10; ++block)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        buffer.clear();
        process (*generator, buffer);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), 0.0f) << "silence in, silence out; block " << block << " channel " << ch << " sample " << i;
    }

    // Silence never reaches the followers' start threshold, so levelDb keeps -12, the value it had
    // before any audio.
    EXPECT_FALSE (generator->levelPrimed) << "silence does not prime the followers";
    EXPECT_EQ (generator->levelDb, -12.0) << "the level stays at its start value";
    EXPECT_EQ (generator->harmonicsLevel.load(), 0.0f) << "no harmonics to show";
}

TEST (BassStereoHarmonics, PassesTheInputThroughUntilItsFirstUpdateAndAfterAReset)
{
    const juce::ScopedNoDenormals noDenormals;

    // Never prepared: nothing is sized, so the block is left alone.
    BassStereoHarmonics unprepared;
    // An unprepared generator has no sized state, and process must leave the samples exactly as
    // they were.
    const auto input = makeNoise (blockSize, 1, 0.5f, false);
    auto buffer = input;
    process (unprepared, buffer);
    expectBitIdentical (buffer, input, "unprepared");

    // Prepared but never updated: the wet gain is 0.
    auto generator = makeGenerator();
    // Without update, the wet gain's target and current value both stay 0, so every output sample
    // equals its input.
    for (int block = 0; block < 3; ++block)
    {
        const auto blockInput = makeNoise (blockSize, 2 + block, 0.5f, false);
        buffer = blockInput;
        process (*generator, buffer);
        expectBitIdentical (buffer, blockInput, "before the first update, block " + std::to_string (block));
    }

    update (*generator, 40.0f);
    // Six blocks (3072 samples) get past the 2400-sample ramp, so harmonics are surely present.
    for (int block = 0; block < 6; ++block)
    {
        buffer = makeNoise (blockSize, 10 + block, 0.5f, false);
        process (*generator, buffer);
    }

    EXPECT_GT (generator->harmonicsLevel.load(), 0.0f) << "harmonics are being added";

    // The editor's "off": reset, then dry to unity and wet silent at once.
    generator->reset();
    // Dry is set to unity and wet to -100, with the flags as shown; from then on the following
    // blocks must equal their input exactly.
    generator->harmonicsMixer.setDryLevel (1.0f, false, false);
    generator->harmonicsMixer.setWetLevel (-100.0f, true, false);
    EXPECT_EQ (generator->harmonicsLevel.load(), 0.0f) << "reset clears the shown level";

    for (int block = 0; block < 3; ++block)
    {
        const auto blockInput = makeNoise (blockSize, 20 + block, 0.5f, false);
        buffer = blockInput;
        process (*generator, buffer);
        expectBitIdentical (buffer, blockInput, "after reset, block " + std::to_string (block));
    }

    // Turned up again: the wet gain ramps back over 50 ms.
    update (*generator, 40.0f);
    buffer = makeNoise (blockSize, 30, 0.5f, false);
    process (*generator, buffer);
    // After the reset the wet gain starts from 0 again and rises linearly toward 10: after 512 of
    // 2400 samples it is 10 · 512 / 2400 ≈ 2.133.
    EXPECT_NEAR (generator->harmonicsMixer.wetGain.getCurrentValue(), 10.0f * blockSize / wetRampLength, 1.0e-4f)
        << "one block into the 50 ms ramp";
}

TEST (BassStereoHarmonics, PrimesItsFollowersFromTheLargestSignedSampleOfTheBlock)
{
    const juce::ScopedNoDenormals noDenormals;

    // Quiet samples below the followers' threshold, one peak at the very end: the followers
    // are started from that peak at the first sample already.
    for (const auto peak : { 0.5f, -0.5f })
    {
        SCOPED_TRACE ("peak " + std::to_string (peak));
        auto generator = makeGenerator();
        update (*generator, 50.0f);

        juce::AudioBuffer<float> buffer (2, blockSize);
        buffer.clear();
        // Each channel gets 511 quiet samples of 0.00005, then the peak as its last sample.
        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 0; i < blockSize - 1; ++i)
                buffer.setSample (ch, i, 0.00005f);
            buffer.setSample (ch, blockSize - 1, peak);
        }

        process (*generator, buffer);

        // The doubled side of a mono signal is 0, so the levelled input is (L + L) g g.
        const auto quiet = ((0.00005f + 0.00005f) * sqrtHalf) * sqrtHalf;
        const auto last = ((peak + peak) * sqrtHalf) * sqrtHalf;
        const auto largest = std::max (quiet, last);

        // Priming needs the block's largest signed levelled sample, times 0.707, to exceed 0.0001.
        // For peak 0.5: 0.5 · 0.707 ≈ 0.354 passes. For peak -0.5 the largest signed value is the
        // quiet 0.00005, and 0.0000354 falls short.
        if (largest * 0.707f > 0.0001f)
        {
            // The start value is the midpoint of the scaled peak and 0.25: for peak 0.5, (0.354 +
            // 0.25) · 0.5 ≈ 0.302.
            const auto start = (double) ((largest * 0.707f + 0.25f) * 0.5f);
            const auto x = (double) std::abs (last);
            const auto follower = generator->levelFollowerL;
            // One follower step from the start toward x = |last|. The attack coefficient applies
            // because 0.5 > 0.302, giving attack · (0.302 - 0.5) + 0.5.
            const auto expected = (x > start ? follower.attack : follower.release) * (start - x) + x;
            EXPECT_TRUE (generator->levelPrimed) << "a positive peak primes the followers";
            EXPECT_EQ (generator->levelFollowerL.state, expected) << "started from the block's peak, then one step at the peak";
            EXPECT_EQ (generator->levelFollowerR.state, expected) << "both followers alike";
        }
        else
        {
            EXPECT_FALSE (generator->levelPrimed) << "the signed maximum of a block peaking below zero does not prime";
        }
    }
}

TEST (BassStereoHarmonics, ProcessesLongBlocksAsTheirPreparedPieces)
{
    const juce::ScopedNoDenormals noDenormals;
    // Both generators are prepared for 256 samples, but `whole` then receives 1000-sample blocks
    // in one call.
    auto whole = makeGenerator (256);
    auto pieces = makeGenerator (256);
    update (*whole, 70.0f);
    update (*pieces, 70.0f);

    for (int block = 0; block < 4; ++block)
    {
        auto longBuffer = makeNoise (1000, 40 + block, 0.8f, false);
        auto expected = longBuffer;
        process (*whole, longBuffer);

        juce::dsp::AudioBlock<float> all (expected);
        // The pieces are 256, 256, 256 and 232 samples, processed in order so the state carries
        // from one to the next.
        for (size_t start = 0; start < 1000; start += 256)
        {
            auto piece = all.getSubBlock (start, std::min<size_t> (256, 1000 - start));
            pieces->process (piece);
        }

        // Bit identity shows the long block is handled exactly as the same run of prepared-size
        // pieces.
        expectBitIdentical (longBuffer, expected, "a 1000-sample block against 256-sample pieces, block " + std::to_string (block));
    }
}

TEST (BassStereoHarmonics, ShrugsOffANonFiniteInputSampleInItsLevelling)
{
    const juce::ScopedNoDenormals noDenormals;
    auto generator = makeGenerator();
    update (*generator, 50.0f);

    // The right channel is at half gain, so the input has a side component as well as a mid.
    auto buffer = makeBassSine (blockSize, 0, 0.5f, 0.5f);
    // NaN on the left at sample 100 and infinity on the right at sample 200. Only the levelling
    // state is checked afterwards, not the output samples.
    buffer.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    buffer.setSample (1, 200, std::numeric_limits<float>::infinity());
    process (*generator, buffer);

    EXPECT_TRUE (std::isfinite (generator->levelFollowerL.state)) << "the left level follower stays finite";
    EXPECT_TRUE (std::isfinite (generator->levelFollowerR.state)) << "the right level follower stays finite";
    EXPECT_TRUE (std::isfinite (generator->levelDb)) << "the level stays finite";
    EXPECT_TRUE (std::isfinite (generator->levelCompL.envelope) && std::isfinite (generator->levelCompL.overshoot))
        << "the left level compressor stays finite";
    EXPECT_TRUE (std::isfinite (generator->levelCompR.envelope) && std::isfinite (generator->levelCompR.overshoot))
        << "the right level compressor stays finite";
}
