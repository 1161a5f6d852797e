/*
 * Runs the first-order stage over audio blocks with one float integrator per channel, and computes
 * its coefficient from a cutoff. Channels go through runPair two at a time, so that two
 * independent recursions share a loop, and an odd last channel runs alone. A lambda chosen once
 * per block turns each integrator output into the low-pass, high-pass or all-pass sample.
 */
#include "vk_OnePoleFilter.h"

#include "vk_CornerLimit.h"

namespace vk
{
namespace
{
    // Advances the integrator, then hands the input and the low-pass value to the output lambda,
    // which forms the selected response in double.
    template <typename Output>
    float step (float x, float& s, double coefficient, Output output) noexcept
    {
        const auto y = OnePoleFilter::advanceChannel (s, coefficient, x);
        return output ((double) x, y);
    }

    template <typename Output>
    void runChannel (float* data, size_t numSamples, float& state, double coefficient, Output output) noexcept
    {
        // The state lives in a local for the loop and is stored back once at the end.
        auto s = state;

        for (size_t i = 0; i < numSamples; ++i)
            data[i] = step (data[i], s, coefficient, output);

        state = s;
    }

    /** Two channels in one pass: the same output as one after the other, with the two
        recursions overlapped. */
    template <typename Output>
    void runPair (float* first, float* second, size_t numSamples, float& firstState, float& secondState, double coefficient, Output output) noexcept
    {
        auto a = firstState;
        auto b = secondState;

        for (size_t i = 0; i < numSamples; ++i)
        {
            first[i] = step (first[i], a, coefficient, output);
            second[i] = step (second[i], b, coefficient, output);
        }

        firstState = a;
        secondState = b;
    }

    template <typename Output>
    void runChannels (const juce::dsp::AudioBlock<float>& block, std::vector<float>& states, size_t numChannels, double coefficient, Output output) noexcept
    {
        const auto numSamples = block.getNumSamples();
        size_t ch = 0;

        // Three channels, for example, run as the pair 0 and 1, then channel 2 alone.
        for (; ch + 1 < numChannels; ch += 2)
            runPair (block.getChannelPointer (ch), block.getChannelPointer (ch + 1), numSamples, states[ch], states[ch + 1], coefficient, output);

        if (ch < numChannels)
            runChannel (block.getChannelPointer (ch), numSamples, states[ch], coefficient, output);
    }
} // namespace

void OnePoleFilter::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    jassert (block.getNumChannels() <= channelStates.size());

    // Only channels that have a state entry are processed; the rest pass through unchanged.
    const auto numChannels = std::min (block.getNumChannels(), channelStates.size());

    if (filterType == highpass)
        runChannels (block, channelStates, numChannels, coefficient, [] (double x, double y)
            { return (float) (x - y); });
    else if (filterType == allpass)
        runChannels (block, channelStates, numChannels, coefficient, [] (double x, double y)
            { return (float) (2.0 * y - x); });
    else
        runChannels (block, channelStates, numChannels, coefficient, [] (double, double y)
            { return (float) y; });
}

double onePoleCoefficient (double cutoffHz, double sampleRate) noexcept
{
    // A cutoff of a quarter of the sample rate, if limitCorner leaves it as it is, gives t = 1 and
    // G = 0.5.
    const auto t = std::tan (limitCorner (cutoffHz, sampleRate) * 3.141592653589793 / sampleRate);
    return t / (1.0 + t);
}
} // namespace vk
