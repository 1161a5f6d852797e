/*
 * Tests the compressor pieces: the rational exponential `padeExp`, `OnePoleSmoother`,
 * `FlexibleMonoComp` and `PeakFollower`. Compressors are copied out of a prepared
 * `BassStereoHarmonics`, so they start with the settings the generator gives them, and then
 * individual public fields are overwritten. Most tests drive a constant level or noise and then
 * read the compressor's public state (envelope, overshoot, gainDb, gain and the attack and release
 * coefficients). The block path `processBlock` is checked bit for bit against `process` and
 * `processSample`, and non-finite input is checked to leave that state finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "dsp/BassStereoHarmonics.h"
#include "dsp/PadeExp.h"
#include "dsp/PeakFollower.h"
#include "dsp/vk_FlexibleMonoComp.h"

namespace
{
// An integer rate, used both for `prepare` and for sample counts: 3 * sampleRate is three seconds.
constexpr int sampleRate = 48000;
constexpr double padeTolerance = 1.0e-7; // the approximant's error near |x| = 1
// Absolute tolerance on a linear gain factor once the compressor has settled.
constexpr double settledGainTolerance = 1.0e-6;

/** A compressor as the harmonics generator configures it: its level compressor (threshold
    -12 dB, 4:1) or its parallel one (threshold -50 dB, 3:1). */
vk::FlexibleMonoComp configuredCompressor (bool parallel)
{
    auto generator = std::make_unique<BassStereoHarmonics>();
    generator->prepare ({ (double) sampleRate, 512, 2 });
    // The compressor is copied only after this update, so it carries whatever settings the update
    // gives it.
    generator->updateParameters (50.0f, 1, sampleRate, 300.0f);
    return parallel ? generator->parallelCompL : generator->levelCompL;
}

// The slope multiplies the overshoot in dB: -0.75 is 4:1, so 8 dB over the threshold gives 8 *
// -0.75 = -6 dB of gain change.
vk::FlexibleMonoComp makePreCompressor (double threshold = -12.0, double slope = -0.75, double attackOffsetMs = 0.004999999888241291)
{
    auto comp = configuredCompressor (false);
    comp.threshold = threshold;
    comp.slope = slope;
    comp.attackOffsetMs = attackOffsetMs;
    return comp;
}

vk::FlexibleMonoComp makePostCompressor() { return configuredCompressor (true); }

// Feeds the same value numSamples times and returns only the last output.
double runConstant (vk::FlexibleMonoComp& comp, double x, int numSamples)
{
    double y = 0.0;
    for (int i = 0; i < numSamples; ++i)
        y = comp.process (x);
    return y;
}

double decibelsToLevel (double db) { return std::pow (10.0, db / 20.0); }
} // namespace

TEST (PadeExp, MatchesTheExponentialNearZeroAndNeverTurnsBack)
{
    EXPECT_NEAR (padeExp (-1.0), 0.36787946, padeTolerance) << "E(-1)";
    EXPECT_NEAR (padeExp (1.0), 2.7182817, padeTolerance) << "E(1)";
    // Exact equality, not a tolerance: the approximant must return exactly 1 at 0.
    EXPECT_EQ (padeExp (0.0), 1.0) << "E(0) is exactly 1";

    // The product E(-x) E(x) is expected to be 1 to within 1e-15, so the approximant behaves like
    // a true exponential under negation.
    for (const auto x : { 0.01, 0.1, 0.5, 1.0, 2.0 })
        EXPECT_NEAR (padeExp (-x) * padeExp (x), 1.0, 1.0e-15) << "E(-x) E(x) = 1 at x = " << x;

    // Beyond about 6.1 the raw approximant turns back towards 1 (E(-20) would be 0.139):
    // a larger reduction must never give a larger factor.
    auto previous = padeExp (-40.0);
    // Sweeps -40 to 40 in steps of 0.01, starting from E(-40), so any single step that lowers the
    // value fails at once.
    for (int i = -4000; i <= 4000; ++i)
    {
        const auto value = padeExp (i * 0.01);
        ASSERT_GE (value, previous) << "E must not decrease, at x = " << i * 0.01;
        previous = value;
    }

    // At -20 the factor must already be below 0.0051.
    EXPECT_LT (padeExp (-20.0), 0.0051) << "the factor stays at its least value far below the minimum";
}

TEST (OnePoleSmoother, FollowsAStepAsOneMinusAToTheN)
{
    OnePoleSmoother smoother;
    smoother.setFrequency (40.0, (double) sampleRate);
    // For 40 Hz at 48 kHz, a = exp (-0.005236) is about 0.99478.
    const auto a = std::exp (-2.0 * 3.141592653589793 * 40.0 / sampleRate);
    EXPECT_NEAR (smoother.coefficients[0], a, 1.0e-15) << "a = exp(-2 pi f / fs)";

    for (int n = 1; n <= 2000; ++n)
    {
        // From a zero state, steps of input 1 give y = 1 - a^n, so every step moves a fraction 1 -
        // a of the remaining distance to the input.
        const auto y = smoother.step (1.0);
        ASSERT_NEAR (y, 1.0 - std::pow (a, n), 1.0e-12) << "after " << n << " steps";
    }
}

// The gain in dB is slope times the overshoot, and the overshoot is 0 at or below the threshold.
// Examples: 8 dB over at -0.75 gives -6 dB; 12 dB over at -2/3 gives -8 dB; 30 dB over gives -20
// dB.
TEST (FlexibleMonoComp, SettlesAtTheGainOfItsRatio)
{
    struct Case
    {
        double threshold, slope, levelDb, expectedGainDb;
    };

    // DC input: the envelope sits at the level, so the overshoot settles at level - threshold.
    for (const auto& c : { Case { -20.0, -0.75, -12.0, -6.0 },
             Case { -12.0, -0.75, -12.0, 0.0 },
             Case { -12.0, -0.75, -30.0, 0.0 },
             Case { -50.0, -0.6666666666666667, -38.0, -8.0 },
             Case { -50.0, -0.6666666666666667, -20.0, -20.0 } })
    {
        SCOPED_TRACE ("threshold " + std::to_string (c.threshold) + " dB, level " + std::to_string (c.levelDb) + " dB");
        auto comp = makePreCompressor (c.threshold, c.slope);
        const auto x = decibelsToLevel (c.levelDb);
        // Three seconds of DC lets the envelope and gain settle before the state is read.
        const auto y = runConstant (comp, x, 3 * sampleRate);

        EXPECT_NEAR (comp.gainDb, c.expectedGainDb, 1.0e-6) << "gain change in dB";
        // The gain factor is expected to come from `padeExp` of gainDb * 0.05 * vk::LOGTENTEN, to
        // within settledGainTolerance.
        EXPECT_NEAR (comp.gain, padeExp (c.expectedGainDb * 0.05 * vk::LOGTENTEN), settledGainTolerance) << "gain factor";
        EXPECT_NEAR (comp.gain, decibelsToLevel (c.expectedGainDb), 1.0e-4) << "gain factor close to the true dB value";
        // Exact equality: the output is the input times the gain, with no further rounding step.
        EXPECT_EQ (y, comp.gain * x) << "the output is the input times the gain";
    }

    auto comp = makePreCompressor (-20.0, -0.75);
    runConstant (comp, decibelsToLevel (-12.0), 3 * sampleRate);
    // 10^(-6/20) = 0.501187.
    EXPECT_NEAR (comp.gain, 0.501187, 1.0e-6) << "8 dB over at 4:1 gives -6 dB";
}

TEST (FlexibleMonoComp, GivesMoreReductionToEveryLouderInput)
{
    // Up to +60 dBFS into the -50 dB parallel compressor: overshoots beyond 80 dB ask for more
    // reduction than the rational exponential can give; the gain must still not rise again.
    double previousGain = 1.0;

    // A fresh compressor runs for one second at each level from -60 to +60 dBFS in 5 dB steps; -60
    // lies below the -50 dB threshold, so the first gain is expected to be 1.
    for (int levelDb = -60; levelDb <= 60; levelDb += 5)
    {
        auto comp = makePostCompressor();
        runConstant (comp, decibelsToLevel (levelDb), sampleRate);
        // The gain must not rise from one level to the next, even where the overshoot exceeds what
        // `padeExp` can represent.
        EXPECT_LE (comp.gain, previousGain) << "gain at " << levelDb << " dBFS against the level 5 dB below";
        previousGain = comp.gain;
    }
}

TEST (FlexibleMonoComp, StaysAtUnityGainOnSilence)
{
    auto comp = makePreCompressor();
    // Exact zeros: silence in must give silence out, with no denormal or offset left over.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (comp.process (0.0), 0.0) << "silence in, silence out, sample " << i;

    EXPECT_EQ (comp.envelope, 0.0) << "the envelope stays at 0";
    EXPECT_EQ (comp.overshoot, 0.0) << "no overshoot";
    EXPECT_EQ (comp.gain, 1.0) << "no gain change";
}

TEST (FlexibleMonoComp, KeepsItsAttackAndReleaseLimits)
{
    // No attack ratio (scale 0): the attack time is the offset alone.
    auto atLimit = makePreCompressor (-12.0, -0.75, 0.0038);
    // With attackScaleMs at 0, the attack time is attackOffsetMs alone.
    atLimit.attackScaleMs = 0.0;
    atLimit.process (0.5);
    // 0.0038 ms gives a coefficient of exactly 0, so the envelope jumps straight to the level.
    EXPECT_EQ (atLimit.attackCoefficient, 0.0) << "an attack of 0.0038 ms or less is instant";

    auto aboveLimit = makePreCompressor (-12.0, -0.75, 0.0039);
    aboveLimit.attackScaleMs = 0.0;
    aboveLimit.sampleRate = 44100;
    aboveLimit.process (0.5);
    EXPECT_GT (aboveLimit.attackCoefficient, 0.0) << "0.0039 ms is no longer instant";
    // The coefficient is `padeExp` of -1000 / (ms * fs); for 0.0039 ms at 44100 Hz that is about
    // -5.81.
    EXPECT_EQ (aboveLimit.attackCoefficient, padeExp (-1000.0 / (0.0039 * 44100.0)))
        << "the coefficient of a 0.0039 ms time constant";

    auto noRelease = makePreCompressor();
    noRelease.releaseScaleMs = 0.0;
    noRelease.releaseOffsetMs = 0.0;
    noRelease.process (0.5);
    // With both release terms at 0, the coefficient is that of 5 ms: exp (-1000 / 240000), about
    // 0.99584.
    EXPECT_NEAR (noRelease.releaseCoefficient, std::exp (-1000.0 / (5.0 * sampleRate)), 1.0e-12)
        << "the release time never drops below 5 ms";
}

TEST (FlexibleMonoComp, BlockAndSingleSamplePathsGiveTheSameResultToTheBit)
{
    // Bursts and decays, so that the overshoot both attacks and releases, a moving threshold, a
    // non-finite sample, and block lengths that do and do not fill the internal runs.
    constexpr int numSamples = 9000;
    // Bursts alternate every 700 samples between amplitudes 0.9 and 0.02, and the threshold swings
    // between -40 and -20 dB.
    std::vector<double> input (numSamples), thresholds (numSamples);
    juce::Random random (11);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto burst = (i / 700) % 2 == 0 ? 0.9 : 0.02;
        input[(size_t) i] = burst * (random.nextDouble() * 2.0 - 1.0);
        thresholds[(size_t) i] = -30.0 + 10.0 * std::sin (i * 0.003);
    }

    input[4321] = std::numeric_limits<double>::quiet_NaN();

    for (const auto withThresholds : { false, true })
    {
        // Block sizes 37 and 512 leave a short final block (9 and 296 samples); 1 and 64 test
        // other splits.
        for (const auto blockSize : { 1, 37, 64, 512 })
        {
            SCOPED_TRACE (testing::Message() << "block " << blockSize << (withThresholds ? ", moving threshold" : ""));
            auto reference = makePostCompressor();
            auto byBlock = makePostCompressor();
            auto bySample = makePostCompressor();
            auto samples = input;
            std::vector<double> gains (numSamples);

            for (int start = 0; start < numSamples; start += blockSize)
            {
                const auto length = std::min (blockSize, numSamples - start);
                // `processBlock` filters the samples in place and writes each sample's gain; a
                // null threshold pointer keeps the compressor's own threshold.
                byBlock.processBlock (samples.data() + start, gains.data() + start, withThresholds ? thresholds.data() + start : nullptr, length);
            }

            for (int i = 0; i < numSamples; ++i)
            {
                // The per-sample compressors get the same threshold before each sample that the
                // block path reads from the thresholds array.
                if (withThresholds)
                    reference.threshold = bySample.threshold = thresholds[(size_t) i];

                // The non-finite sample comes out as it went in, times a finite gain.
                const auto expected = reference.process (input[(size_t) i]);
                const auto single = bySample.processSample (input[(size_t) i]);
                // Gains are compared at every sample, including the NaN one, where the output
                // cannot be compared.
                ASSERT_EQ (gains[(size_t) i], reference.gain) << "sample " << i;
                ASSERT_EQ (bySample.gain, reference.gain) << "sample " << i;

                // A NaN output never compares equal, so outputs are checked only where the
                // reference output is finite.
                if (std::isfinite (expected))
                {
                    ASSERT_EQ (single, expected) << "sample " << i;
                    ASSERT_EQ (samples[(size_t) i], expected) << "sample " << i;
                }
            }

            // After the whole run, the block compressor's internal state must match the reference
            // exactly, not just its outputs.
            EXPECT_EQ (byBlock.envelope, reference.envelope);
            EXPECT_EQ (byBlock.overshoot, reference.overshoot);
            EXPECT_EQ (byBlock.gainDb, reference.gainDb);
            EXPECT_EQ (byBlock.gain, reference.gain);
            EXPECT_EQ (byBlock.threshold, reference.threshold);
        }
    }
}

TEST (FlexibleMonoComp, RecoversFromANonFiniteSample)
{
    const auto level = decibelsToLevel (-6.0);
    auto reference = makePreCompressor (-20.0);
    // The reference runs one undisturbed second; each disturbed copy runs half a second, one bad
    // sample, then another half second.
    runConstant (reference, level, sampleRate);

    for (const auto bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE ("bad sample " + std::to_string (bad));
        auto comp = makePreCompressor (-20.0);
        runConstant (comp, level, sampleRate / 2);
        comp.process (bad);

        EXPECT_TRUE (std::isfinite (comp.envelope)) << "the envelope stays finite";
        EXPECT_TRUE (std::isfinite (comp.overshoot)) << "the overshoot stays finite";

        const auto y = runConstant (comp, level, sampleRate / 2);
        EXPECT_TRUE (std::isfinite (y)) << "later samples come out finite";
        // After half a second of recovery the gain must be within 1e-3 of the undisturbed one.
        EXPECT_NEAR (comp.gain, reference.gain, 1.0e-3) << "and with the gain of the undisturbed compressor";
    }
}

TEST (PeakFollower, RisesAndFallsWithItsCoefficientsAndShrugsOffANonFiniteLevel)
{
    PeakFollower follower;
    // When rising the state becomes attack * (state - level) + level; when falling it becomes
    // release * state.
    follower.attack = 0.5;
    follower.release = 0.9;

    EXPECT_DOUBLE_EQ (follower.step (1.0), 0.5) << "rising: 0.5 * (0 - 1) + 1";
    EXPECT_DOUBLE_EQ (follower.step (1.0), 0.75) << "rising again";
    EXPECT_DOUBLE_EQ (follower.step (0.0), 0.675) << "falling: 0.9 * 0.75";

    for (const auto bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        const auto before = follower.state;
        follower.step (bad);
        EXPECT_TRUE (std::isfinite (follower.state)) << "a non-finite level does not stick";
        // A non-finite level is counted as 0, so the state falls by the release factor: state *
        // 0.9.
        EXPECT_DOUBLE_EQ (follower.state, before * 0.9) << "it counts as silence";
    }
}
