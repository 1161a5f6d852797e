#include "PluginProcessor.h"

QenCorvantaAudioProcessor::QenCorvantaAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , valueTreeState (*this, nullptr, "Corvanta", createParameterLayout())
{
    namespace ID = ParameterIDs;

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

    for (auto* id : { ID::bypass, ID::freq, ID::width, ID::mode, ID::gain, ID::slope, ID::harmDrive,
             ID::input, ID::output, ID::monSource, ID::monMs, ID::monFocus })
        valueTreeState.addParameterListener (id, this);
}

QenCorvantaAudioProcessor::~QenCorvantaAudioProcessor()
{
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
    return valueTreeState.getParameter (ParameterIDs::bypass);
}

int QenCorvantaAudioProcessor::getNumPrograms() { return 1; }
int QenCorvantaAudioProcessor::getCurrentProgram() { return 0; }
void QenCorvantaAudioProcessor::setCurrentProgram (int) {}
const juce::String QenCorvantaAudioProcessor::getProgramName (int) { return {}; }
void QenCorvantaAudioProcessor::changeProgramName (int, const juce::String&) {}

bool QenCorvantaAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainIn = layouts.getMainInputChannelSet();
    const auto mainOut = layouts.getMainOutputChannelSet();

    return mainOut == juce::AudioChannelSet::stereo()
           && (mainIn == juce::AudioChannelSet::mono() || mainIn == juce::AudioChannelSet::stereo());
}

//==============================================================================
void QenCorvantaAudioProcessor::prepareToPlay (double, int)
{
    setLatencySamples (0);
}

void QenCorvantaAudioProcessor::releaseResources() {}

void QenCorvantaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // A mono input feeds both output channels.
    if (getTotalNumInputChannels() < 2 && buffer.getNumChannels() > 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, buffer.getNumSamples());
}

//==============================================================================
juce::AudioProcessorEditor* QenCorvantaAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool QenCorvantaAudioProcessor::hasEditor() const { return true; }

//==============================================================================
void QenCorvantaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = valueTreeState.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void QenCorvantaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        if (xml->hasTagName (valueTreeState.state.getType()))
            valueTreeState.replaceState (juce::ValueTree::fromXml (*xml));
}

//==============================================================================
void QenCorvantaAudioProcessor::parameterChanged (const juce::String&, float) {}

void QenCorvantaAudioProcessor::timerCallback()
{
    stopTimer();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QenCorvantaAudioProcessor();
}
