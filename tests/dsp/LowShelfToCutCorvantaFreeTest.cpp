/*
 * Tests the side-signal filter `LowShelfToCutCorvantaFree`, whose Width setting sets a depth in dB
 * that ranges from full pass-through through low shelves down to a high-pass cut whose cascade
 * depends on the slope. Filters are built by `makeFilter` (prepare, reset, then updateParameters),
 * and their measured impulse responses are compared with `Cascade` entries from the cuts table and
 * with `lowShelf`. Further tests check bit-exact pass-through at Width 100, the depth and
 * cross-fade position for given Widths, the linear blend between cut and shelves, that the cut's
 * states persist across slope changes, pass-through for an invalid slope, and bounded output over
 * every rate and setting.
 */
#include <gtest/gtest.h>

#include "FilterResponse.h"
#include "dsp/vk_LowShelfToCutCorvantaFree.h"

namespace
{
using namespace filter_response;
using SideFilter = vk::LowShelfToCutCorvantaFree;

// 32768 samples, the truncation length for every impulse response measured in this file.
constexpr size_t impulseLength = 1 << 15;
constexpr double responseTolerance = 2.0e-5;
constexpr double decibelTolerance = 1.0e-3;
// Tolerance on depth in dB and on the cross-fade position.
constexpr double depthTolerance = 1.0e-4;

// The filter is prepared, reset and then updated, in that order, before any sample is processed.
SideFilter makeFilter (float width, juce::int32 slope, long fs, float f)
{
    SideFilter filter;
    filter.prepare ({ (double) fs, 512, 2 });
    filter.reset();
    filter.updateParameters (width, slope, fs, f);
    return filter;
}

// Takes the filter by value, so measuring a response never advances the caller's filter state.
std::vector<float> sideImpulseResponse (SideFilter filter)
{
    return impulseResponse ([&] (float x)
        { return filter.processSample (x); },
        impulseLength);
}

// Takes the filter by reference, so its state carries over between calls.
std::vector<float> run (SideFilter& filter, const std::vector<float>& input)
{
    std::vector<float> output (input.size());

    for (size_t i = 0; i < input.size(); ++i)
        output[i] = filter.processSample (input[i]);

    return output;
}

/** The cut by slope: Q of its high-pass sections and its first-order corner factor. */
const Cascade cuts[6] = {
    { true, {}, 1.74 },
    { true, { 0.5 }, 0.0 },
    { true, { 0.707 }, 1.0 },
    { true, { 0.68, 0.74 }, 0.0 },
    { true, { 0.53, 0.78, 1.23 }, 0.0 },
    { true, { 0.62, 0.48, 1.2, 1.43 }, 0.0 },
};
} // namespace

// Vector equality makes the check bit-exact: at Width 100 no filtering arithmetic may touch the
// signal, at any slope, rate or frequency.
TEST (LowShelfToCutCorvantaFree, FullWidthPassesTheSideUnchangedBitForBit)
{
    const auto input = noise (4096, 41);

    for (juce::int32 slope = 0; slope < 6; ++slope)
    {
        for (auto fs : { 22050L, 44100L, 192000L })
        {
            for (auto f : { 10.0f, 300.0f, 2500.0f })
            {
                SCOPED_TRACE (testing::Message() << "slope " << slope << ", fs " << fs << ", f " << f);
                auto filter = makeFilter (100.0f, slope, fs, f);
                EXPECT_EQ (filter.depth, 0.0f) << "Width 100 has no depth";
                EXPECT_EQ (run (filter, input), input) << "Width 100 must pass the side signal through exactly";
            }
        }
    }
}

TEST (LowShelfToCutCorvantaFree, DepthAndCrossFadePositionFollowWidth)
{
    struct Case
    {
        float width;
        double depth;
    };

    // Depth falls from 0 dB at Width 100 to -28 dB at Width 0; at Width 50 it is -6.0203 dB.
    const Case cases[] = { { 100.0f, 0.0 }, { 50.0f, -6.0203 }, { 25.0f, -13.5715 }, { 1.2f, -27.0737 }, { 0.1f, -27.9217 }, { 0.0f, -28.0 } };

    for (const auto& c : cases)
    {
        SideFilter filter;
        filter.updateParameters (c.width, 1, 48000, 300.0f);
        EXPECT_NEAR (filter.depth, c.depth, depthTolerance) << "depth at Width " << c.width;
    }

    // t = depth - threshold: at or below 0 the cut alone, above 1 the shelves alone.
    const std::pair<float, double> positions[] = { { 0.0f, -0.00099945 }, { 0.1f, 0.0773 }, { 1.29f, 0.99366 }, { 1.3f, 1.00125 } };

    for (auto [width, t] : positions)
    {
        SideFilter filter;
        filter.updateParameters (width, 1, 48000, 300.0f);
        EXPECT_NEAR (filter.depth - filter.cutThreshold, t, depthTolerance) << "cross-fade position at Width " << width;
    }
}

TEST (LowShelfToCutCorvantaFree, ZeroWidthIsTheExactHighpassCutOfEverySlope)
{
    for (juce::int32 slope = 0; slope < 6; ++slope)
    {
        for (auto [fs, f] : { std::pair { 48000L, 300.0f }, std::pair { 44100L, 2500.0f }, std::pair { 22050L, 2500.0f } })
        {
            SCOPED_TRACE (testing::Message() << "slope " << slope << ", fs " << fs << ", f " << f);
            const auto h = sideImpulseResponse (makeFilter (0.0f, slope, fs, f));

            for (auto frequency : { 0.0, 0.3 * f, (double) f, 1.74 * f, 3.0 * f, 0.45 * fs })
                EXPECT_NEAR (std::abs (responseAt (h, frequency, (double) fs)), std::abs (cuts[slope].at (frequency, f, (double) fs)), responseTolerance)
                    << "magnitude at " << frequency << " Hz";
        }
    }

    const auto slope1 = sideImpulseResponse (makeFilter (0.0f, 1, 48000, 300.0f));
    // Q 0.5 means k = 2, so the gain at the corner is 1/k = 0.5, which is -6.02 dB.
    EXPECT_NEAR (std::abs (responseAt (slope1, 300.0, 48000.0)), 0.5, responseTolerance) << "slope 1: Q 0.5 high-pass, -6.02 dB at the cutoff";

    const auto slope0 = sideImpulseResponse (makeFilter (0.0f, 0, 48000, 300.0f));
    // 1.74 * 300 Hz = 522 Hz, the corner of the first-order stage.
    EXPECT_NEAR (decibels (std::abs (responseAt (slope0, 522.0, 48000.0))), -3.0103, decibelTolerance) << "slope 0: first-order high-pass at 1.74 x cutoff";
}

TEST (LowShelfToCutCorvantaFree, HalfWidthSlopeOneIsTheExpectedShelf)
{
    const auto filter = makeFilter (50.0f, 1, 48000, 300.0f);
    // A^2 is about 0.5, so the shelf's DC gain is -6.02 dB, matching the depth at Width 50.
    EXPECT_NEAR (filter.shelves[0].A, 0.70711952, 1.0e-7) << "one shelf of -6.02 dB";

    const auto h = sideImpulseResponse (filter);
    // The shelf corner sits below the 300 Hz setting; the expected curve uses k = 1/0.51.
    constexpr double corner = 266.0057;

    for (auto f : { 0.0, 30.0, 150.0, corner, 600.0, 2000.0, 15000.0 })
        EXPECT_NEAR (std::abs (responseAt (h, f, 48000.0)), std::abs (lowShelf (f, corner, 48000.0, 0.70711952, 1.0 / 0.51)), responseTolerance)
            << "magnitude at " << f << " Hz";

    EXPECT_NEAR (decibels (std::abs (responseAt (h, 0.0, 48000.0))), -6.0203, decibelTolerance) << "full depth at DC";
    // At its corner the shelf gives A, which is 20 log10 (0.70712) = -3.0101 dB, half the depth in
    // dB.
    EXPECT_NEAR (decibels (std::abs (responseAt (h, corner, 48000.0))), -3.0101, decibelTolerance) << "half the depth at the corner";
}

TEST (LowShelfToCutCorvantaFree, ShelvesOfEverySlopeReachTheDepthAtDcAndUnityAbove)
{
    for (juce::int32 slope = 0; slope < 6; ++slope)
    {
        for (auto width : { 75.0f, 25.0f, 5.0f, 2.0f })
        {
            SCOPED_TRACE (testing::Message() << "slope " << slope << ", width " << width);
            const auto filter = makeFilter (width, slope, 48000, 300.0f);
            const auto h = sideImpulseResponse (filter);

            // The product of the shelves' DC gains must equal the filter's depth in dB.
            EXPECT_NEAR (decibels (std::abs (responseAt (h, 0.0, 48000.0))), filter.depth, decibelTolerance) << "the shelves together give the depth at DC";
            // At 20 kHz the shelves must pass the side within 0.01 dB.
            EXPECT_NEAR (decibels (std::abs (responseAt (h, 20000.0, 48000.0))), 0.0, 0.01) << "far above the cutoff the side passes";
        }
    }
}

TEST (LowShelfToCutCorvantaFree, JustAboveZeroWidthCrossFadesCutAndShelf)
{
    auto filter = makeFilter (0.1f, 1, 48000, 300.0f);
    // For Width 0.1, t is about 0.0773.
    const auto t = filter.depth - filter.cutThreshold;
    ASSERT_GT (t, 0.0f) << "Width 0.1 lies in the cross-fade";
    ASSERT_LT (t, 1.0f) << "Width 0.1 lies in the cross-fade";

    // The same coefficients run as the cut alone and as the shelf alone.
    auto cutOnly = filter, shelfOnly = filter;
    cutOnly.depth = -28.0f;
    shelfOnly.depth = 0.0f;

    for (auto x : noise (2048, 42))
    {
        const auto cut = cutOnly.processSample (x);
        const auto shelf = shelfOnly.processSample (x);
        // Exact equality requires the blend to be computed as cut + t * (shelf - cut), in this
        // order of operations.
        ASSERT_EQ (filter.processSample (x), cut + t * (shelf - cut)) << "7.7 % shelf and 92.3 % cut";
    }
}

TEST (LowShelfToCutCorvantaFree, SlopeChangeResumesTheCutFromTheStatesItLeft)
{
    const auto input = noise (600, 43);
    auto switched = makeFilter (0.0f, 1, 48000, 300.0f);
    // `reference` stays on slope 1 and never sees samples 200 to 399.
    auto reference = switched;

    for (size_t i = 0; i < 200; ++i)
        EXPECT_EQ (switched.processSample (input[i]), reference.processSample (input[i]));

    switched.updateParameters (0.0f, 0, 48000, 300.0f);

    for (size_t i = 200; i < 400; ++i)
        switched.processSample (input[i]);

    switched.updateParameters (0.0f, 1, 48000, 300.0f);

    // Matching the reference means slope 1's states were left untouched while slope 0 ran, and
    // resumed unchanged.
    for (size_t i = 400; i < 600; ++i)
        ASSERT_EQ (switched.processSample (input[i]), reference.processSample (input[i]))
            << "section 1 must continue from where slope 1 left it, sample " << i;
}

TEST (LowShelfToCutCorvantaFree, PassesThroughWithoutAValidSlope)
{
    const auto input = noise (1024, 44);

    SideFilter fresh;
    // A filter that was never updated must pass the side through bit for bit.
    EXPECT_EQ (run (fresh, input), input) << "a new filter passes through before its first update";

    for (auto width : { 0.0f, 0.1f, 50.0f })
    {
        // Slope 7 lies outside the six slopes 0 to 5 and must pass through at any Width.
        auto filter = makeFilter (width, 7, 48000, 300.0f);
        EXPECT_EQ (run (filter, input), input) << "slope 7 passes the side through at Width " << width;
    }
}

TEST (LowShelfToCutCorvantaFree, EveryRateAndSettingGivesFiniteStableOutput)
{
    const auto input = noise (4096, 45);

    // Eight rates, six slopes, five Widths and two frequencies give 480 settings, all run on the
    // same noise.
    for (auto fs : { 8000L, 22050L, 24000L, 32000L, 44100L, 48000L, 96000L, 192000L })
    {
        for (juce::int32 slope = 0; slope < 6; ++slope)
        {
            for (auto width : { 0.0f, 0.1f, 1.0f, 50.0f, 100.0f })
            {
                for (auto f : { 10.0f, 2500.0f })
                {
                    SCOPED_TRACE (testing::Message() << "fs " << fs << ", slope " << slope << ", width " << width << ", f " << f);
                    auto filter = makeFilter (width, slope, fs, f);
                    const auto output = run (filter, input);
                    const auto peak = std::accumulate (output.begin(), output.end(), 0.0f, [] (float m, float y)
                        { return std::max (m, std::abs (y)); });
                    ASSERT_TRUE (std::isfinite (peak)) << "output must stay finite";
                    // The noise stays within ±0.5, so a peak of 4 or more means the filter is
                    // unstable or badly scaled.
                    ASSERT_LT (peak, 4.0f) << "output must stay bounded";
                }
            }
        }
    }
}
