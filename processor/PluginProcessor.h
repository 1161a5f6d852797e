#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "CorrelationBalanceFeed.h"
#include "ParameterLayout.h"
#include "PlatformServices.h"
#include "PresetSlots.h"
#include "Settings.h"

#include "dsp/BassStereoHarmonics.h"
#include "dsp/BypassHelper.h"
#include "dsp/vk_Constants.h"
#include "dsp/vk_LowShelfToCutCorvantaFree.h"
#include "dsp/vk_LowpassWithSlopes.h"
#include "dsp/vk_MakeUpShelf.h"
#include "dsp/vk_MidSideBuffer.h"
#include "dsp/vk_Panner2.h"
#include "dsp/vk_TwoChannelMixer.h"

/** The plug-in as the host sees it: its parameters, the processing chain with monitoring,
    gains, bypass and the meter feed, the A/B slots, the host state block and the settings. */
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
    using AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void setNonRealtime (bool isNonRealtime) noexcept override;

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

    /** The editor's copy: the live parameters and the active name go into the inactive slot.
        A switch still waiting for the audio thread is carried out first, so the copy takes the
        settings that belong to the active slot's name. */
    void copyActiveSlotToInactive();

    /** Carries out a pending A/B switch on the message thread, unless the audio thread is
        carrying it out at this moment, in which case it waits for it to finish. Whatever the
        editor does next to the live parameters then belongs to the slot it shows. */
    void servePendingSlotSwitch();

    /** When Harmonics is turned off: the audio thread resets the generator and mutes its wet
        path at its next block. */
    void requestHarmonicsReset() noexcept { harmonicsResetRequested = true; }

    /** True from a reset request until the audio thread has carried it out. */
    bool isHarmonicsResetPending() const noexcept { return harmonicsResetRequested.load(); }

    /** The processing proper, run by the block operations on pieces of at most the prepared size. */
    void processBlockMain (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    /** Turns the processed block into what the user chose to hear. */
    void outputMonitoring (juce::AudioBuffer<float>& buffer);

    /** A parameter tree from outside (a host state or a preset file) reduced to the parameters
        it sets validly, with finite values clamped into their ranges. */
    juce::ValueTree sanitisedParameterTree (const juce::XmlElement& xml) const;

    //==============================================================================
    Settings settings;

    /** Network, browser, documents, dialogs, menus, clock and randomness, replaceable in tests. */
    PlatformServices services;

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

    float latency = 0.0f;
    juce::int64 lastSampleRate = 0;

    /** The balance meter's value and the filters behind it. */
    CorrelationBalanceFeed meterFeed;

    /** The corner of the editor's meter marker smoothing; not used by the audio code. */
    float meterSmoothingHz = 0.8f;

    juce::int32 processingMode = 0;
    BassStereoHarmonics harmonics;

    /** Linear input and output gains, written by parameter changes on any thread. */
    std::atomic<double> inputGain { 1.0 }, outputGain { 1.0 };

    vk::LowpassWithSlopes classicLowpassL, classicLowpassR;
    vk::Panner2<double> lowPannerL, lowPannerR;
    juce::AudioBuffer<float> classicLowBand; ///< the low bands of a Classic block, sized in prepare
    vk::MidSideBuffer midSideBuffer;
    vk::LowShelfSection makeUpShelf;
    vk::TwoChannelMixer<float> monitorMixer { 0 };
    LowpassForLinPhaseCrossover soloLowpassFlat;
    vk::LowpassWithSlopes soloLowpassClassic;
    juce::int32 soloFilterMode = 0;
    vk::LowShelfToCutCorvantaFree sideShelf;
    juce::int32 currentSlope = 0;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> widthSmoother, gainSmoother;
    BypassHelper bypassHelper;

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The A/B switch as the audio thread performs it at the start of a block. False, changing
        nothing, when the slots were busy. */
    bool performSlotSwitch();

    /** Held by whichever thread is carrying out a switch. */
    std::atomic<bool> slotSwitchBusy { false };

    void processInPieces (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool feedMeter);

    /** The block operations' shared road, for one piece of at most the prepared size. */
    void processPiece (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool feedMeter);

    /** Zeroes the states of every filter that holds a NaN or an infinity. */
    void resetNonFiniteStates();

    void refreshCoefficients();
    void processFlat (juce::AudioBuffer<float>& buffer);
    void processClassic (juce::AudioBuffer<float>& buffer);

    /** Sets the monitor mixer's gains to the current source at once, without a fade. */
    void startMonitorMixerAtCurrentSource();

    /** Places the Classic low-band panners at the current width at once, without a ramp. */
    void startPannersAtCurrentWidth();

    juce::AudioProcessorParameter* bypassParameter = nullptr;

    /** The settings a filter's coefficients were last worked out for (value: Width or Gain where
        they depend on it). The same settings give the same coefficients, so they are worked out
        again only on a change. */
    struct CoefficientKey
    {
        float value;
        juce::int32 slope;
        long rate;
        float freq;

        bool operator== (const CoefficientKey& other) const noexcept
        {
            return value == other.value && slope == other.slope && rate == other.rate && freq == other.freq;
        }
    };

    static constexpr CoefficientKey noCoefficients { 0.0f, -1, 0, -1.0f };
    CoefficientKey classicLowpassKey = noCoefficients, sideShelfKey = noCoefficients, makeUpShelfKey = noCoefficients;

    /** Set by prepareToPlay; 0 until a valid preparation, in which case blocks pass unchanged. */
    double preparedSampleRate = 0.0;
    int preparedBlockSize = 0;

    std::atomic<bool> harmonicsResetRequested { false };

    /** The slot whose settings the live parameters are. It differs from activePresetSlot
        only while a switch waits for the audio thread. */
    std::atomic<int> liveSlot { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QenCorvantaAudioProcessor)
};
