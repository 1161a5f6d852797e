// Prints ns per stereo frame for the processor next to a plain copy of the same buffer
// (the memory floor). Run: build/release/bench/CorvantaBench
#include <benchmark/benchmark.h>

#include "FrameReporter.h"
#include "processor/PluginProcessor.h"

namespace
{
// Seed 1 gives every benchmark the same noise, each sample in [-0.5, 0.5).
void fillWithNoise (juce::AudioBuffer<float>& buffer)
{
    juce::Random random (1);

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, random.nextFloat() - 0.5f);
}

void reportPerFrame (benchmark::State& state, int blockSize)
{
    // FrameReporter divides the mean time per iteration by this counter to get ns per stereo
    // frame; for example 5 µs over 512 frames gives about 9.8 ns.
    state.counters["frames"] = blockSize;
}

// FrameReporter treats a name starting with "bufferCopy" as the copy floor for its rate and block
// size, so these arguments must match processBlock's first two.
void bufferCopy (benchmark::State& state)
{
    const auto blockSize = (int) state.range (1);
    juce::AudioBuffer<float> source (2, blockSize), destination (2, blockSize);
    fillWithNoise (source);

    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            destination.copyFrom (ch, 0, source, ch, 0, blockSize);

        // Without these two calls the copies could be dropped as dead stores.
        benchmark::DoNotOptimize (destination.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    reportPerFrame (state, blockSize);
}

// Values are in the parameters' own ranges and are converted to 0..1 only when applied.
struct Configuration
{
    const char* name;
    std::vector<std::pair<const char*, float>> settings;
};

const std::vector<Configuration>& configurations()
{
    static const std::vector<Configuration> list {
        { "Classic", { { "widthParam", 30.0f } } },
        { "Flat", { { "modeParam", 1.0f }, { "widthParam", 30.0f } } },
        { "Classic+harmonics", { { "widthParam", 30.0f }, { "harmDriveParam", 60.0f } } },
        { "Flat+harmonics+Solo", { { "modeParam", 1.0f }, { "widthParam", 30.0f }, { "harmDriveParam", 60.0f }, { "monFocusParam", 1.0f } } },
        { "bypassed", { { "bypassParam", 1.0f } } },
    };
    return list;
}

void processBlock (benchmark::State& state)
{
    // The third argument indexes configurations(), and processorArguments only passes indices
    // inside it.
    const auto& configuration = configurations()[(size_t) state.range (2)];
    const auto sampleRate = (double) state.range (0);
    const auto blockSize = (int) state.range (1);
    state.SetLabel (configuration.name);

    QenCorvantaAudioProcessor processor;

    for (const auto& [id, value] : configuration.settings)
    {
        // Each id must name a parameter of the value tree state, because the pointer is used
        // without a check.
        auto* param = processor.valueTreeState.getParameter (id);
        param->setValueNotifyingHost (param->convertTo0to1 (value));
    }

    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
    juce::MidiBuffer midi;
    fillWithNoise (source);

    // Past the ramps and the bypass fade before timing.
    for (int i = 0; i < (int) sampleRate / blockSize; ++i)
    {
        buffer.makeCopyOf (source, true);
        // The warm-up runs (int) sampleRate / blockSize blocks, about one second: 93 blocks at
        // 48000/512 and 689 at 44100/64.
        processor.processBlock (buffer, midi);
    }

    // Each iteration refreshes the input with one copy, so the figure includes the copy floor.
    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, source, ch, 0, blockSize);

        // The block is processed in place, so the buffer is refilled from source before every
        // call.
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportPerFrame (state, blockSize);
}

// Each configuration gets both rate and block-size pairs, which gives ten processBlock runs with
// bufferCopy floors to match.
void processorArguments (benchmark::internal::Benchmark* benchmark)
{
    for (int configuration = 0; configuration < (int) configurations().size(); ++configuration)
    {
        benchmark->Args ({ 48000, 512, configuration });
        benchmark->Args ({ 44100, 64, configuration });
    }
}
} // namespace

BENCHMARK (bufferCopy)->Args ({ 48000, 512 })->Args ({ 44100, 64 });
BENCHMARK (processBlock)->Apply (processorArguments);

int main (int argc, char** argv)
{
    // JUCE is initialised before any processor is built and stays so until the benchmarks end.
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    // This reporter prints the usual console output and, at the end, the ns-per-frame table with
    // each run's ratio to the copy floor.
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
