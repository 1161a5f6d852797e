// ns per stereo frame for the signal-processing blocks on their own: the filter pieces of the
// Classic and Flat chains, run sample by sample as the chains run them, and the harmonics generator
// (48 kHz, 512-sample blocks, 300 Hz crossover, 12 dB/Oct).
#include <benchmark/benchmark.h>

#include "dsp/BassStereoHarmonics.h"
#include "dsp/vk_LowShelfToCutCorvantaFree.h"
#include "dsp/vk_LowpassWithSlopes.h"
#include "dsp/vk_MakeUpShelf.h"
#include "dsp/vk_Panner2.h"

namespace
{
juce::AudioBuffer<float> noiseBlock (int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    juce::Random random (2);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, random.nextFloat() - 0.5f);

    return buffer;
}

// Two low-passes split the low bands, two panners re-place them at -w and +w (Width 60 %).
void classicWidthStage (benchmark::State& state)
{
    const auto sampleRate = (long) state.range (0);
    const auto blockSize = (int) state.range (1);
    vk::LowpassWithSlopes lowpassL, lowpassR;
    vk::Panner2<double> pannerA, pannerB;

    for (auto* panner : { &pannerA, &pannerB })
    {
        panner->prepare ((double) sampleRate);
        panner->panRule = vk::Panner2<double>::ruleSine3dB;
        panner->normalise = false;
        panner->update();
    }

    const auto source = noiseBlock (blockSize);
    auto buffer = source;

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        lowpassL.updateParameters (vk::LowpassWithSlopes::slope12dB, sampleRate, 300.0f);
        lowpassR.updateParameters (vk::LowpassWithSlopes::slope12dB, sampleRate, 300.0f);
        auto* left = buffer.getWritePointer (0);
        auto* right = buffer.getWritePointer (1);

        for (int i = 0; i < blockSize; ++i)
        {
            const auto lowL = lowpassL.processSample (left[i]);
            const auto lowR = lowpassR.processSample (right[i]);
            pannerA.setPan (-0.6);
            const auto aL = pannerA.leftGain.getNextValue();
            const auto aR = pannerA.rightGain.getNextValue();
            pannerB.setPan (0.6);
            const auto bL = pannerB.leftGain.getNextValue();
            const auto bR = pannerB.rightGain.getNextValue();
            left[i] = (float) (((double) left[i] - lowL) + (aL * lowL + bL * lowR));
            right[i] = (float) (((double) right[i] - lowR) + (aR * lowL + bR * lowR));
        }

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["frames"] = blockSize;
}

// The side filter on the side channel and the make-up shelf on both channels (Width 40 %, +3 dB),
// coefficients refreshed once per block.
void flatFilters (benchmark::State& state)
{
    const auto sampleRate = (long) state.range (0);
    const auto blockSize = (int) state.range (1);
    vk::LowShelfToCutCorvantaFree sideShelf;
    vk::LowShelfSection makeUpShelf;
    vk::prepareMakeUpShelf (makeUpShelf, 2);

    const auto source = noiseBlock (blockSize);
    auto buffer = source;

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        sideShelf.updateParameters (40.0f, 1, sampleRate, 300.0f);
        vk::updateMakeUpShelf (makeUpShelf, 3.0f, 1, sampleRate, 300.0f);
        auto* left = buffer.getWritePointer (0);
        auto* right = buffer.getWritePointer (1);

        for (int i = 0; i < blockSize; ++i)
        {
            right[i] = sideShelf.processSample (right[i]);
            left[i] = vk::lowShelfStep (makeUpShelf, left[i], makeUpShelf.channelIc1eq[0], makeUpShelf.channelIc2eq[0]);
            right[i] = vk::lowShelfStep (makeUpShelf, right[i], makeUpShelf.channelIc1eq[1], makeUpShelf.channelIc2eq[1]);
        }

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["frames"] = blockSize;
}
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

BENCHMARK (classicWidthStage)->Args ({ 48000, 512 });
BENCHMARK (flatFilters)->Args ({ 48000, 512 });
BENCHMARK (harmonicsGenerator)->Args ({ 48000, 512 });
