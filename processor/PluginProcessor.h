#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ParameterLayout.h"
#include "PresetSlots.h"
#include "Settings.h"

/** The plug-in as the host sees it: parameters, buses and the host-facing answers. */
class QenCorvantaAudioProcessor : public juce::AudioProcessor
    , public juce::Timer
    , private juce::AudioProcessorValueTreeState::Listener
{
public:
    QenCorvantaAudioProcessor();
    ~QenCorvantaAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorParameter* getBypassParameter() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void timerCallback() override;

    //==============================================================================
    /** The editor's A/B switch: names the other slot as active and asks the audio thread to
        swap the parameters at its next block. */
    void requestSlotSwitch();

    /** The editor's copy: the live parameters and the active name go into the inactive slot. */
    void copyActiveSlotToInactive();

    //==============================================================================
    Settings settings;

    std::atomic<float>* rawBypass = nullptr;
    std::atomic<float>* rawFreq = nullptr;
    std::atomic<float>* rawWidth = nullptr;
    std::atomic<float>* rawMode = nullptr;
    std::atomic<float>* rawGain = nullptr;
    std::atomic<float>* rawSlope = nullptr;
    std::atomic<float>* rawHarmDrive = nullptr;
    std::atomic<float>* rawInput = nullptr;
    std::atomic<float>* rawOutput = nullptr;
    std::atomic<float>* rawMonSource = nullptr;
    std::atomic<float>* rawMonMs = nullptr;
    std::atomic<float>* rawMonFocus = nullptr;

    juce::AudioProcessorValueTreeState valueTreeState;

    /** Stored trees and names of slot A (0) and B (1). */
    PresetSlots presetSlots;

    /** The slot the editor shows as active. */
    std::atomic<int> activePresetSlot { 0 };

    std::atomic<bool> abSwitchRequested { false };
    std::atomic<bool> presetJustLoaded { false };
    std::atomic<bool> coefficientsDirty { false };

    /** Remembers the editor's tooltip switch across editor instances; message thread only. */
    bool tooltipsEnabled = false;

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The A/B switch as the audio thread performs it at the start of a block. */
    void performSlotSwitch();

    /** A copy of a tree from outside holding only the parameters it sets validly. */
    juce::ValueTree sanitisedParameterTree (const juce::XmlElement& xml) const;

    /** The slot whose settings the live parameters are. It differs from activePresetSlot
        only while a switch waits for the audio thread. */
    std::atomic<int> liveSlot { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QenCorvantaAudioProcessor)
};
