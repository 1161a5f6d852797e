/*
 * Runs the stereo low-band chain and owns the plug-in's state. Each block is cut into pieces no
 * longer than the prepared size. Each piece passes input gain, the Classic or Flat chain,
 * monitoring, the meter and output gain. Parameter changes only set flags and atomics, which the
 * audio thread reads at its next block. Two preset slots, A and B, are swapped either on the audio
 * thread or through servePendingSlotSwitch, and slotSwitchBusy keeps the two apart. A timer clears
 * presetJustLoaded, so that the parameter changes a load causes do not mark the slot modified.
 */
#include "PluginProcessor.h"

#include "SafeXml.h"
#include "editor/PluginEditor.h"
#include "Version.h"

#include "dsp/FiniteStates.h"
#include "dsp/NonFinite.h"

#include <thread>

namespace
{
// The root tag of both the parameter tree and the saved block; setStateInformation accepts only
// this tag, in any letter case.
constexpr const char* stateType = "Corvanta";

/** 10^(dB/20) in single precision, widened; 0 at or below -100 dB. */
double decibelsToGain (float decibels)
{
    // For example, -20 dB gives 0.1, and -100 dB or lower gives exactly 0.
    return decibels > -100.0f ? (double) std::pow (10.0f, 0.05f * decibels) : 0.0;
}

int toIndex (const std::atomic<float>* raw) noexcept
{
    // Choice parameters hold their index as a float; truncation turns 2.0 into 2.
    return (int) raw->load();
}
} // namespace

QenCorvantaAudioProcessor::QenCorvantaAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , valueTreeState (*this, nullptr, stateType, createParameterLayout())
{
    namespace ID = ParameterIDs;

    // Plug-in wrappers ask for the bypass parameter at every block: it is looked up once.
    bypassParameter = valueTreeState.getParameter (ID::bypass);
    // These are pointers to the parameters' live atomic values, which the audio thread reads at
    // each block.
    rawBypass = valueTreeState.getRawParameterValue (ID::bypass);
    rawFreq = valueTreeState.getRawParameterValue (ID::freq);
    rawWidth = valueTreeState.getRawParameterValue (ID::width);
    rawMode = valueTreeState.getRawParameterValue (ID::mode);
    rawGain = valueTreeState.getRawParameterValue (ID::gain);
    rawSlope = valueTreeState.getRawParameterValue (ID::slope);
    rawHarmDrive = valueTreeState.getRawParameterValue (ID::harmDrive);
    rawInput = valueTreeState.getRawParameterValue (ID::input);
    rawOutput = valueTreeState.getRawParameterValue (ID::output);
    rawMonSource = valueTreeState.getRawParameterValue (ID::monSource);
    rawMonMs = valueTreeState.getRawParameterValue (ID::monMs);
    rawMonFocus = valueTreeState.getRawParameterValue (ID::monFocus);

    // Every parameter change reaches parameterChanged, which flags a coefficient refresh and
    // tracks whether the active slot was modified.
    for (auto* id : { ID::bypass, ID::freq, ID::width, ID::mode, ID::gain, ID::slope, ID::harmDrive,
             ID::input, ID::output, ID::monSource, ID::monMs, ID::monFocus })
        valueTreeState.addParameterListener (id, this);

    settings.load();
}

QenCorvantaAudioProcessor::~QenCorvantaAudioProcessor()
{
    // Stops a pending presetJustLoaded timer before the members go.
    stopTimer();
}

//==============================================================================
const juce::String QenCorvantaAudioProcessor::getName() const { return "Corvanta"; }

double QenCorvantaAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool QenCorvantaAudioProcessor::acceptsMidi() const { return false; }
bool QenCorvantaAudioProcessor::producesMidi() const { return false; }
bool QenCorvantaAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorParameter* QenCorvantaAudioProcessor::getBypassParameter() const
{
    return bypassParameter;
}

// A single unnamed program; the host's program calls change nothing.
int QenCorvantaAudioProcessor::getNumPrograms() { return 1; }
int QenCorvantaAudioProcessor::getCurrentProgram() { return 0; }
void QenCorvantaAudioProcessor::setCurrentProgram (int) {}
const juce::String QenCorvantaAudioProcessor::getProgramName (int) { return {}; }
void QenCorvantaAudioProcessor::changeProgramName (int, const juce::String&) {}

bool QenCorvantaAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainIn = layouts.getMainInputChannelSet();
    const auto mainOut = layouts.getMainOutputChannelSet();

    // The output is always stereo; a mono input is accepted and copied to both channels in
    // processPiece.
    return mainOut == juce::AudioChannelSet::stereo()
           && (mainIn == juce::AudioChannelSet::mono() || mainIn == juce::AudioChannelSet::stereo());
}

//==============================================================================
void QenCorvantaAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // The negated test also rejects a NaN rate. With preparedBlockSize at 0, processInPieces
    // returns at once.
    if (! (sampleRate > 0.0) || samplesPerBlock <= 0)
    {
        // Nothing can be prepared for such a call: blocks pass unchanged until a valid one.
        preparedSampleRate = 0.0;
        preparedBlockSize = 0;
        return;
    }

    preparedSampleRate = sampleRate;
    preparedBlockSize = samplesPerBlock;
    // A whole-hertz rate for the filters and coefficient keys: 44100.5 becomes 44100.
    const auto wholeRate = (long) sampleRate;
    // At least two channels are prepared, because the chain always works on a stereo pair.
    const auto numChannels = (juce::uint32) juce::jmax (2, getTotalNumOutputChannels());
    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) samplesPerBlock, numChannels };

    // Together with lastSampleRate 0, this forces refreshCoefficients at the first block, since 0
    // never equals a valid prepared rate.
    coefficientsDirty = true;
    lastSampleRate = 0;

    // The gains are read here because parameterChanged updates them only when they change.
    inputGain = decibelsToGain (rawInput->load());
    outputGain = decibelsToGain (rawOutput->load());

    sideShelf.prepare (spec);
    sideShelf.reset();

    for (auto* lowpass : { &classicLowpassL, &classicLowpassR })
    {
        // The key set below matches these settings, so processClassic retunes at its first block
        // only if Slope or Freq differ from 6 dB/Oct and 300.
        lowpass->updateParameters (vk::LowpassWithSlopes::slope6dB, wholeRate, 300.0f);
        lowpass->reset();
    }

    classicLowpassKey = { 0.0f, vk::LowpassWithSlopes::slope6dB, wholeRate, 300.0f };

    soloLowpassFlat.prepare (spec);
    soloLowpassFlat.reset();
    soloLowpassClassic.prepare (spec);
    soloLowpassClassic.reset();

    vk::prepareMakeUpShelf (makeUpShelf, numChannels);

    midSideBuffer.prepare (spec);
    // Scratch space for the Classic low bands; a piece never exceeds samplesPerBlock, so this size
    // is enough.
    classicLowBand.setSize (2, samplesPerBlock);

    for (auto* panner : { &lowPannerL, &lowPannerR })
    {
        panner->prepare (sampleRate);
        panner->panRule = vk::Panner2<double>::ruleSine3dB;
        panner->normalise = false;
        panner->update();
    }

    // The panners jump to the current Width, so playback does not begin with a pan ramp.
    startPannersAtCurrentWidth();

    harmonics.prepare (spec);

    // The chain reports no latency, and both latency delays start at zero.
    latency = 0.0f;
    setLatencySamples (0);

    bypassHelper.prepare (spec, getTotalNumInputChannels());

    // The meter's crossover starts at the current Freq; later changes arrive through retune.
    meterFeed.prepare (sampleRate, (int) numChannels, rawFreq->load());

    monitorMixer.prepare (spec);
    monitorMixer.dryDelay.setDelay (0.0f);
    startMonitorMixerAtCurrentSource();

    // Width and Gain get 12 ms ramps that start already settled at the current values.
    widthSmoother.reset (sampleRate, 0.012);
    widthSmoother.setCurrentAndTargetValue (rawWidth->load());
    gainSmoother.reset (sampleRate, 0.012);
    gainSmoother.setCurrentAndTargetValue (rawGain->load());
}

void QenCorvantaAudioProcessor::startPannersAtCurrentWidth()
{
    // Width 0 to 100 maps to mirrored pans: 100 gives -1 for the left band and +1 for the right,
    // and 0 centres both.
    const auto width = (double) rawWidth->load();
    lowPannerL.setPan (juce::jlimit (-1.0, 1.0, -width * 0.01));
    lowPannerR.setPan (juce::jlimit (-1.0, 1.0, width * 0.01));

    for (auto* panner : { &lowPannerL, &lowPannerR })
    {
        // This ends any ramp that setPan started, so the gains hold their targets from the first
        // sample.
        panner->leftGain.setCurrentAndTargetValue (panner->leftGain.getTargetValue());
        panner->rightGain.setCurrentAndTargetValue (panner->rightGain.getTargetValue());
    }
}

void QenCorvantaAudioProcessor::startMonitorMixerAtCurrentSource()
{
    auto& dry = monitorMixer.dryGain;
    auto& wet = monitorMixer.wetGain;

    // Delta (index 2) needs dry and wet both at 1, the same values outputMonitoring sets before it
    // subtracts the dry signal.
    if (toIndex (rawMonSource) == 2)
    {
        dry.setCurrentAndTargetValue (1.0f);
        wet.setCurrentAndTargetValue (1.0f);
        return;
    }

    // Pre (1) takes the dry path only and Post (0) the wet path only; both gains jump straight to
    // their targets.
    monitorMixer.wetProportion = toIndex (rawMonSource) == 1 ? 0.0f : 1.0f;
    monitorMixer.update();
    dry.setCurrentAndTargetValue (dry.getTargetValue());
    wet.setCurrentAndTargetValue (wet.getTargetValue());
}

void QenCorvantaAudioProcessor::releaseResources() {}

void QenCorvantaAudioProcessor::setNonRealtime (bool isNonRealtime) noexcept
{
    // An unchanged mode returns early, so the delays are cleared only on a real change.
    if (isNonRealtime == this->isNonRealtime())
        return;

    AudioProcessor::setNonRealtime (isNonRealtime);
    // A change of mode sets the reported latency and both latency delays to zero.
    latency = 0.0f;
    setLatencySamples (0);
    monitorMixer.dryDelay.setDelay (0.0f);
    bypassHelper.latencyDelay.setDelay (0.0f);
}

//==============================================================================
void QenCorvantaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    processInPieces (buffer, midi, true);
}

void QenCorvantaAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // The host's bypass call runs the same path but never feeds the meter; whether the audio is
    // bypassed follows the bypass parameter.
    processInPieces (buffer, midi, false);
}

void QenCorvantaAudioProcessor::processInPieces (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool feedMeter)
{
    // Flush-to-zero for everything recursive on this thread, the meter and the Solo filter included.
    const juce::ScopedNoDenormals noDenormals;

    // If the processor is unprepared or has fewer than two channels, the block passes untouched.
    if (preparedBlockSize <= 0 || buffer.getNumChannels() < 2)
        return;

    // Hosts may send more samples than they prepared for. A block of no samples still runs
    // once, for a pending switch or refresh.
    const auto numSamples = buffer.getNumSamples();
    int start = 0;

    // A do-while, so a zero-length block still runs one empty piece; 1000 samples at a prepared
    // size of 512 give pieces of 512 and 488.
    do
    {
        const auto length = juce::jmin (preparedBlockSize, numSamples - start);
        // A view onto the host's first two channels, offset by start, so the piece writes straight
        // into the host buffer.
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, start, length);
        processPiece (piece, midi, feedMeter);
        start += length;
    } while (start < numSamples);
}

void QenCorvantaAudioProcessor::processPiece (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool feedMeter)
{
    const auto numSamples = buffer.getNumSamples();

    // A mono input arrives in channel 0 only; copying it into channel 1 gives both sides the same
    // signal.
    if (getMainBusNumInputChannels() < getMainBusNumOutputChannels() && numSamples > 0)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    // When the helper reports full bypass, the piece skips all processing and output gain.
    if (bypassHelper.checkIfFullyBypassed (rawBypass->load() != 0.0f, buffer))
        return;

    // A NaN or infinite sample, or one the input gain takes past the float range, is silence
    // from here on: it would otherwise stay in every recursive state. Finite samples within the
    // range come out bit for bit as a plain gain gives them.
    const auto gain = (float) inputGain.load();

    for (int ch = 0; ch < 2; ++ch)
        vk::applyGainZeroingNonFinite (buffer.getWritePointer (ch), numSamples, gain);

    // The dry signal of a bypass fade is the input before the gain.
    if (bypassHelper.transitionActive)
        for (int ch = 0; ch < bypassHelper.dryCopy.getNumChannels(); ++ch)
            vk::zeroNonFinite (bypassHelper.dryCopy.getWritePointer (ch), bypassHelper.dryCopy.getNumSamples());

    processBlockMain (buffer, midi);
    outputMonitoring (buffer);

    // With the input clean, only an overflow inside the chain can leave a filter state
    // non-finite, and a state in use shows in the output by the next block at the latest: the
    // output tells when the states need looking at.
    if (! vk::allFinite (buffer.getReadPointer (0), numSamples) || ! vk::allFinite (buffer.getReadPointer (1), numSamples))
        resetNonFiniteStates();

    if (feedMeter)
    {
        // The meter reads only the Post or Pre signal in the Stereo view; Delta or a Mid or Side
        // view shows 0.
        if (toIndex (rawMonSource) < 2 && toIndex (rawMonMs) == 0)
            meterFeed.process (buffer.getReadPointer (0), buffer.getReadPointer (1), numSamples);
        else
            meterFeed.clearValue();
    }

    // Output gain is applied after the meter, so the meter does not follow Output.
    buffer.applyGain ((float) outputGain.load());

    // The helper sees the processed piece again only while a bypass transition is active.
    if (bypassHelper.transitionActive)
        bypassHelper.postProcess (buffer);
}

void QenCorvantaAudioProcessor::processBlockMain (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    // The exchange clears the flag, so each request resets once; the mix is left fully dry until a
    // refresh brings the wet part back.
    if (harmonicsResetRequested.exchange (false))
    {
        harmonics.reset();
        harmonics.harmonicsMixer.dryGain.setCurrentAndTargetValue (1.0f);
        harmonics.harmonicsMixer.wetGain.setCurrentAndTargetValue (0.0f);
    }

    // The exchange claims slotSwitchBusy. If servePendingSlotSwitch holds it, the switch waits for
    // a later block, so the audio thread never spins.
    if (abSwitchRequested.load() && ! slotSwitchBusy.exchange (true))
    {
        performSlotSwitch();
        slotSwitchBusy = false;
    }

    // The flag is cleared before the parameters are read, so a change landing meanwhile
    // is picked up at the next block rather than lost.
    if (coefficientsDirty.exchange (false) || preparedSampleRate != (double) lastSampleRate)
        refreshCoefficients();

    // The dry signal is stored before harmonics and the chain change the buffer, for the Pre and
    // Delta monitor sources.
    monitorMixer.pushDrySamples (juce::dsp::AudioBlock<const float> (buffer));

    // At a drive of 0.001 or below the harmonics are skipped entirely, as is their update in
    // refreshCoefficients.
    if ((double) rawHarmDrive->load() > 0.001)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        harmonics.process (block);
    }

    // Mode 1 is Flat and 0 is Classic; processingMode changes only in refreshCoefficients.
    if (processingMode == 1)
        processFlat (buffer);
    else if (processingMode == 0)
        processClassic (buffer);
}

void QenCorvantaAudioProcessor::resetNonFiniteStates()
{
    // Only filters whose states are non-finite are reset, so the healthy ones keep their states.
    for (auto* lowpass : { &classicLowpassL, &classicLowpassR, &soloLowpassClassic,
             static_cast<vk::LowpassWithSlopes*> (&soloLowpassFlat) })
        if (! vk::hasFiniteStates (*lowpass))
            lowpass->reset();

    if (! vk::hasFiniteStates (sideShelf))
        sideShelf.reset();

    // Re-preparing the make-up shelf keeps its current channel count.
    if (! vk::hasFiniteStates (makeUpShelf))
        vk::prepareMakeUpShelf (makeUpShelf, makeUpShelf.channelIc1eq.size());

    if (! vk::hasFiniteStates (harmonics))
    {
        // The reset mutes the harmonics; the refresh lets them fade in again.
        harmonics.reset();
        coefficientsDirty = true;
    }
}

void QenCorvantaAudioProcessor::refreshCoefficients()
{
    const auto wholeRate = (long) preparedSampleRate;
    const auto freq = rawFreq->load();

    widthSmoother.setTargetValue (rawWidth->load());
    gainSmoother.setTargetValue (rawGain->load());

    // Mode and Slope are read once here, and the Solo filter follows the mode.
    processingMode = toIndex (rawMode);
    currentSlope = toIndex (rawSlope);
    soloFilterMode = toIndex (rawMode);

    const auto slope = static_cast<vk::LowpassWithSlopes::Slope> (currentSlope);

    // Only the Solo filter for the current mode is retuned; the other keeps its old coefficients
    // until the mode selects it.
    if (soloFilterMode != 0)
        soloLowpassFlat.updateParameters (slope, wholeRate, freq);
    else
        soloLowpassClassic.updateParameters (slope, wholeRate, freq);

    const auto amount = rawHarmDrive->load();

    // The harmonics are retuned only while active, matching the drive test in processBlockMain.
    if ((double) amount > 0.001)
        harmonics.updateParameters (amount, currentSlope, wholeRate, freq);

    // Recording the rate satisfies the rate test in processBlockMain until prepareToPlay changes
    // preparedSampleRate.
    lastSampleRate = (juce::int64) preparedSampleRate;
}

void QenCorvantaAudioProcessor::processFlat (juce::AudioBuffer<float>& buffer)
{
    juce::dsp::AudioBlock<float> block (buffer);
    // After this, left holds mid and right holds side; only the side goes through the width shelf
    // before decoding.
    midSideBuffer.lrMsTranscode (block);

    const auto numSamples = buffer.getNumSamples();
    const auto wholeRate = (long) preparedSampleRate;
    const auto freq = rawFreq->load();
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    // Both shelves get their coefficients at the first sample of every block, so a change of
    // Freq or Slope reaches them at once; afterwards only while a ramp runs. Outside a ramp,
    // coefficients that already hold the block's settings are kept.
    auto widthUsed = -999.0f;
    // -999 lies outside both parameters' ranges, so the first sample sets coefficients unless the
    // key test below matched.
    auto gainUsed = -999.0f;

    // The key compares the settled value together with the block's Slope, rate and Freq, so stored
    // coefficients are reused only for identical settings.
    if (! widthSmoother.isSmoothing() && sideShelfKey == CoefficientKey { widthSmoother.getTargetValue(), currentSlope, wholeRate, freq })
        widthUsed = widthSmoother.getTargetValue();

    if (! gainSmoother.isSmoothing() && makeUpShelfKey == CoefficientKey { gainSmoother.getTargetValue(), currentSlope, wholeRate, freq })
        gainUsed = gainSmoother.getTargetValue();

    for (int i = 0; i < numSamples; ++i)
    {
        // During a ramp, getNextValue advances once per sample; at the end widthUsed equals the
        // target and the updates stop.
        if (widthUsed != widthSmoother.getTargetValue())
        {
            widthUsed = widthSmoother.getNextValue();
            sideShelf.updateParameters (widthUsed, currentSlope, wholeRate, freq);
            sideShelfKey = { widthUsed, currentSlope, wholeRate, freq };
        }

        const auto side = sideShelf.processSample (right[i]);
        const auto mid = left[i];
        left[i] = (float) ((double) (mid + side) * vk::MINUS_3DB_TO_GAIN);
        right[i] = (float) ((double) (mid - side) * vk::MINUS_3DB_TO_GAIN);

        if (gainUsed != gainSmoother.getTargetValue())
        {
            gainUsed = gainSmoother.getNextValue();
            vk::updateMakeUpShelf (makeUpShelf, gainUsed, currentSlope, wholeRate, freq);
            makeUpShelfKey = { gainUsed, currentSlope, wholeRate, freq };
        }

        // The make-up shelf runs on both channels, each with its own states: index 0 for left, 1
        // for right.
        left[i] = vk::lowShelfStep (makeUpShelf, left[i], makeUpShelf.channelIc1eq[0], makeUpShelf.channelIc2eq[0]);
        right[i] = vk::lowShelfStep (makeUpShelf, right[i], makeUpShelf.channelIc1eq[1], makeUpShelf.channelIc2eq[1]);
    }
}

void QenCorvantaAudioProcessor::processClassic (juce::AudioBuffer<float>& buffer)
{
    const juce::ScopedNoDenormals noDenormals;

    const auto wholeRate = (long) preparedSampleRate;
    const auto freq = rawFreq->load();
    const auto slope = static_cast<vk::LowpassWithSlopes::Slope> (toIndex (rawSlope));

    // The filters are retuned only when Slope, rate or Freq changed since they were last set; the
    // first field stays 0 in this key.
    if (const CoefficientKey key { 0.0f, slope, wholeRate, freq }; ! (key == classicLowpassKey))
    {
        classicLowpassL.updateParameters (slope, wholeRate, freq);
        classicLowpassR.updateParameters (slope, wholeRate, freq);
        classicLowpassKey = key;
    }

    const auto width = (double) rawWidth->load();
    // For example, Width 50 gives pans of -0.5 for the left low band and +0.5 for the right.
    const auto panLeft = juce::jlimit (-1.0, 1.0, -width * 0.01);
    const auto panRight = juce::jlimit (-1.0, 1.0, width * 0.01);

    const auto numSamples = buffer.getNumSamples();
    auto* out0 = buffer.getWritePointer (0);
    auto* out1 = buffer.getWritePointer (1);
    // With a mono input both sides are computed from channel 0.
    const auto* inRight = getMainBusNumInputChannels() >= 2 ? out1 : out0;

    // The low bands first, both filters in one pass; pieces never exceed the prepared size.
    auto* lowBandL = classicLowBand.getWritePointer (0);
    auto* lowBandR = classicLowBand.getWritePointer (1);
    vk::LowpassWithSlopes::processSamplePair (classicLowpassL, classicLowpassR, out0, inRight, lowBandL, lowBandR, numSamples);

    // The position is the same for the whole block: once set, the panners only run their ramps.
    lowPannerL.setPan (panLeft);
    lowPannerR.setPan (panRight);

    // If any of the four gains is ramping, the block takes the per-sample path.
    const auto pannersRamping = lowPannerL.leftGain.isSmoothing() || lowPannerL.rightGain.isSmoothing()
                                || lowPannerR.leftGain.isSmoothing() || lowPannerR.rightGain.isSmoothing();
    // a belongs to the left band's panner and b to the right's: aL and bL feed the left output, aR
    // and bR the right.
    auto aL = lowPannerL.leftGain.getTargetValue();
    auto aR = lowPannerL.rightGain.getTargetValue();
    auto bL = lowPannerR.leftGain.getTargetValue();
    auto bR = lowPannerR.rightGain.getTargetValue();

    auto gainUsed = -999.0f;
    auto makeUp = 1.0f;

    // At rest (no pan or gain ramp) every sample takes the same factors: a loop without
    // branches, which the compiler vectorises. Each sample's arithmetic is the ramping loop's.
    if (! pannersRamping && ! gainSmoother.isSmoothing() && numSamples > 0)
    {
        // At rest getNextValue returns the target, so gainUsed equals it.
        gainUsed = gainSmoother.getNextValue();
        // Make-up gain from Gain in dB: 6 gives about 1.995; -100 or below would mute the low
        // bands.
        makeUp = gainUsed > -100.0f ? std::pow (10.0f, 0.05f * gainUsed) : 0.0f;
        const auto gain = (double) makeUp;

        for (int i = 0; i < numSamples; ++i)
        {
            const auto l = out0[i];
            const auto r = inRight[i];
            const auto lowL = lowBandL[i];
            const auto lowR = lowBandR[i];
            // The high part, input minus low band, passes unchanged, while the two low bands are
            // panned, summed and scaled.
            out0[i] = (float) (((double) l - (double) lowL) + (aL * lowL + bL * lowR) * gain);
            out1[i] = (float) (((double) r - (double) lowR) + (bR * lowR + aR * lowL) * gain);
        }

        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto l = out0[i];
        // With a mono input, inRight aliases out0; both inputs are read before either output is
        // written, so each sample sees the original value.
        const auto r = inRight[i];
        const auto lowL = lowBandL[i];
        const auto lowR = lowBandR[i];

        if (pannersRamping)
        {
            aL = lowPannerL.leftGain.getNextValue();
            aR = lowPannerL.rightGain.getNextValue();
            bL = lowPannerR.leftGain.getNextValue();
            bR = lowPannerR.rightGain.getNextValue();
        }

        // Because gainUsed starts at -999, the first sample always computes makeUp; after that
        // only a ramp recomputes it.
        if (gainUsed != gainSmoother.getTargetValue())
        {
            gainUsed = gainSmoother.getNextValue();
            makeUp = gainUsed > -100.0f ? std::pow (10.0f, 0.05f * gainUsed) : 0.0f;
        }

        out0[i] = (float) (((double) l - (double) lowL) + (aL * lowL + bL * lowR) * (double) makeUp);
        out1[i] = (float) (((double) r - (double) lowR) + (bR * lowR + aR * lowL) * (double) makeUp);
    }
}

void QenCorvantaAudioProcessor::outputMonitoring (juce::AudioBuffer<float>& buffer)
{
    juce::dsp::AudioBlock<float> block (buffer);
    const auto numSamples = buffer.getNumSamples();

    // Post (0) keeps the processed signal and Pre (1) takes the stored dry signal. Delta (2)
    // subtracts the dry from the processed signal, leaving only what the chain changed.
    switch (toIndex (rawMonSource))
    {
        case 0:
        case 1:
            monitorMixer.wetProportion = toIndex (rawMonSource) == 0 ? 1.0f : 0.0f;
            monitorMixer.update();
            monitorMixer.mixWetSamples (block);
            break;

        case 2:
            monitorMixer.dryGain.setTargetValue (1.0f);
            monitorMixer.wetGain.setTargetValue (1.0f);
            monitorMixer.subtractDrySamples (block);
            break;

        default:
            break;
    }

    switch (toIndex (rawMonMs))
    {
        case 2:
            // Channel 1 now holds the side signal: it is copied to the left, and the right gets it
            // inverted.
            midSideBuffer.lrMsTranscode (block);
            buffer.copyFrom (0, 0, buffer, 1, 0, numSamples);
            buffer.applyGain (1, 0, numSamples, -1.0f);
            break;

        case 1:
            // Mid is (L + R) / 2 on both channels: L = 1 and R = 0 give 0.5 on each.
            buffer.addFrom (0, 0, buffer, 1, 0, numSamples);
            buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
            buffer.applyGain (0.5f);
            break;

        default:
            break;
    }

    // Solo plays the low band alone, through the lowpass of the mode last refreshed.
    if (toIndex (rawMonFocus) != 0)
    {
        const juce::dsp::ProcessContextReplacing<float> context (block);

        if (soloFilterMode == 0)
            soloLowpassClassic.process (context);
        else
            soloLowpassFlat.process (context);
    }
}

//==============================================================================
juce::AudioProcessorEditor* QenCorvantaAudioProcessor::createEditor()
{
    return new QenCorvantaAudioProcessorEditor (*this, valueTreeState);
}

bool QenCorvantaAudioProcessor::hasEditor() const { return true; }

//==============================================================================
void QenCorvantaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto live = valueTreeState.copyState();
    // Any value other than 0 counts as slot B.
    const auto active = activePresetSlot.load() == 0 ? 0 : 1;
    const auto inactive = 1 - active;

    auto activeTree = live;
    auto inactiveTree = presetSlots.getTree (inactive);

    // A switch still waiting for the audio thread: write what it will make of the slots, so
    // that neither slot's settings are lost or saved under the other's name.
    if (liveSlot.load() != active)
    {
        inactiveTree = live;

        // If the active slot holds nothing, the live parameters are written as both slots.
        if (const auto stored = presetSlots.getTree (active); stored.isValid())
            activeTree = stored;
    }

    auto root = activeTree.createXml();

    // Without XML nothing is written, and destData stays as it was.
    if (root == nullptr)
        return;

    root->setAttribute ("Version", Version::text);
    root->setAttribute ("ActivePreset", active);
    root->setAttribute ("PresetName", presetSlots.getName (active));

    // The inactive slot is nested under its own tag: PresetB while A is active, PresetA while B
    // is.
    auto* slotElement = root->createNewChildElement (active == 0 ? "PresetB" : "PresetA");

    if (inactiveTree.isValid())
    {
        auto inner = inactiveTree.createXml();
        inner->setAttribute ("PresetName", presetSlots.getName (inactive));
        slotElement->addChildElement (inner.release());
    }
    else
    {
        // An empty inactive slot is saved as an unnamed copy of the live parameters, so the block
        // always carries both slots.
        auto inner = live.createXml();
        inner->setAttribute ("PresetName", juce::String());
        slotElement->addChildElement (inner.release());
    }

    copyXmlToBinary (*root, destData);
}

juce::ValueTree QenCorvantaAudioProcessor::sanitisedParameterTree (const juce::XmlElement& xml) const
{
    juce::ValueTree tree (stateType);

    // Only PARAM children that name a known parameter pass; if an id repeats, the first one wins.
    for (const auto* child : xml.getChildWithTagNameIterator ("PARAM"))
    {
        const auto id = child->getStringAttribute ("id");
        auto* param = valueTreeState.getParameter (id);

        if (param == nullptr || tree.getChildWithProperty ("id", id).isValid())
            continue;

        // A value that is missing, not a number or not finite drops that PARAM entry.
        const auto value = SafeXml::readFiniteNumber (child->getStringAttribute ("value"));

        if (! value.has_value())
            continue;

        const auto& range = param->getNormalisableRange();
        // The value is clamped in the parameter's own units: Freq 5000 becomes 2500, and Width -3
        // becomes 0.
        const auto clamped = juce::jlimit (range.start, range.end, (float) *value);

        juce::ValueTree paramTree ("PARAM");
        paramTree.setProperty ("id", id, nullptr);
        paramTree.setProperty ("value", clamped, nullptr);
        tree.appendChild (paramTree, nullptr);
    }

    return tree;
}

void QenCorvantaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto root = SafeXml::parseBinaryBlock (data, sizeInBytes);

    // Any other root leaves the whole state untouched.
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (stateType))
        return;

    // Slot data is read only from a block that names slot A or B as active; anything else
    // restores the parameters alone.
    const auto activeText = root->getStringAttribute ("ActivePreset");
    // getIntValue gives 0 for text that is not a number, so the attribute's presence is also
    // checked.
    const auto active = activeText.getIntValue();

    if (root->hasAttribute ("ActivePreset") && (active == 0 || active == 1))
    {
        const auto inactive = 1 - active;
        const auto* inactiveTag = active == 0 ? "PresetB" : "PresetA";

        // Only the first child with the inactive tag is read; the break ends the search whether or
        // not that child held a usable tree.
        for (const auto* child : root->getChildIterator())
        {
            if (! child->getTagName().equalsIgnoreCase (inactiveTag))
                continue;

            if (const auto* stored = child->getFirstChildElement();
                stored != nullptr && ! stored->isTextElement() && stored->getTagName().equalsIgnoreCase (stateType))
            {
                presetSlots.setTree (inactive, sanitisedParameterTree (*stored));
                presetSlots.setName (inactive, stored->getStringAttribute ("PresetName"));
            }

            break;
        }

        // The active slot's parameters are the root's own PARAM children, which replaceState
        // restores below.
        presetSlots.setName (active, root->getStringAttribute ("PresetName"));
        activePresetSlot = active;
        // Both set to the same slot, so performSlotSwitch finds nothing to swap.
        liveSlot = active;
    }
    else
    {
        // Without slot data, the restored parameters belong to whichever slot is active.
        liveSlot = activePresetSlot.load();
    }

    // A pending switch is dropped, so performSlotSwitch does not swap the restored parameters
    // away.
    abSwitchRequested = false;
    // The changes replaceState causes then count as loading, not editing; the one-second timer
    // ends that window.
    presetJustLoaded = true;
    valueTreeState.replaceState (sanitisedParameterTree (*root));
    startTimer (1000);
}

void QenCorvantaAudioProcessor::requestSlotSwitch()
{
    // The active slot flips at once and the parameters follow when the switch runs. Two requests
    // before that cancel out, because entering then equals liveSlot.
    activePresetSlot = activePresetSlot.load() == 1 ? 0 : 1;
    abSwitchRequested = true;
}

void QenCorvantaAudioProcessor::copyActiveSlotToInactive()
{
    // Any pending switch is finished first, so the live parameters belong to the active slot when
    // they are copied.
    servePendingSlotSwitch();

    const auto active = activePresetSlot.load() == 0 ? 0 : 1;
    presetSlots.setTree (1 - active, valueTreeState.copyState());
    presetSlots.setName (1 - active, presetSlots.getName (active));
}

void QenCorvantaAudioProcessor::servePendingSlotSwitch()
{
    // Spins until the audio thread releases slotSwitchBusy. While it is held here,
    // processBlockMain's exchange fails, so the two never switch at once.
    while (slotSwitchBusy.exchange (true))
        std::this_thread::yield();

    // The slots are busy only while another thread copies them, briefly.
    while (abSwitchRequested.load() && ! performSlotSwitch())
        std::this_thread::yield();

    slotSwitchBusy = false;
}

bool QenCorvantaAudioProcessor::performSlotSwitch()
{
    // entering is the requested slot; leaving is the slot the live parameters belong to.
    const auto entering = activePresetSlot.load() == 0 ? 0 : 1;
    const auto leaving = liveSlot.load();

    if (entering != leaving)
    {
        juce::ValueTree stored;

        // Busy slots: try again at the next block.
        if (! presetSlots.trySwap (leaving, valueTreeState.copyState(), entering, stored))
            return false;

        liveSlot = entering;

        // If the entering slot is empty, the live parameters stay, so both slots hold the same
        // settings.
        if (stored.isValid())
        {
            presetJustLoaded = true;
            valueTreeState.replaceState (stored.createCopy());
        }
    }

    abSwitchRequested = false;
    // The coefficients are refreshed at the next block, and the timer ends the loading window
    // after half a second.
    coefficientsDirty = true;
    startTimer (500);
    return true;
}

//==============================================================================
void QenCorvantaAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Any change schedules a refresh; the listener runs on whichever thread changed the parameter.
    coefficientsDirty = true;

    // Changes made during the window after a load or switch do not mark the slot modified.
    if (! presetJustLoaded.load())
        presetSlots.markModified (activePresetSlot.load() != 0 ? 1 : 0);

    // The gains are stored already converted, so the audio thread computes no pow for them.
    if (parameterID == ParameterIDs::input)
        inputGain = decibelsToGain (newValue);
    else if (parameterID == ParameterIDs::output)
        outputGain = decibelsToGain (newValue);
    else if (parameterID == ParameterIDs::freq)
        meterFeed.retune (newValue);
}

void QenCorvantaAudioProcessor::timerCallback()
{
    // One-shot: the window ends at the first tick, one second after a load or half a second after
    // a switch, since each startTimer restarts the count.
    presetJustLoaded = false;
    stopTimer();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QenCorvantaAudioProcessor();
}
