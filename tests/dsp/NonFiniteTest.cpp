#include <gtest/gtest.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstring>

#include "dsp/NonFinite.h"

namespace
{
using Limits = std::numeric_limits<float>;

// Every kind of float: zeros of both signs, denormals, the extremes, ordinary values, and the
// three non-finite ones.
const std::vector<float> samples { 0.0f, -0.0f, Limits::denorm_min(), -Limits::denorm_min(), Limits::min() * 0.5f,
    Limits::min(), Limits::max(), Limits::lowest(), 0.25f, -0.7f, 1.0e30f, -3.0e37f,
    Limits::quiet_NaN(), -Limits::quiet_NaN(), Limits::signaling_NaN(), Limits::infinity(), -Limits::infinity() };

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

/** Every kind five times over: long enough for the vector loop and its tail. */
std::vector<float> block()
{
    std::vector<float> data;

    for (int repeat = 0; repeat < 5; ++repeat)
        data.insert (data.end(), samples.begin(), samples.end());

    return data;
}

/** The pass with flush-to-zero on, as the processor runs it: the cleaning pass alone for a
    gain of 1, the gain pass otherwise. */
std::vector<float> run (float gain)
{
    auto data = block();
    const juce::ScopedNoDenormals noDenormals;

    if (gain == 1.0f)
        vk::zeroNonFinite (data.data(), (int) data.size());
    else
        vk::applyGainZeroingNonFinite (data.data(), (int) data.size(), gain);

    return data;
}

std::vector<float> runGainOfOne()
{
    auto data = block();
    const juce::ScopedNoDenormals noDenormals;
    vk::applyGainZeroingNonFinite (data.data(), (int) data.size(), 1.0f);
    return data;
}
} // namespace

TEST (NonFiniteSamples, BecomeZeroWhileFiniteOnesKeepTheirBits)
{
    // Through the cleaning pass, and through the gain pass at exactly 1, which multiplies
    // nothing, so that even denormals survive flush-to-zero.
    for (const auto& output : { run (1.0f), runGainOfOne() })
        for (size_t i = 0; i < output.size(); ++i)
        {
            const auto in = samples[i % samples.size()];
            const auto expected = std::isfinite (in) ? in : 0.0f;
            EXPECT_TRUE (sameBits (output[i], expected)) << "sample " << i << ": " << in << " gave " << output[i];
        }
}

TEST (NonFiniteSamples, GainIsAPlainProductUnlessItLeavesTheFloatRange)
{
    for (const float gain : { 10.0f, 0.1f, 0.5011872f })
    {
        const auto output = run (gain);

        for (size_t i = 0; i < output.size(); ++i)
        {
            const auto in = samples[i % samples.size()];

            // The plain product as JUCE's vector multiply forms it, flush-to-zero included.
            auto product = in;
            {
                const juce::ScopedNoDenormals noDenormals;
                juce::FloatVectorOperations::multiply (&product, gain, 1);
            }

            const auto expected = std::isfinite (product) ? product : 0.0f;
            EXPECT_TRUE (sameBits (output[i], expected)) << "gain " << gain << ", sample " << i << ": " << in << " gave " << output[i];
        }
    }
}
