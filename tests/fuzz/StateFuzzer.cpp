// libFuzzer target: any bytes a host hands setStateInformation must leave a processor that
// saves a readable state and never lets a non-finite value reach a parameter or the audio.
#include "processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

namespace
{
struct Fixture
{
    Fixture()
    {
        processor.setRateAndBufferSizeDetails (48000.0, 64);
        processor.prepareToPlay (48000.0, 64);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    QenCorvantaAudioProcessor processor;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& processor = fixture().processor;
    processor.setStateInformation (data, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()));

    for (const auto* id : ParameterIDs::all)
        if (! std::isfinite (processor.valueTreeState.getRawParameterValue (id)->load()))
            __builtin_trap();

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    if (juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize()) == nullptr)
        __builtin_trap();

    juce::AudioBuffer<float> buffer (2, 64);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            buffer.setSample (ch, i, std::sin ((float) (i + ch) * 0.1f));

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                __builtin_trap();

    return 0;
}
