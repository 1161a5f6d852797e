// ns per stereo frame for the processor's two passes against non-finite samples, alone: the input
// pass that turns them into silence (at a gain of 1 it only cleans, at any other gain it is the
// input gain as well) and the check of the output that tells when the filter states need looking
// at. They run in place with flush-to-zero on, as in the processor; neither loop branches on the
// data, so refreshing the block each iteration would add only the copy.
#include <benchmark/benchmark.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include "dsp/NonFinite.h"

namespace
{
enum Pass
{
    clean,
    gainAndClean,
    check
};

void nonFinitePasses (benchmark::State& state)
{
    const auto blockSize = (int) state.range (1);
    const auto pass = (Pass) state.range (2);
    const auto gain = pass == gainAndClean ? 1.5f : 1.0f;
    state.SetLabel (pass == clean ? "input: clean" : pass == gainAndClean ? "input: gain + clean"
                                                                          : "output: check");

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (4);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (ch, i, random.nextFloat() - 0.5f);

    buffer.setSample (0, blockSize / 2, std::numeric_limits<float>::quiet_NaN());
    const juce::ScopedNoDenormals noDenormals;

    for (auto _ : state)
    {
        if (pass == check)
        {
            const auto finite = vk::allFinite (buffer.getReadPointer (0), blockSize) && vk::allFinite (buffer.getReadPointer (1), blockSize);
            benchmark::DoNotOptimize (finite);
        }
        else
        {
            for (int ch = 0; ch < 2; ++ch)
                vk::applyGainZeroingNonFinite (buffer.getWritePointer (ch), blockSize, gain);
        }

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    state.counters["frames"] = blockSize;
}

void passArguments (benchmark::internal::Benchmark* benchmark)
{
    for (const auto pass : { clean, gainAndClean, check })
    {
        benchmark->Args ({ 48000, 512, pass });
        benchmark->Args ({ 44100, 64, pass });
    }
}
} // namespace

BENCHMARK (nonFinitePasses)->Apply (passArguments);
