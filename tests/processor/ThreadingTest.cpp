// Parameter changes, state saves and editor reads on other threads while the audio thread
// processes. Run under ThreadSanitizer by the test command; in the other builds it checks
// that the output stays finite.
#include <gtest/gtest.h>

#include "ProcessorTestHelpers.h"

#include <thread>

using namespace ProcessorTestHelpers;

TEST (Threads, ParameterChangesWhileProcessing)
{
    QenCorvantaAudioProcessor processor;
    prepare (processor, 48000.0, 256);

    std::atomic<bool> stop { false };
    std::atomic<bool> nonFinite { false };

    std::thread audio ([&]
        {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        juce::Random random (11);

        while (! stop.load())
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample (ch, i, random.nextFloat() - 0.5f);

            processor.processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        nonFinite = true;
        } });

    std::thread automation ([&]
        {
        juce::Random random (12);

        for (int i = 0; i < 3000; ++i)
        {
            auto* param = processor.getParameters()[random.nextInt (12)];
            param->setValueNotifyingHost (random.nextFloat());
        } });

    // The editor's side: names, meter, harmonics level, slot switches and copies, host saves.
    for (int i = 0; i < 300; ++i)
    {
        juce::ignoreUnused (processor.presetSlots.getName (processor.activePresetSlot.load()));
        juce::ignoreUnused (processor.meterFeed.correlationBalanceValue.load());
        juce::ignoreUnused (processor.harmonics.harmonicsLevel.load());

        if (i % 50 == 0)
            processor.requestSlotSwitch();

        // A copy right behind a switch serves the switch itself, racing the audio thread for it.
        if (i % 50 == 1)
            processor.copyActiveSlotToInactive();

        if (i % 70 == 0)
            processor.requestHarmonicsReset();

        juce::ignoreUnused (saveState (processor));
    }

    automation.join();
    stop = true;
    audio.join();

    EXPECT_FALSE (nonFinite.load());
}
