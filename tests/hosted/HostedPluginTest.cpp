/*
 * Loads the built plug-in through JUCE's own VST3 and LV2 hosting, as a host would, and checks
 * what a host sees. That covers discovery, bus layouts, parameter names, ranges and order,
 * processing at several rates and block sizes, state and preset-slot round trips, audible
 * parameter effects, the editor size, and recovery from a non-finite sample.
 * INSTANTIATE_TEST_SUITE_P runs every test once per format, and each test creates fresh instances
 * through HostedPlugin. Under LV2 the host adds its own bypass parameter, which ownParameters
 * drops. Parameter changes and state move only during a processed block, so tests call runOneBlock
 * after setting or restoring values.
 */
#include <gtest/gtest.h>

#include "AudioChecks.h"
#include "HostedPlugin.h"
#include "controls/ControlTestHelpers.h"
#include "TestEnvironment.h"

namespace
{
using Format = HostedPlugin::Format;

// One expected parameter: its host name, the values it shows at normalised 0 and 1, and, for a
// choice parameter, its labels in order.
struct HostedParameter
{
    const char* name;
    float start, end; // the range in the parameter's own units
    juce::StringArray choices;
};

const std::vector<HostedParameter>& expectedParameters()
{
    // Listed in the VST3 host's order. Bypass counts toward the total and the order, but its text
    // range is skipped below.
    static const std::vector<HostedParameter> params {
        { "Bypass", 0, 1, {} },
        { "Freq", 10, 2500, {} },
        { "Width", 0, 100, {} },
        { "Mode", 0, 1, { "Classic", "Flat" } },
        { "Slope", 0, 1, { "6 dB/Oct", "12 dB/Oct" } },
        { "Gain", -10, 10, {} },
        { "Harmonics Amount", 0, 100, {} },
        { "Input", -20, 20, {} },
        { "Output", -20, 20, {} },
        { "Monitor Source", 0, 2, { "Post", "Pre", "Delta" } },
        { "Monitor MidSide", 0, 2, { "Stereo", "Mid", "Side" } },
        { "Monitor Solo", 0, 1, { "Off", "On" } },
    };
    return params;
}

// nextFloat is in [0, 1), so samples fall in [-0.8, 0.8).
void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, random.nextFloat() * 1.6f - 0.8f);
}

/** The plug-in's own parameters in the host's order. JUCE's LV2 host adds one of its own for
        the bypass ("enabled") port, and lists the others sorted by their URI. */
juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin, Format format)
{
    juce::Array<juce::AudioProcessorParameter*> result;

    // Under VST3 the bypass parameter is one of the plug-in's twelve and is kept. Under LV2 it is
    // the host-added one and is dropped.
    for (auto* param : plugin.getParameters())
        if (format == Format::vst3 || param != plugin.getBypassParameter())
            result.add (param);

    return result;
}

juce::AudioProcessorParameter* findByName (const juce::Array<juce::AudioProcessorParameter*>& params, const juce::String& name)
{
    for (auto* param : params)
        if (param->getName (100) == name)
            return param;

    return nullptr;
}

/** LV2 hosts pass parameter changes and state, and read them back, only while running a block. */
void runOneBlock (juce::AudioPluginInstance& plugin)
{
    // Silence is enough, since only the call to processBlock matters here.
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
}

class HostedPluginTest : public ::testing::TestWithParam<Format>
{
protected:
    static void SetUpTestSuite()
    {
        // An installed copy with the same URI would be loaded in place of the build.
        for (const auto* folder : { "/usr/lib/lv2", "/usr/local/lib/lv2", "/usr/lib64/lv2", "/usr/local/lib64/lv2" })
        {
            // Runs once for the suite, before any instance is created.
            ASSERT_FALSE (juce::File (folder).getChildFile ("Corvanta.lv2").exists())
                << "an installed Corvanta.lv2 in " << folder << " would shadow the build";
        }
    }

    std::unique_ptr<juce::AudioPluginInstance> create (double sampleRate = 48000.0, int blockSize = 512)
    {
        return host.create (GetParam(), sampleRate, blockSize);
    }

    HostedPlugin host;
};
} // namespace

TEST_P (HostedPluginTest, IsFoundByItsNameAsTheHostSeesIt)
{
    const auto description = host.describe (GetParam());
    ASSERT_NE (description, nullptr) << "the built plug-in was not found";
    EXPECT_EQ (description->name, "Corvanta");
    EXPECT_EQ (description->manufacturerName, "Velkaro");
    EXPECT_FALSE (description->isInstrument);

    const auto plugin = create();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getName(), "Corvanta");
}

TEST_P (HostedPluginTest, AcceptsStereoOutputLayoutsAndRefusesMonoOutput)
{
    const auto plugin = create();
    ASSERT_NE (plugin, nullptr);

    using Set = juce::AudioChannelSet;
    // Builds a layout with exactly one input bus and one output bus.
    auto layoutOf = [] (const Set& in, const Set& out)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        return layout;
    };

    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layoutOf (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layoutOf (Set::stereo(), Set::mono())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layoutOf (Set::mono(), Set::mono())));

    // LV2 ports are fixed at stereo in and out, so only VST3 hosts can offer a mono input.
    if (GetParam() == Format::vst3)
    {
        EXPECT_TRUE (plugin->checkBusesLayoutSupported (layoutOf (Set::mono(), Set::stereo())));
    }
}

TEST_P (HostedPluginTest, ShowsTheTwelveParametersWithTheirNamesAndRanges)
{
    const auto plugin = create();
    ASSERT_NE (plugin, nullptr);

    const auto params = ownParameters (*plugin, GetParam());
    const auto& expected = expectedParameters();
    // The count must match exactly, so a missing or extra parameter fails before the per-name
    // checks.
    ASSERT_EQ (params.size(), (int) expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& spec = expected[i];
        SCOPED_TRACE (spec.name);
        // Looked up by name, because the LV2 host sorts parameters by URI.
        auto* param = findByName (params, spec.name);
        ASSERT_NE (param, nullptr);

        // LV2 has no parameter order of its own; VST3 keeps ours.
        if (GetParam() == Format::vst3)
        {
            EXPECT_EQ (params.indexOf (param), (int) i);
        }

        if (spec.choices.isEmpty())
        {
            if (juce::String (spec.name) != "Bypass")
            {
                // The text at normalised 0 and 1, read as a number, gives the range ends in the
                // parameter's own units. For example, Freq reads 10 at 0 and 2500 at 1.
                EXPECT_NEAR (param->getText (0.0f, 100).getFloatValue(), spec.start, 1.0e-3);
                EXPECT_NEAR (param->getText (1.0f, 100).getFloatValue(), spec.end, 1.0e-3);
            }
        }
        else
        {
            // Choice c sits at normalised c / last. Three choices fall at 0, 0.5 and 1; two fall
            // at 0 and 1.
            const auto last = (float) (spec.choices.size() - 1);
            for (int c = 0; c < spec.choices.size(); ++c)
                EXPECT_EQ (param->getText ((float) c / last, 100), spec.choices[c]) << "choice " << c;
        }
    }
}

TEST_P (HostedPluginTest, ProcessesEveryBlockSizeAndRateWithoutNaN)
{
    // A fixed seed makes a failing noise sequence repeat on every run.
    juce::Random random (42);

    for (const double sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        // Created and prepared for the largest block, 4096, so every smaller block size fits.
        const auto plugin = create (sampleRate, 4096);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (sampleRate, 4096);

        for (const int blockSize : { 1, 64, 512, 4096 })
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;

            // Eight blocks per size, so each block is processed on top of the state the earlier
            // ones left.
            for (int block = 0; block < 8; ++block)
            {
                fillWithNoise (buffer, random);
                plugin->processBlock (buffer, midi);
                ASSERT_TRUE (allFinite (buffer)) << sampleRate << " Hz, block of " << blockSize;
            }
        }

        plugin->releaseResources();
    }
}

TEST_P (HostedPluginTest, StateRoundTripsThroughTheHostInterface)
{
    const auto source = create();
    ASSERT_NE (source, nullptr);
    source->prepareToPlay (48000.0, 512);

    // Freq, Width, Mode, Gain and Monitor MidSide away from their defaults.
    const std::vector<std::pair<const char*, float>> settings {
        { "Freq", 0.25f }, { "Width", 0.5f }, { "Mode", 1.0f }, { "Gain", 0.75f }, { "Monitor MidSide", 1.0f }
    };
    const auto sourceParams = ownParameters (*source, GetParam());

    for (const auto& [name, value] : settings)
        findByName (sourceParams, name)->setValueNotifyingHost (value);

    // Under LV2 the changes reach the plug-in only during a block, so one runs before the state is
    // read.
    runOneBlock (*source);

    juce::MemoryBlock state;
    source->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    // A separate instance, so restored values can come only from the saved state.
    const auto restored = create();
    ASSERT_NE (restored, nullptr);
    restored->prepareToPlay (48000.0, 512);
    restored->setStateInformation (state.getData(), (int) state.getSize());
    // The block lets the LV2 host apply the state and read the parameters back.
    runOneBlock (*restored);

    const auto restoredParams = ownParameters (*restored, GetParam());

    // Compared on the normalised scale, with a tolerance for rounding on the way through the host.
    for (const auto& [name, value] : settings)
        EXPECT_NEAR (findByName (restoredParams, name)->getValue(), value, 1.0e-3) << name;
}

TEST_P (HostedPluginTest, BothPresetSlotsSurviveASaveAndRestoreThroughTheHost)
{
    const auto source = create();
    ASSERT_NE (source, nullptr);
    source->prepareToPlay (48000.0, 512);
    runOneBlock (*source);

    juce::MemoryBlock hostState;
    source->getStateInformation (hostState);
    // The plug-in's own XML is unwrapped from the host's state data before it is edited.
    const auto own = HostedPlugin::ownBlockOf (GetParam(), hostState);
    auto xml = juce::AudioProcessor::getXmlFromBinary (own.getData(), (int) own.getSize());
    ASSERT_NE (xml, nullptr) << "the plug-in's block was not found in the host's state";

    // Slot B active at Width 70, slot A stored at Width 20, each with its own name.
    auto setWidth = [] (juce::XmlElement& tree, const char* value)
    {
        for (auto* param : tree.getChildWithTagNameIterator ("PARAM"))
            if (param->getStringAttribute ("id") == "widthParam")
                param->setAttribute ("value", value);
    };

    // Any stored slot B is removed, leaving the crafted state with one stored slot.
    xml->deleteAllChildElementsWithTagName ("PresetB");
    // The stored copy of the tree carries only its name and PARAM values, with no ActivePreset or
    // Version attribute.
    auto slotA = std::make_unique<juce::XmlElement> (*xml);
    slotA->removeAttribute ("ActivePreset");
    slotA->removeAttribute ("Version");
    slotA->setAttribute ("PresetName", "Ay");
    setWidth (*slotA, "20");
    setWidth (*xml, "70");
    // ActivePreset 1 marks the top-level tree as slot B, with slot A nested inside PresetA.
    xml->setAttribute ("ActivePreset", 1);
    xml->setAttribute ("PresetName", "Bee");
    xml->createNewChildElement ("PresetA")->addChildElement (slotA.release());

    juce::MemoryBlock crafted;
    juce::AudioProcessor::copyXmlToBinary (*xml, crafted);
    // Wrapped back into the host's format, so the crafted state enters through the host interface.
    const auto craftedHostState = HostedPlugin::withOwnBlock (GetParam(), hostState, crafted);
    ASSERT_GT (craftedHostState.getSize(), 0u);

    // Loaded, saved and restored into a fresh instance, so slot A must survive a save as well as a
    // load.
    source->setStateInformation (craftedHostState.getData(), (int) craftedHostState.getSize());
    runOneBlock (*source);

    juce::MemoryBlock saved;
    source->getStateInformation (saved);

    const auto restored = create();
    ASSERT_NE (restored, nullptr);
    restored->prepareToPlay (48000.0, 512);
    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    runOneBlock (*restored);

    // Width 70 on its 0 to 100 range is 0.7 normalised.
    EXPECT_NEAR (findByName (ownParameters (*restored, GetParam()), "Width")->getValue(), 0.7f, 1.0e-4);

    juce::MemoryBlock resaved;
    restored->getStateInformation (resaved);
    const auto finalBlock = HostedPlugin::ownBlockOf (GetParam(), resaved);
    const auto finalXml = juce::AudioProcessor::getXmlFromBinary (finalBlock.getData(), (int) finalBlock.getSize());
    ASSERT_NE (finalXml, nullptr);

    EXPECT_EQ (finalXml->getStringAttribute ("ActivePreset"), "1");
    EXPECT_EQ (finalXml->getStringAttribute ("PresetName"), "Bee");
    const auto* storedA = finalXml->getChildByName ("PresetA");
    ASSERT_NE (storedA, nullptr);
    const auto* treeA = storedA->getFirstChildElement();
    ASSERT_NE (treeA, nullptr);
    EXPECT_EQ (treeA->getStringAttribute ("PresetName"), "Ay");

    const auto* widthA = treeA->getChildByAttribute ("id", "widthParam");
    ASSERT_NE (widthA, nullptr);
    // Compared exactly: the stored slot's value must come back as written.
    EXPECT_EQ (widthA->getDoubleAttribute ("value"), 20.0);
}

TEST_P (HostedPluginTest, ParametersSetThroughTheHostChangeTheOutput)
{
    const auto plugin = create();
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    const auto params = ownParameters (*plugin, GetParam());

    // A stereo signal with different content on each side.
    juce::AudioBuffer<float> input (2, 512);
    // The two sides differ in level and frequency, so mid, side and stereo outputs can be told
    // apart.
    for (int i = 0; i < 512; ++i)
    {
        input.setSample (0, i, 0.5f * std::sin ((float) i * 0.02f));
        input.setSample (1, i, 0.3f * std::sin ((float) i * 0.11f));
    }

    // Sets a parameter by the host's normalised value, then runs enough blocks for every ramp
    // and fade to end; gives the last block.
    auto settle = [&] (const char* name, float normalised)
    {
        // nullptr runs the blocks without changing any parameter.
        if (name != nullptr)
            findByName (params, name)->setValueNotifyingHost (normalised);

        juce::AudioBuffer<float> buffer;
        juce::MidiBuffer midi;

        // Twelve blocks of 512 make 6144 samples, about 128 ms at 48 kHz.
        for (int block = 0; block < 12; ++block)
        {
            // Each block starts from the same input, so the last block can be compared with input
            // directly.
            buffer.makeCopyOf (input);
            plugin->processBlock (buffer, midi);
        }

        return buffer;
    };

    // Gives the largest |a - scaleB * b| over the block. A scale of -1 tests that one channel is
    // the other negated, and 0.1 tests -20 dB.
    auto maxDifference = [] (const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b, int channelB, float scaleB)
    {
        float worst = 0.0f;
        for (int i = 0; i < a.getNumSamples(); ++i)
            worst = juce::jmax (worst, std::abs (a.getSample (channelA, i) - scaleB * b.getSample (channelB, i)));
        return worst;
    };

    const auto transparent = settle (nullptr, 0.0f);
    EXPECT_LT (maxDifference (transparent, 0, input, 0, 1.0f), 1.0e-5f) << "defaults are transparent";

    // Every choice of the two three-way monitor parameters, by its normalised host value.
    const auto side = settle ("Monitor MidSide", 1.0f);
    EXPECT_LT (maxDifference (side, 0, side, 1, -1.0f), 1.0e-6f) << "Side: right is minus left";
    // The level check rules out both channels being silent, which would also pass the negation
    // check.
    EXPECT_GT (side.getMagnitude (0, 0, 512), 0.1f);

    const auto mid = settle ("Monitor MidSide", 0.5f);
    EXPECT_LT (maxDifference (mid, 0, mid, 1, 1.0f), 1.0e-6f) << "Mid: both sides equal";

    const auto stereo = settle ("Monitor MidSide", 0.0f);
    EXPECT_LT (maxDifference (stereo, 1, input, 1, 1.0f), 1.0e-5f) << "Stereo again";

    // Normalised 1 is Delta. getMagnitude without a channel covers both channels.
    const auto delta = settle ("Monitor Source", 1.0f);
    EXPECT_LT (delta.getMagnitude (0, 512), 1.0e-5f) << "Delta of a transparent setting is silence";

    const auto pre = settle ("Monitor Source", 0.5f);
    EXPECT_LT (maxDifference (pre, 0, input, 0, 1.0f), 1.0e-6f) << "Pre is the input";
    // Returning to Post means the later checks hear the processed output.
    juce::ignoreUnused (settle ("Monitor Source", 0.0f));

    // Normalised 0 is the bottom of Output's -20 to 20 dB range, a gain of 0.1; 0.5 restores 0 dB.
    const auto quieter = settle ("Output", 0.0f);
    EXPECT_LT (maxDifference (quieter, 0, input, 0, 0.1f), 1.0e-6f) << "Output -20 dB";
    juce::ignoreUnused (settle ("Output", 0.5f));

    const auto narrowed = settle ("Width", 0.0f);
    // Width stays at 0 from here on, so the bypass check below runs on a setting that changes the
    // sound.
    EXPECT_GT (maxDifference (narrowed, 0, input, 0, 1.0f), 1.0e-3f) << "Width 0 changes a wide signal";

    // The host's own bypass switch (1 is bypassed): the VST3 host flags the plug-in's parameter,
    // the LV2 host drives the "enabled" port, which the plug-in follows.
    plugin->getBypassParameter()->setValueNotifyingHost (1.0f);
    // Bypassed output must equal the input even though Width 0 is still set.
    const auto bypassed = settle (nullptr, 0.0f);
    EXPECT_LT (maxDifference (bypassed, 0, input, 0, 1.0f), 1.0e-6f) << "bypassed: the input";
}

TEST_P (HostedPluginTest, OpensItsOwnEditorAtItsPanelSize)
{
    // The LV2 editor goes on the desktop inside its own window, which raises harmless X errors
    // on a display without a window manager.
    ControlTest::ignoreXErrors();

    auto plugin = create();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    // The host's view of the editor: its size is the panel's, not the generic editor's.
    std::unique_ptr<juce::AudioProcessorEditor> view (plugin->createEditorIfNeeded());
    ASSERT_NE (view, nullptr);
    // 863 by 445 is the panel's size.
    EXPECT_EQ (view->getWidth(), 863);
    EXPECT_EQ (view->getHeight(), 445);

    // The first editor is destroyed, then a second request must return a new editor at the same
    // size.
    view.reset();
    std::unique_ptr<juce::AudioProcessorEditor> again (plugin->createEditorIfNeeded());
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->getWidth(), 863);
}

TEST_P (HostedPluginTest, OneNonFiniteInputSampleIsSilenceAndLeavesNoTrace)
{
    constexpr int blockSize = 512;
    // At 48 kHz, 2400 samples is 50 ms and 4800 is 0.1 s. The run is 18 blocks of 512, or 9216
    // samples.
    constexpr int badAt = 2400; // 50 ms in
    constexpr int settleAfter = 4800; // 0.1 s
    constexpr int numSamples = 18 * blockSize;

    struct Row
    {
        const char* what;
        std::vector<std::pair<const char*, float>> settings; // host name, normalised value
    };

    const Row rows[] = {
        { "Classic, defaults", {} },
        { "Classic, Width 0", { { "Width", 0.0f } } },
        { "Flat, Width 0", { { "Mode", 1.0f }, { "Width", 0.0f } } },
        { "Flat, Harmonics 50 %, Solo", { { "Mode", 1.0f }, { "Harmonics Amount", 0.5f }, { "Monitor Solo", 1.0f } } },
        { "Classic, Harmonics 100 %, Delta", { { "Harmonics Amount", 1.0f }, { "Monitor Source", 1.0f } } },
    };

    // Checked once up front, because run returns its input unprocessed when creation fails.
    ASSERT_NE (create(), nullptr);

    juce::AudioBuffer<float> programme (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        programme.setSample (0, i, 0.5f * std::sin ((float) i * 0.0072f) + 0.1f * std::sin ((float) i * 0.22f));
        programme.setSample (1, i, -0.3f * std::sin ((float) i * 0.0072f) + 0.2f * std::sin ((float) i * 0.22f));
    }

    // A fresh instance for each run, so no state passes between the reference run and the run with
    // the bad sample.
    auto run = [&] (const Row& row, float badValue)
    {
        auto signal = programme;
        // Only the left channel gets the bad value, at one sample.
        signal.setSample (0, badAt, badValue);

        const auto plugin = create (48000.0, blockSize);

        if (plugin == nullptr)
            return signal;

        const auto params = ownParameters (*plugin, GetParam());

        // Parameters are set before prepareToPlay, so processing starts at these settings.
        for (const auto& [name, value] : row.settings)
            findByName (params, name)->setValueNotifyingHost (value);

        plugin->prepareToPlay (48000.0, blockSize);
        juce::MidiBuffer midi;

        for (int start = 0; start < numSamples; start += blockSize)
        {
            // The block points into signal at offset start, so processing writes the output in
            // place. 9216 divides into exactly 18 blocks.
            juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), 2, start, blockSize);
            plugin->processBlock (block, midi);
        }

        plugin->releaseResources();
        return signal;
    };

    for (const auto& row : rows)
    {
        // The reference run puts 0 where the bad sample goes.
        const auto reference = run (row, 0.0f);

        for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        {
            SCOPED_TRACE (juce::String (row.what) + "; " + juce::String (bad));
            const auto output = run (row, bad);
            EXPECT_TRUE (allFinite (output));

            auto worst = 0.0f;
            // Compared from sample 7200 to the end. The outputs must be exactly equal, so the bad
            // sample may leave nothing behind in the plug-in's internal state.
            for (int ch = 0; ch < 2; ++ch)
                for (int i = badAt + settleAfter; i < numSamples; ++i)
                    worst = juce::jmax (worst, std::abs (output.getSample (ch, i) - reference.getSample (ch, i)));

            EXPECT_EQ (worst, 0.0f) << "0.1 s later the output differs from that of a run with 0 in place of the bad sample";
        }
    }
}

// Test names end in VST3 or LV2.
INSTANTIATE_TEST_SUITE_P (Formats, HostedPluginTest, ::testing::Values (Format::vst3, Format::lv2),
    [] (const auto& testInfo)
    { return std::string (HostedPlugin::name (testInfo.param)); });

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // By reverse declaration order, the temporary home is set up before JUCE initialises and is
    // torn down after it shuts down.
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;

    return RUN_ALL_TESTS();
}
