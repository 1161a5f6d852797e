#include "PluginProcessor.h"

#include "SafeXml.h"
#include "Version.h"

namespace
{
constexpr const char* stateType = "Corvanta";
} // namespace

QenCorvantaAudioProcessor::QenCorvantaAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , valueTreeState (*this, nullptr, stateType, createParameterLayout())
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

    settings.load();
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

    if (abSwitchRequested.load())
        performSlotSwitch();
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
    const auto live = valueTreeState.copyState();
    const auto active = activePresetSlot.load() == 0 ? 0 : 1;
    const auto inactive = 1 - active;

    auto activeTree = live;
    auto inactiveTree = presetSlots.getTree (inactive);

    // A switch still waiting for the audio thread: write what it will make of the slots, so
    // that neither slot's settings are lost or saved under the other's name.
    if (liveSlot.load() != active)
    {
        inactiveTree = live;

        if (const auto stored = presetSlots.getTree (active); stored.isValid())
            activeTree = stored;
    }

    auto root = activeTree.createXml();

    if (root == nullptr)
        return;

    root->setAttribute ("Version", Version::text);
    root->setAttribute ("ActivePreset", active);
    root->setAttribute ("PresetName", presetSlots.getName (active));

    auto* slotElement = root->createNewChildElement (active == 0 ? "PresetB" : "PresetA");

    if (inactiveTree.isValid())
    {
        auto inner = inactiveTree.createXml();
        inner->setAttribute ("PresetName", presetSlots.getName (inactive));
        slotElement->addChildElement (inner.release());
    }
    else
    {
        auto inner = live.createXml();
        inner->setAttribute ("PresetName", juce::String());
        slotElement->addChildElement (inner.release());
    }

    copyXmlToBinary (*root, destData);
}

juce::ValueTree QenCorvantaAudioProcessor::sanitisedParameterTree (const juce::XmlElement& xml) const
{
    juce::ValueTree tree (stateType);

    for (const auto* child : xml.getChildWithTagNameIterator ("PARAM"))
    {
        const auto id = child->getStringAttribute ("id");
        auto* param = valueTreeState.getParameter (id);

        if (param == nullptr || tree.getChildWithProperty ("id", id).isValid())
            continue;

        const auto text = child->getStringAttribute ("value").trim();
        const auto utf8 = text.toStdString();
        char* end = nullptr;
        const auto value = std::strtod (utf8.c_str(), &end);

        if (text.isEmpty() || end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
            continue;

        const auto& range = param->getNormalisableRange();
        const auto clamped = juce::jlimit (range.start, range.end, (float) value);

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

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (stateType))
        return;

    // Slot data is read only from a block that names slot A or B as active; anything else
    // restores the parameters alone.
    const auto activeText = root->getStringAttribute ("ActivePreset");
    const auto active = activeText.getIntValue();

    if (root->hasAttribute ("ActivePreset") && (active == 0 || active == 1))
    {
        const auto inactive = 1 - active;
        const auto* inactiveTag = active == 0 ? "PresetB" : "PresetA";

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

        presetSlots.setName (active, root->getStringAttribute ("PresetName"));
        activePresetSlot = active;
        liveSlot = active;
    }
    else
    {
        liveSlot = activePresetSlot.load();
    }

    abSwitchRequested = false;
    presetJustLoaded = true;
    valueTreeState.replaceState (sanitisedParameterTree (*root));
    startTimer (1000);
}

void QenCorvantaAudioProcessor::requestSlotSwitch()
{
    activePresetSlot = activePresetSlot.load() == 1 ? 0 : 1;
    abSwitchRequested = true;
}

void QenCorvantaAudioProcessor::copyActiveSlotToInactive()
{
    const auto active = activePresetSlot.load() == 0 ? 0 : 1;
    presetSlots.setTree (1 - active, valueTreeState.copyState());
    presetSlots.setName (1 - active, presetSlots.getName (active));
}

void QenCorvantaAudioProcessor::performSlotSwitch()
{
    const auto entering = activePresetSlot.load() == 0 ? 0 : 1;
    const auto leaving = liveSlot.load();

    if (entering != leaving)
    {
        juce::ValueTree stored;

        // Busy slots: try again at the next block.
        if (! presetSlots.trySwap (leaving, valueTreeState.copyState(), entering, stored))
            return;

        liveSlot = entering;

        if (stored.isValid())
        {
            presetJustLoaded = true;
            valueTreeState.replaceState (stored.createCopy());
        }
    }

    abSwitchRequested = false;
    coefficientsDirty = true;
    startTimer (500);
}

//==============================================================================
void QenCorvantaAudioProcessor::parameterChanged (const juce::String&, float)
{
    coefficientsDirty = true;

    if (! presetJustLoaded.load())
        presetSlots.markModified (activePresetSlot.load() != 0 ? 1 : 0);
}

void QenCorvantaAudioProcessor::timerCallback()
{
    presetJustLoaded = false;
    stopTimer();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QenCorvantaAudioProcessor();
}
