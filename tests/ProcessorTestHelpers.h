#pragma once

#include "processor/PluginProcessor.h"

/** Shared helpers for tests that drive the processor through its own interface. */
namespace ProcessorTestHelpers
{
/** Sets a parameter in its own units, as a host or an attached control would. */
inline void setParameter (QenCorvantaAudioProcessor& processor, const char* id, float value)
{
    auto* param = processor.valueTreeState.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

inline float getParameter (const QenCorvantaAudioProcessor& processor, const char* id)
{
    return processor.valueTreeState.getRawParameterValue (id)->load();
}

inline juce::MemoryBlock saveState (QenCorvantaAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline void prepare (QenCorvantaAudioProcessor& processor, double sampleRate = 48000.0, int blockSize = 512)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

/** Runs one block of silence, in which a requested A/B switch is carried out. */
inline void runBlock (QenCorvantaAudioProcessor& processor, int numSamples = 64)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}
} // namespace ProcessorTestHelpers
