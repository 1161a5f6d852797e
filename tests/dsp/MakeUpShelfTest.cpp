/*
 * Checks the make-up low shelf, which is driven by free functions. prepareMakeUpShelf sizes and
 * zeroes the per-channel states, and it must come before processing because run indexes those
 * states by channel. updateMakeUpShelf turns a gain in dB, a slope index from 0 to 5, a rate and a
 * frequency into the coefficients. lowShelfStep filters one sample using state entries that the
 * caller passes by reference. The tests cover bit-exact transparency at 0 dB, fitted corners and
 * Q, limits on the corner, the reciprocity of boost and cut, stability at low rates, unknown
 * slopes and preparation.
 */
#include <gtest/gtest.h>

#include "FilterResponse.h"
#include "dsp/vk_MakeUpShelf.h"

namespace
{
using namespace filter_response;

constexpr size_t impulseLength = 1 << 15;
constexpr double responseTolerance = 2.0e-5;
constexpr double decibelTolerance = 1.0e-3;
constexpr double cornerToleranceHz = 0.01;
constexpr double reciprocityToleranceDb = 1.0e-3; // float coefficients of low corners (27 Hz for slope 5 at +-10 dB)

const long lowAndHighRates[] = { 22050, 24000, 32000, 44100, 48000, 96000, 192000 };

vk::LowShelfSection makeShelf (float gainDb, juce::int32 slope, long fs, float f)
{
    vk::LowShelfSection shelf;
    // Two channels, so run can use channel entries 0 and 1.
    vk::prepareMakeUpShelf (shelf, 2);
    vk::updateMakeUpShelf (shelf, gainDb, slope, fs, f);
    return shelf;
}

/** Runs a signal through channel entry `channel`, as the Flat chain does for left and right. */
std::vector<float> run (vk::LowShelfSection& shelf, const std::vector<float>& input, size_t channel)
{
    std::vector<float> output (input.size());

    // The channel's state entries are passed by reference, so they carry over from sample to
    // sample and stay in the caller's shelf after the run.
    for (size_t i = 0; i < input.size(); ++i)
        output[i] = vk::lowShelfStep (shelf, input[i], shelf.channelIc1eq[channel], shelf.channelIc2eq[channel]);

    return output;
}

std::vector<float> shelfImpulseResponse (vk::LowShelfSection shelf)
{
    // The shelf is a by-value copy, so the response starts from its states at channel 0 and leaves
    // the caller's shelf unchanged.
    return impulseResponse ([&] (float x)
        { return vk::lowShelfStep (shelf, x, shelf.channelIc1eq[0], shelf.channelIc2eq[0]); },
        impulseLength);
}

/** The corner that the coefficients put the shelf at: tan (pi fc / fs) = g sqrt A. */
double cornerOf (const vk::LowShelfSection& shelf, double fs)
{
    // Solves for fc. For example, a 20 kHz corner at 48 kHz means g·√A = tan(π·20000/48000) = tan
    // 75° ≈ 3.732.
    return std::atan ((double) shelf.g * std::sqrt ((double) shelf.A)) * fs / pi;
}
} // namespace

TEST (MakeUpShelf, ZeroGainPassesBothChannelsBitForBitAtEveryRate)
{
    const auto left = noise (4096, 51), right = noise (4096, 52);

    for (juce::int32 slope = 0; slope < 6; ++slope)
    {
        for (auto fs : lowAndHighRates)
        {
            for (auto f : { 10.0f, 300.0f, 2500.0f })
            {
                SCOPED_TRACE (testing::Message() << "slope " << slope << ", fs " << fs << ", f " << f);
                auto shelf = makeShelf (0.0f, slope, fs, f);
                // EXPECT_EQ on whole vectors demands exact transparency, not closeness.
                EXPECT_EQ (run (shelf, left, 0), left) << "0 dB must leave the left channel unchanged";
                EXPECT_EQ (run (shelf, right, 1), right) << "0 dB must leave the right channel unchanged";
            }
        }
    }
}

TEST (MakeUpShelf, FittedCornersAndResponses)
{
    struct Case
    {
        float gainDb;
        juce::int32 slope;
        float f;
        double corner, q;
    };

    // The fitted corner moves away from f depending on gain and slope. For example, +10 dB at 300
    // Hz lands at 249.99 Hz, and −3 dB at 1000 Hz lands at 1612.8 Hz. The q values are 0.421 for
    // slope 0 and 0.518 for slope 1.
    const Case cases[] = {
        { 10.0f, 0, 300.0f, 249.9936, 0.421 },
        { -10.0f, 1, 2500.0f, 2459.8757, 0.518 },
        { 3.0f, 1, 100.0f, 186.3219, 0.518 },
        { -3.0f, 0, 1000.0f, 1612.8, 0.421 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.gainDb << " dB, slope " << c.slope << ", f " << c.f);
        const auto shelf = makeShelf (c.gainDb, c.slope, 48000, c.f);
        // The tolerance is relative plus absolute. At 2459.8757 Hz it allows about 0.256 Hz.
        EXPECT_NEAR (cornerOf (shelf, 48000.0), c.corner, c.corner * 1.0e-4 + cornerToleranceHz) << "fitted corner";

        const auto h = shelfImpulseResponse (shelf);
        // A is the square root of the linear gain. At 10 dB, A = 10^0.25 ≈ 1.778.
        const auto A = std::pow (10.0, c.gainDb / 40.0);

        EXPECT_NEAR (decibels (std::abs (responseAt (h, 0.0, 48000.0))), c.gainDb, decibelTolerance) << "the make-up gain at 0 Hz";
        // A shelf sits halfway in dB at its corner, for example +5 dB at the corner of a +10 dB
        // shelf.
        EXPECT_NEAR (decibels (std::abs (responseAt (h, c.corner, 48000.0))), c.gainDb / 2.0, decibelTolerance) << "half the gain at the corner";

        // Spot checks at 5 Hz, 0.3 × and 3 × the corner, and 20 kHz against the exact shelf built
        // with the same A and 1/q.
        for (auto f : { 5.0, 0.3 * c.corner, 3.0 * c.corner, 20000.0 })
            EXPECT_NEAR (std::abs (responseAt (h, f, 48000.0)), std::abs (lowShelf (f, c.corner, 48000.0, A, 1.0 / c.q)), responseTolerance)
                << "magnitude at " << f << " Hz";
    }
}

TEST (MakeUpShelf, CornerIsHeldAtTwentyKilohertzAndBelowHalfTheRate)
{
    // At 0 dB the fitted corner for 2500 Hz is 25911 Hz.
    EXPECT_NEAR (cornerOf (makeShelf (0.0f, 0, 48000, 2500.0f), 48000.0), 20000.0, cornerToleranceHz) << "held at 20 kHz";
    // The 20 kHz limit also applies at 192 kHz, where half the rate is 96 kHz.
    EXPECT_NEAR (cornerOf (makeShelf (0.0f, 0, 192000, 2500.0f), 192000.0), 20000.0, cornerToleranceHz) << "held at 20 kHz";

    // Below 40 kHz the 20 kHz corner would reach half the rate; it stays just below it instead.
    for (auto fs : { 22050L, 24000L, 32000L })
    {
        const auto corner = cornerOf (makeShelf (0.0f, 0, fs, 2500.0f), (double) fs);
        // The corner must sit in the band from 0.45 to 0.5 of the rate.
        EXPECT_GT (corner, 0.45 * (double) fs) << "corner just below half of " << fs << " Hz";
        EXPECT_LT (corner, 0.5 * (double) fs) << "corner below half of " << fs << " Hz";
    }
}

TEST (MakeUpShelf, OppositeGainsGiveReciprocalResponses)
{
    for (juce::int32 slope = 0; slope < 6; ++slope)
    {
        for (auto gainDb : { 1.0f, 3.0f, 10.0f })
        {
            for (auto f : { 100.0f, 1000.0f })
            {
                SCOPED_TRACE (testing::Message() << "slope " << slope << ", " << gainDb << " dB, f " << f);
                const auto boost = makeShelf (gainDb, slope, 48000, f);
                const auto cut = makeShelf (-gainDb, slope, 48000, f);

                EXPECT_NEAR (cornerOf (boost, 48000.0), cornerOf (cut, 48000.0), cornerToleranceHz) << "same corner for +G and -G";
                // k must be exactly equal, not just close.
                EXPECT_EQ (boost.k, cut.k) << "same Q for +G and -G";

                const auto hBoost = shelfImpulseResponse (boost), hCut = shelfImpulseResponse (cut);

                // Summing the two dB values to 0 means the boost and cut magnitudes multiply to 1
                // at each probe.
                for (auto frequency : { 0.0, 20.0, 100.0, 250.0, 600.0, 2000.0, 8000.0 })
                    EXPECT_NEAR (decibels (std::abs (responseAt (hBoost, frequency, 48000.0))) + decibels (std::abs (responseAt (hCut, frequency, 48000.0))), 0.0, reciprocityToleranceDb)
                        << "the magnitudes must be reciprocal at " << frequency << " Hz";
            }
        }
    }
}

TEST (MakeUpShelf, EveryGainAtLowRatesGivesFiniteStableOutput)
{
    const auto input = noise (4096, 53);

    for (auto fs : lowAndHighRates)
    {
        for (juce::int32 slope = 0; slope < 6; ++slope)
        {
            // From −10 to +10 dB in 0.5 dB steps: 41 gains for each of 6 slopes and 7 rates.
            for (int tenths = -100; tenths <= 100; tenths += 5)
            {
                const auto gainDb = (float) tenths * 0.1f;
                SCOPED_TRACE (testing::Message() << "fs " << fs << ", slope " << slope << ", " << gainDb << " dB");
                auto shelf = makeShelf (gainDb, slope, fs, 2500.0f);
                const auto output = run (shelf, input, 0);
                const auto peak = std::accumulate (output.begin(), output.end(), 0.0f, [] (float m, float y)
                    { return std::max (m, std::abs (y)); });
                ASSERT_TRUE (std::isfinite (peak)) << "output must stay finite";
                // +10 dB is a linear gain of about 3.16, so a peak of 5 still catches growth.
                ASSERT_LT (peak, 5.0f) << "output must stay bounded";
            }
        }
    }
}

TEST (MakeUpShelf, UnknownSlopeKeepsTheCoefficientsAndPreparationZeroesTheStates)
{
    auto shelf = makeShelf (6.0f, 1, 48000, 300.0f);
    const auto before = shelf;

    for (auto slope : { -1, 6, 1000 })
    {
        // Each out-of-range slope, combined with a different gain, must leave every compared
        // coefficient exactly as it was.
        vk::updateMakeUpShelf (shelf, -6.0f, slope, 48000, 300.0f);
        EXPECT_EQ (std::make_tuple (shelf.A, shelf.g, shelf.k, shelf.a1, shelf.m2), std::make_tuple (before.A, before.g, before.k, before.a1, before.m2))
            << "slope " << slope << " must leave the coefficients as they were";
    }

    run (shelf, noise (64, 54), 1);
    // Makes the single-sample state non-zero, and the run on channel 1 moves the per-channel
    // states, so the zeroing by prepare can be seen.
    shelf.ic1eq = 0.25f;
    vk::prepareMakeUpShelf (shelf, 3);
    EXPECT_EQ (shelf.channelIc1eq, std::vector<float> (3, 0.0f)) << "preparation sizes and zeroes the per-channel states";
    EXPECT_EQ (shelf.channelIc2eq, std::vector<float> (3, 0.0f)) << "preparation sizes and zeroes the per-channel states";
    EXPECT_EQ (shelf.ic1eq, 0.0f) << "preparation zeroes the single-sample states";

    vk::LowShelfSection fresh;
    // A shelf that is never updated gets one-entry state vectors by hand so run can index channel
    // 0, and it must return its input unchanged.
    fresh.channelIc1eq.assign (1, 0.0f);
    fresh.channelIc2eq.assign (1, 0.0f);
    const auto input = noise (256, 55);
    EXPECT_EQ (run (fresh, input, 0), input) << "a new shelf passes its input through";
}
