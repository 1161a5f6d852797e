#include "vk_OnePoleFilter.h"

#include "vk_CornerLimit.h"

namespace vk
{
namespace
{
    // The difference is taken in single precision against the float state, the rest in double.
    template <typename Output>
    void runChannel (float* data, size_t numSamples, float& state, double coefficient, Output output) noexcept
    {
        auto s = state;

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto x = data[i];
            const auto v = (double) (x - s) * coefficient;
            const auto y = (double) s + v;
            s = (float) (v + y);
            data[i] = output ((double) x, y);
        }

        state = s;
    }
} // namespace

void OnePoleFilter::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    jassert (block.getNumChannels() <= channelStates.size());

    const auto numChannels = std::min (block.getNumChannels(), channelStates.size());
    const auto numSamples = block.getNumSamples();

    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        auto* data = block.getChannelPointer (ch);
        auto& state = channelStates[ch];

        if (filterType == highpass)
            runChannel (data, numSamples, state, coefficient, [] (double x, double y)
                { return (float) (x - y); });
        else if (filterType == allpass)
            runChannel (data, numSamples, state, coefficient, [] (double x, double y)
                { return (float) (2.0 * y - x); });
        else
            runChannel (data, numSamples, state, coefficient, [] (double, double y)
                { return (float) y; });
    }
}

double onePoleCoefficient (double cutoffHz, double sampleRate) noexcept
{
    const auto t = std::tan (limitCorner (cutoffHz, sampleRate) * 3.141592653589793 / sampleRate);
    return t / (1.0 + t);
}
} // namespace vk
