/*
 * Checks the one-pole filter and the state-variable high-pass section against the exact prewarped
 * prototype responses from FilterResponse.h. Each test measures an impulse response, either
 * through the one-pole's block `process` path or through a per-sample lambda, then evaluates it
 * with `responseAt` and compares it with `lowpass1`, `highpass1` or `highpass2` at the same
 * corner. A separate test runs a low-pass and a high-pass one-pole over the same noise, checks
 * that their outputs add up to the input, and checks that the single-sample `advanceSample` path
 * follows the block low-pass sample by sample.
 */
#include <gtest/gtest.h>

#include "FilterResponse.h"
#include "dsp/vk_OnePoleFilter.h"
#include "dsp/vk_SvfSection.h"

namespace
{
using namespace filter_response;

// Responses are cut off after 16384 samples, so whatever remains in the tail must fit inside
// responseTolerance.
constexpr size_t impulseLength = 1 << 14;
// Absolute tolerance on linear magnitudes, not on decibels.
constexpr double responseTolerance = 2.0e-5;
constexpr double degreesTolerance = 1.0e-3;
// Single-precision tolerance for the sample-by-sample complement and path checks.
constexpr float complementTolerance = 1.0e-7f;

/** The block path of a one-pole on one channel, fed one impulse response's worth of samples. */
std::vector<float> blockImpulseResponse (double coefficient, juce::int32 filterType)
{
    // The fields are set directly, with no coefficient setter, so the filter runs with exactly the
    // coefficient under test.
    vk::OnePoleFilter filter;
    filter.coefficient = coefficient;
    filter.filterType = filterType;
    // One zeroed state for the single channel that the block carries.
    filter.channelStates.assign (1, 0.0f);

    // The buffer starts as the unit impulse and is filtered in place, so after processing it holds
    // the impulse response that is returned.
    std::vector<float> h (impulseLength, 0.0f);
    h[0] = 1.0f;
    float* channels[] = { h.data() };
    juce::dsp::AudioBlock<float> block (channels, 1, h.size());
    filter.process (juce::dsp::ProcessContextReplacing<float> (block));
    return h;
}
} // namespace

// One of the pairs, 4350 Hz at 22050 Hz, puts the corner close to Nyquist, where the prewarping in
// `warped` differs most from a linear frequency scale.
TEST (OnePoleFilter, OutputsMatchTheExactFirstOrderResponses)
{
    for (auto [fs, fc] : { std::pair { 48000.0, 1000.0 }, std::pair { 22050.0, 4350.0 }, std::pair { 192000.0, 300.0 } })
    {
        SCOPED_TRACE (testing::Message() << "fs " << fs << ", fc " << fc);
        const auto coefficient = vk::onePoleCoefficient (fc, fs);
        const auto lowpass = blockImpulseResponse (coefficient, vk::OnePoleFilter::lowpass);
        const auto highpass = blockImpulseResponse (coefficient, vk::OnePoleFilter::highpass);
        const auto allpass = blockImpulseResponse (coefficient, vk::OnePoleFilter::allpass);

        // At the prewarped corner a first-order low-pass or high-pass has magnitude 1/sqrt(2),
        // which is 20 log10 (0.7071) = -3.0103 dB.
        EXPECT_NEAR (decibels (std::abs (responseAt (lowpass, fc, fs))), -3.0103, 1.0e-3) << "low-pass at the corner";
        EXPECT_NEAR (decibels (std::abs (responseAt (highpass, fc, fs))), -3.0103, 1.0e-3) << "high-pass at the corner";
        // A first-order all-pass is a quarter turn behind at its corner; `arg` gives radians,
        // converted here to degrees.
        EXPECT_NEAR (std::arg (responseAt (allpass, fc, fs)) * 180.0 / pi, -90.0, degreesTolerance) << "all-pass phase at the corner";

        // From DC up to 0.45 fs; at DC `lowpass1` gives 1 and `highpass1` gives 0.
        for (auto f : { 0.0, 0.1 * fc, fc, 3.0 * fc, 0.45 * fs })
        {
            EXPECT_NEAR (std::abs (responseAt (lowpass, f, fs)), std::abs (lowpass1 (f, fc, fs)), responseTolerance) << "low-pass at " << f;
            EXPECT_NEAR (std::abs (responseAt (highpass, f, fs)), std::abs (highpass1 (f, fc, fs)), responseTolerance) << "high-pass at " << f;
            EXPECT_NEAR (std::abs (responseAt (allpass, f, fs)), 1.0, responseTolerance) << "all-pass magnitude at " << f;
        }
    }
}

TEST (OnePoleFilter, LowAndHighOutputsAddUpToTheInput)
{
    vk::OnePoleFilter low, high;
    // `low` keeps its default filterType, which this test expects to be the low-pass.
    low.coefficient = high.coefficient = vk::onePoleCoefficient (700.0, 44100.0);
    high.filterType = vk::OnePoleFilter::highpass;
    low.channelStates.assign (1, 0.0f);
    high.channelStates.assign (1, 0.0f);

    const auto input = noise (2048, 21);
    auto lowOut = input, highOut = input;

    // Each filter processes its own copy of the same noise in place; the buffer is picked by
    // comparing pointers.
    for (auto* filter : { &low, &high })
    {
        auto& data = filter == &low ? lowOut : highOut;
        float* channels[] = { data.data() };
        juce::dsp::AudioBlock<float> block (channels, 1, data.size());
        filter->process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    // `single` is never given channelStates; only `advanceSample` is used on it.
    vk::OnePoleFilter single;
    single.coefficient = low.coefficient;

    for (size_t i = 0; i < input.size(); ++i)
    {
        // ASSERT stops at the first failing sample, so a drift does not flood the log.
        ASSERT_NEAR (lowOut[i] + highOut[i], input[i], complementTolerance) << "block low + high must give the input, sample " << i;

        const auto y = single.advanceSample (input[i]);
        ASSERT_NEAR ((float) y, lowOut[i], complementTolerance) << "single-sample low-pass must follow the block one, sample " << i;
    }
}

TEST (SvfSection, HighpassOutputMatchesTheExactResponse)
{
    // The damping values correspond to Q = 1/k of 0.5, about 0.707 and about 1.43.
    for (auto k : { 2.0f, 1.4144272f, 0.6993007f })
    {
        for (auto [fs, fc] : { std::pair { 48000.0f, 300.0f }, std::pair { 44100.0f, 2500.0f } })
        {
            SCOPED_TRACE (testing::Message() << "k " << k << ", fs " << fs << ", fc " << fc);
            vk::SvfSection section;
            vk::setSvfCoefficients (section, k, vk::svfAngle (fc, fs));
            // The section's own integrator states are passed explicitly to `svfHighpass` on every
            // call.
            const auto h = impulseResponse ([&] (float x)
                { return vk::svfHighpass (section, x, section.ic1eq, section.ic2eq); },
                impulseLength);

            // `highpass2` at s = j gives -1 / (j k), magnitude 1/k; for k = 2 that is 0.5.
            EXPECT_NEAR (std::abs (responseAt (h, fc, fs)), 1.0 / k, responseTolerance) << "gain 1/k at the corner";
            EXPECT_NEAR (std::abs (responseAt (h, 0.45 * fs, fs)), std::abs (highpass2 (0.45 * fs, fc, fs, k)), responseTolerance)
                << "far above the corner the gain approaches 1";
            // The s^2 numerator makes the gain vanish at DC.
            EXPECT_NEAR (std::abs (responseAt (h, 0.0, fs)), 0.0, responseTolerance) << "DC must be removed";

            for (auto f : { 0.2 * fc, 0.7 * fc, 1.5 * fc, 5.0 * fc })
                EXPECT_NEAR (std::abs (responseAt (h, f, fs)), std::abs (highpass2 (f, fc, fs, k)), responseTolerance) << "at " << f << " Hz";
        }
    }
}
