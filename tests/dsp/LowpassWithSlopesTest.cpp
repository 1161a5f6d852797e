/*
 * Checks the lowpass with selectable slopes and its linear-phase crossover variant by sampling
 * each filter's impulse response and comparing its spectrum with exact cascade responses from
 * FilterResponse.h. Filters are built by makeFilter, which calls only updateParameters, so the
 * impulse-response tests use the single-sample path. Tests that call prepare then feed two-channel
 * blocks through processInBlocks to use the per-channel block path. Further tests compare the two
 * paths and check that each keeps its own state. Others cover prepare, reset, slope changes,
 * invalid slopes, extra channels, corners at or above half the rate, and a rate of zero.
 */
#include <gtest/gtest.h>

#include "FilterResponse.h"
#include "dsp/vk_LowpassWithSlopes.h"

namespace
{
using namespace filter_response;
using Slope = vk::LowpassWithSlopes::Slope;

constexpr size_t impulseLength = 1 << 15;
constexpr double responseTolerance = 2.0e-5; // float coefficients and states against the exact response
constexpr double blockVersusSampleTolerance = 1.0e-6; // float block state against double sample state

// The six slopes that each exhaustive test loops over.
const Slope allSlopes[] = { vk::LowpassWithSlopes::slope6dB, vk::LowpassWithSlopes::slope12dB, vk::LowpassWithSlopes::slope18dB,
    vk::LowpassWithSlopes::slope24dB, vk::LowpassWithSlopes::slope36dB, vk::LowpassWithSlopes::slope48dB };

// Expected cascade for each LowpassWithSlopes slope. Each Q adds a second-order section, and the
// last value puts a first-order stage's corner at that multiple of fc, with 0 meaning none. So 6
// dB is first-order only, 18 dB is one section plus a first-order stage, and 24, 36 and 48 dB are
// 2, 3 and 4 sections.
Cascade withSlopesCascade (Slope slope)
{
    const auto q = 0.71;
    switch (slope)
    {
        case vk::LowpassWithSlopes::slope6dB:
            return { false, {}, 1.0 };
        case vk::LowpassWithSlopes::slope12dB:
            return { false, { q }, 0.0 };
        case vk::LowpassWithSlopes::slope18dB:
            return { false, { q }, 1.0 };
        case vk::LowpassWithSlopes::slope24dB:
            return { false, { q, q }, 0.0 };
        case vk::LowpassWithSlopes::slope36dB:
            return { false, { q, q, q }, 0.0 };
        case vk::LowpassWithSlopes::slope48dB:
            return { false, { q, q, q, q }, 0.0 };
        default:
            return { false, {}, 0.0 };
    }
}

Cascade linPhaseCascade (Slope slope)
{
    switch (slope)
    {
        case vk::LowpassWithSlopes::slope6dB:
            return { false, {}, 0.5848 };
        case vk::LowpassWithSlopes::slope12dB:
            return { false, { 0.5 }, 0.0 };
        case vk::LowpassWithSlopes::slope18dB:
            return { false, { 0.707 }, 1.0 };
        case vk::LowpassWithSlopes::slope24dB:
            return { false, { 0.6, 0.89 }, 0.0 };
        case vk::LowpassWithSlopes::slope36dB:
            return { false, { 0.77, 0.53, 1.15 }, 0.0 };
        case vk::LowpassWithSlopes::slope48dB:
            return { false, { 0.59, 0.5, 1.23, 1.34 }, 0.0 };
        default:
            return { false, {}, 0.0 };
    }
}

// Default construction plus updateParameters, without prepare, is enough for processSample.
template <typename Filter>
Filter makeFilter (Slope slope, long fs, float fc)
{
    Filter filter;
    filter.updateParameters (slope, fs, fc);
    return filter;
}

template <typename Filter>
std::vector<float> sampleImpulseResponse (Filter filter)
{
    return impulseResponse ([&] (float x)
        { return filter.processSample (x); },
        impulseLength);
}

/** Runs a two-channel signal through the block path in blocks of the given sizes (cycled). */
template <typename Filter>
void processInBlocks (Filter& filter, std::vector<float>& left, std::vector<float>& right, const std::vector<size_t>& blockSizes)
{
    // The loop walks through blockSizes cyclically and clips the last block to the samples that
    // remain. For 3000 samples with {1, 100, 511, 64}, the blocks are 1, 100, 511, 64, 1, 100, …
    // and the last block is whatever is left.
    size_t start = 0;

    for (size_t b = 0; start < left.size(); ++b)
    {
        const auto n = std::min (blockSizes[b % blockSizes.size()], left.size() - start);
        // Both channels are views at the same offset, so the block is filtered in place, two
        // channels by n samples.
        float* channels[] = { left.data() + start, right.data() + start };
        juce::dsp::AudioBlock<float> block (channels, 2, n);
        filter.process (juce::dsp::ProcessContextReplacing<float> (block));
        start += n;
    }
}

struct ResponseCase
{
    long fs;
    float fc;
};

// The cases mix low and high cutoffs. In the 22050 Hz case, 2500 Hz is a much larger fraction of
// half the rate.
const ResponseCase responseCases[] = { { 44100, 100.0f }, { 48000, 1000.0f }, { 96000, 2500.0f }, { 22050, 2500.0f } };

/** Measured against the exact bilinear response at DC, below, at and above the cutoff, and at Nyquist. */
template <typename Filter>
void expectExactResponses (Cascade (*cascadeOf) (Slope))
{
    for (auto slope : allSlopes)
    {
        for (const auto& c : responseCases)
        {
            SCOPED_TRACE (testing::Message() << "slope " << (int) slope << ", fs " << c.fs << ", fc " << c.fc);
            const auto h = sampleImpulseResponse (makeFilter<Filter> (slope, c.fs, c.fc));
            const auto fs = (double) c.fs;
            const auto fc = (double) c.fc;

            // Probes DC, a quarter, a half, one, two and four times fc, 0.45 fs and half the rate.
            // For fs 44100 and fc 100 these are 0, 25, 50, 100, 200, 400, 19845 and 22050 Hz. At
            // half the rate the expected value is set to 0 directly instead of evaluating the
            // cascade there.
            for (auto f : { 0.0, 0.25 * fc, 0.5 * fc, fc, 2.0 * fc, 4.0 * fc, 0.45 * fs, 0.5 * fs })
            {
                const auto expected = f >= 0.5 * fs ? 0.0 : std::abs (cascadeOf (slope).at (f, fc, fs));
                EXPECT_NEAR (std::abs (responseAt (h, f, fs)), expected, responseTolerance) << "magnitude at " << f << " Hz";
            }

            // Testing the real part, not the magnitude, also requires zero phase at DC.
            EXPECT_NEAR (responseAt (h, 0.0, fs).real(), 1.0, responseTolerance) << "DC must pass with gain 1";
            EXPECT_NEAR (std::abs (responseAt (h, 0.5 * fs, fs)), 0.0, responseTolerance) << "Nyquist must be removed";
        }
    }
}
} // namespace

TEST (LowpassWithSlopes, EverySlopeMatchesTheExactBilinearResponse)
{
    expectExactResponses<vk::LowpassWithSlopes> (withSlopesCascade);
}

TEST (LowpassForLinPhaseCrossover, EverySlopeMatchesTheExactBilinearResponse)
{
    expectExactResponses<LowpassForLinPhaseCrossover> (linPhaseCascade);
}

TEST (LowpassWithSlopes, GainAtTheCutoffIsTheProductOfTheStageGainsAtEveryRate)
{
    struct Case
    {
        Slope slope;
        // linPhase holds the expected crossover-variant gain at the cutoff, and a negative value
        // skips it.
        double withSlopes, linPhase;
    };

    // Q 0.71 sections give 0.71 each, the first-order stage 1/sqrt 2.
    const Case cases[] = {
        { vk::LowpassWithSlopes::slope6dB, 0.70710678, -1.0 },
        { vk::LowpassWithSlopes::slope12dB, 0.71, 0.5 },
        { vk::LowpassWithSlopes::slope18dB, 0.50204581, 0.707 * 0.70710678 },
        { vk::LowpassWithSlopes::slope24dB, 0.5041, 0.6 * 0.89 },
        { vk::LowpassWithSlopes::slope36dB, 0.357911, 0.77 * 0.53 * 1.15 },
        { vk::LowpassWithSlopes::slope48dB, 0.25411681, 0.59 * 0.5 * 1.23 * 1.34 },
    };

    // The withSlopes values are powers of 0.71, times 1/√2 when a first-order stage is present.
    // For example, 18 dB gives 0.71 × 0.70710678 = 0.50204581, and 48 dB gives 0.71⁴ = 0.25411681.
    for (const auto& c : cases)
    {
        // The expected gains do not depend on fs or fc, so the same number must appear for every
        // rate and cutoff.
        for (auto fs : { 44100L, 48000L, 192000L })
        {
            for (auto fc : { 100.0f, 2500.0f })
            {
                SCOPED_TRACE (testing::Message() << "slope " << (int) c.slope << ", fs " << fs << ", fc " << fc);
                const auto gain = std::abs (responseAt (sampleImpulseResponse (makeFilter<vk::LowpassWithSlopes> (c.slope, fs, fc)), fc, (double) fs));
                EXPECT_NEAR (gain, c.withSlopes, responseTolerance) << "LowpassWithSlopes gain at the cutoff";

                if (c.linPhase > 0.0)
                {
                    const auto linPhase = std::abs (responseAt (sampleImpulseResponse (makeFilter<LowpassForLinPhaseCrossover> (c.slope, fs, fc)), fc, (double) fs));
                    EXPECT_NEAR (linPhase, c.linPhase, 1.0e-3) << "LowpassForLinPhaseCrossover gain at the cutoff (Q values rounded)";
                }
            }
        }
    }
}

TEST (LowpassForLinPhaseCrossover, FirstOrderSlopeIsThreeDecibelsDownAtItsOwnCorner)
{
    const auto h = sampleImpulseResponse (makeFilter<LowpassForLinPhaseCrossover> (vk::LowpassWithSlopes::slope6dB, 48000, 300.0f));
    // 0.5848 × 300 Hz = 175.44 Hz. A first-order stage is 1/√2 there, which is −3.0103 dB.
    EXPECT_NEAR (decibels (std::abs (responseAt (h, 175.44, 48000.0))), -3.0103, 1.0e-3) << "slope6dB at 300 Hz has its corner at 0.5848 x 300 Hz";
}

TEST (LowpassWithSlopes, BlockProcessingEqualsSampleProcessing)
{
    const auto input = noise (3000, 7);
    const std::vector<size_t> blockSizes { 1, 100, 511, 64 };

    for (auto slope : allSlopes)
    {
        SCOPED_TRACE (testing::Message() << "slope " << (int) slope);
        const auto exact = slope != vk::LowpassWithSlopes::slope6dB && slope != vk::LowpassWithSlopes::slope18dB;

        auto blockFilter = makeFilter<LowpassForLinPhaseCrossover> (slope, 48000, 300.0f);
        // The largest block size, 511, fits within the prepared 512.
        blockFilter.prepare ({ 48000.0, 512, 2 });
        auto left = input;
        // The right channel is the reversed input, so the channels differ and any mixing of their
        // states would change the output.
        auto right = std::vector<float> (input.rbegin(), input.rend());
        const auto rightInput = right;
        processInBlocks (blockFilter, left, right, blockSizes);

        auto wholeFilter = makeFilter<LowpassForLinPhaseCrossover> (slope, 48000, 300.0f);
        // A block size of 4096 lets the whole 3000-sample input go through as one block.
        wholeFilter.prepare ({ 48000.0, 4096, 2 });
        auto wholeLeft = input;
        auto wholeRight = rightInput;
        processInBlocks (wholeFilter, wholeLeft, wholeRight, { input.size() });

        auto sampleLeft = makeFilter<LowpassForLinPhaseCrossover> (slope, 48000, 300.0f);
        // Each channel gets its own copy, because one filter's sample path has a single state.
        auto sampleRight = sampleLeft;

        for (size_t i = 0; i < input.size(); ++i)
        {
            const auto expectedLeft = sampleLeft.processSample (input[i]);
            const auto expectedRight = sampleRight.processSample (rightInput[i]);

            // Split and whole runs must be bit-identical, which means block boundaries must not
            // change the per-channel states.
            ASSERT_EQ (left[i], wholeLeft[i]) << "split blocks must equal one whole block, sample " << i;
            ASSERT_EQ (right[i], wholeRight[i]) << "split blocks must equal one whole block, sample " << i;

            if (exact)
            {
                ASSERT_EQ (left[i], expectedLeft) << "sections are float in both paths, sample " << i;
                ASSERT_EQ (right[i], expectedRight) << "sections are float in both paths, sample " << i;
            }
            else
            {
                ASSERT_NEAR (left[i], expectedLeft, blockVersusSampleTolerance) << "sample " << i;
                ASSERT_NEAR (right[i], expectedRight, blockVersusSampleTolerance) << "sample " << i;
            }
        }
    }
}

TEST (LowpassWithSlopes, BlockAndSampleProcessingKeepSeparateStates)
{
    // 18 dB uses both a section and the first-order stage, so both kinds of state are checked.
    auto filter = makeFilter<vk::LowpassWithSlopes> (vk::LowpassWithSlopes::slope18dB, 48000, 500.0f);
    filter.prepare ({ 48000.0, 64, 2 });

    // Moves the single-sample states away from zero so that an overwrite by the block path would
    // be visible.
    for (auto x : noise (100, 3))
        filter.processSample (x);

    const auto scalarStates = std::make_tuple (filter.sections[0].ic1eq, filter.sections[0].ic2eq, filter.onePole.sampleState);

    auto left = noise (64, 4), right = noise (64, 5);
    processInBlocks (filter, left, right, { 64 });

    EXPECT_EQ (std::make_tuple (filter.sections[0].ic1eq, filter.sections[0].ic2eq, filter.onePole.sampleState), scalarStates)
        << "block processing must not touch the single-sample states";

    const auto channelStates = std::make_tuple (filter.sections[0].channelIc1eq, filter.sections[0].channelIc2eq, filter.onePole.channelStates);
    EXPECT_NE (filter.onePole.channelStates[1], 0.0f) << "block processing must have moved the per-channel states";

    for (auto x : noise (100, 6))
        filter.processSample (x);

    EXPECT_EQ (std::make_tuple (filter.sections[0].channelIc1eq, filter.sections[0].channelIc2eq, filter.onePole.channelStates), channelStates)
        << "single-sample processing must not touch the per-channel states";
}

TEST (LowpassWithSlopes, PrepareKeepsExistingChannelsAndResetZeroesEverything)
{
    // sections[3] exists in use only at 48 dB, which has four sections.
    auto filter = makeFilter<vk::LowpassWithSlopes> (vk::LowpassWithSlopes::slope48dB, 48000, 500.0f);
    filter.prepare ({ 48000.0, 64, 2 });

    auto left = noise (64, 8), right = noise (64, 9);
    processInBlocks (filter, left, right, { 64 });
    // One single-sample step after the block, so both kinds of state are non-zero before the
    // re-prepare.
    filter.processSample (0.5f);
    const auto before = filter.sections[3];

    ASSERT_NE (before.channelIc1eq[1], 0.0f) << "block processing must have moved the states of section 4";
    const auto firstOrder = filter.onePole.channelStates;

    // The new rate, block size and channel count must resize the per-channel vectors to four
    // entries without clearing channels 0 and 1.
    filter.prepare ({ 96000.0, 32, 4 });

    const auto grown = [] (const std::vector<float>& old)
    { return std::vector<float> { old[0], old[1], 0.0f, 0.0f }; };
    EXPECT_EQ (filter.sections[3].channelIc1eq, grown (before.channelIc1eq)) << "channels 0 and 1 keep their states, 2 and 3 start at 0";
    EXPECT_EQ (filter.sections[3].channelIc2eq, grown (before.channelIc2eq)) << "channels 0 and 1 keep their states, 2 and 3 start at 0";
    EXPECT_EQ (filter.onePole.channelStates, grown (firstOrder)) << "the first-order stage grows the same way";

    filter.reset();

    for (const auto& section : filter.sections)
    {
        EXPECT_EQ (section.ic1eq, 0.0f) << "reset zeroes the single-sample states";
        EXPECT_EQ (section.ic2eq, 0.0f) << "reset zeroes the single-sample states";
        EXPECT_EQ (section.channelIc1eq, std::vector<float> (4, 0.0f)) << "reset zeroes the per-channel states";
        EXPECT_EQ (section.channelIc2eq, std::vector<float> (4, 0.0f)) << "reset zeroes the per-channel states";
    }

    EXPECT_EQ (filter.onePole.sampleState, 0.0) << "reset zeroes the first-order state";
    EXPECT_EQ (filter.onePole.channelStates, std::vector<float> (4, 0.0f)) << "reset zeroes the first-order states";
    EXPECT_EQ (filter.slope, vk::LowpassWithSlopes::slope48dB) << "reset keeps the slope";
    EXPECT_EQ (filter.sections[3].g0, before.g0) << "reset keeps the coefficients";
}

TEST (LowpassWithSlopes, SlopeChangeResumesFromTheStatesItLeft)
{
    const auto input = noise (600, 10);
    auto switched = makeFilter<vk::LowpassWithSlopes> (vk::LowpassWithSlopes::slope12dB, 48000, 800.0f);
    // The reference stays at 12 dB throughout. The switched copy spends samples 200 to 399 at 6
    // dB, which uses only the first-order stage. For samples 400 to 599 to match exactly, section
    // 1's state must be left frozen at 6 dB and must not be reset when 12 dB returns.
    auto reference = switched;

    for (size_t i = 0; i < 200; ++i)
        EXPECT_EQ (switched.processSample (input[i]), reference.processSample (input[i]));

    switched.updateParameters (vk::LowpassWithSlopes::slope6dB, 48000, 800.0f);

    for (size_t i = 200; i < 400; ++i)
        switched.processSample (input[i]);

    switched.updateParameters (vk::LowpassWithSlopes::slope12dB, 48000, 800.0f);

    for (size_t i = 400; i < 600; ++i)
        ASSERT_EQ (switched.processSample (input[i]), reference.processSample (input[i]))
            << "section 1 must continue from the state it had when 12 dB was left, sample " << i;
}

TEST (LowpassWithSlopes, PassesThroughWithoutAValidSlope)
{
    struct Case
    {
        const char* name;
        bool update;
        juce::int32 slope;
    };

    // Covers a filter that was never updated and the out-of-range values 7 and −1 cast to Slope.
    // Each must pass samples through bit-for-bit in both paths.
    const Case cases[] = { { "new filter, never updated", false, 0 }, { "slope 7", true, 7 }, { "slope -1", true, -1 } };
    const auto input = noise (256, 11);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LowpassForLinPhaseCrossover filter;
        filter.prepare ({ 48000.0, 256, 2 });

        if (c.update)
            filter.updateParameters (static_cast<Slope> (c.slope), 48000, 300.0f);

        auto left = input, right = input;
        processInBlocks (filter, left, right, { 256 });
        EXPECT_EQ (left, input) << "block processing must pass the input through";
        EXPECT_EQ (right, input) << "block processing must pass the input through";

        for (auto x : input)
            ASSERT_EQ (filter.processSample (x), x) << "single-sample processing must pass the input through";
    }
}

TEST (LowpassWithSlopes, BlockWithMoreChannelsThanPreparedLeavesTheExtraChannelAlone)
{
    auto filter = makeFilter<vk::LowpassWithSlopes> (vk::LowpassWithSlopes::slope18dB, 48000, 300.0f);
    // Prepared for one channel but given two-channel blocks. The reference is prepared for two, so
    // left must match it and right must come out untouched.
    filter.prepare ({ 48000.0, 128, 1 });
    auto reference = makeFilter<vk::LowpassWithSlopes> (vk::LowpassWithSlopes::slope18dB, 48000, 300.0f);
    reference.prepare ({ 48000.0, 128, 2 });

    const auto input = noise (128, 12);
    auto left = input, right = input;
    auto referenceLeft = input, referenceRight = input;
    processInBlocks (filter, left, right, { 128 });
    processInBlocks (reference, referenceLeft, referenceRight, { 128 });

    EXPECT_EQ (left, referenceLeft) << "the prepared channel is filtered as usual";
    EXPECT_EQ (right, input) << "a channel without state must be left unchanged";
}

TEST (LowpassWithSlopes, CornersAtOrAboveHalfTheRateStayFiniteAndStable)
{
    // Cutoffs at and beyond half the rate, including 3/4 of the rate where a section with k = 2 would
    // divide by zero: each is held just below half the rate, so DC still passes with gain 1.
    for (auto slope : allSlopes)
    {
        for (auto fs : { 4000L, 22050L })
        {
            for (auto fraction : { 0.5f, 0.75f, 1.2f })
            {
                // Fractions 0.5, 0.75 and 1.2 of the rate give 2000, 3000 and 4800 Hz at 4000 Hz,
                // and 11025, 16537.5 and 26460 Hz at 22050 Hz.
                const auto fc = fraction * (float) fs;
                SCOPED_TRACE (testing::Message() << "slope " << (int) slope << ", fs " << fs << ", fc " << fc);
                const auto withSlopes = sampleImpulseResponse (makeFilter<vk::LowpassWithSlopes> (slope, fs, fc));
                const auto linPhase = sampleImpulseResponse (makeFilter<LowpassForLinPhaseCrossover> (slope, fs, fc));

                for (const auto* h : { &withSlopes, &linPhase })
                {
                    EXPECT_TRUE (std::all_of (h->begin(), h->end(), [] (float y)
                        { return std::isfinite (y); }))
                        << "output must stay finite";
                    EXPECT_NEAR (responseAt (*h, 0.0, (double) fs).real(), 1.0, responseTolerance) << "DC gain must stay 1";
                    // The last of the 32768 samples shows that the response has decayed, not
                    // merely stayed finite.
                    EXPECT_LT (std::abs (h->back()), 1.0e-6f) << "the impulse response must decay";
                }
            }
        }
    }
}

TEST (LowpassWithSlopes, RateOfZeroKeepsThePreviousCoefficients)
{
    auto filter = makeFilter<vk::LowpassWithSlopes> (vk::LowpassWithSlopes::slope18dB, 48000, 300.0f);
    const auto reference = filter;
    // Both copies start from the same unprocessed states, so equal impulse responses mean that the
    // rate-0 update left the coefficients unchanged.
    filter.updateParameters (vk::LowpassWithSlopes::slope18dB, 0, 300.0f);

    EXPECT_EQ (sampleImpulseResponse (filter), sampleImpulseResponse (reference)) << "a rate of 0 must not produce coefficients";
}
