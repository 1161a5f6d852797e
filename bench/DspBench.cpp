// The signal-processing blocks on their own, ns per stereo frame (see ProcessorBench.cpp for main).
#include <benchmark/benchmark.h>

#include "dsp/BassStereoHarmonics.h"

namespace
{
void harmonicsGenerator (benchmark::State& state)
{
    const auto sampleRate = (double) state.range (0);
    const auto blockSize = (int) state.range (1);

    // The generator holds an atomic, so it lives on the heap rather than being copied around.
    auto harmonics = std::make_unique<BassStereoHarmonics>();
    harmonics->prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    harmonics->updateParameters (50.0f, 1, (long) sampleRate, 300.0f);

    juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
    juce::Random random (1);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            source.setSample (ch, i, random.nextFloat() - 0.5f);

    const juce::ScopedNoDenormals noDenormals;

    // Each iteration refreshes the input with one copy, so the figure includes the copy floor.
    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, source, ch, 0, blockSize);

        juce::dsp::AudioBlock<float> block (buffer);
        harmonics->process (block);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["frames"] = blockSize;
}
} // namespace

BENCHMARK (harmonicsGenerator)->Args ({ 48000, 512 });
