#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ParameterLayout.h"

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

    /** Remembers the editor's tooltip switch across editor instances; message thread only. */
    bool tooltipsEnabled = false;

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QenCorvantaAudioProcessor)
};
