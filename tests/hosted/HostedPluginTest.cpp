#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "TestEnvironment.h"

namespace
{
using Format = HostedPlugin::Format;

struct HostedParameter
{
    const char* name;
    float start, end; // the range in the parameter's own units
    juce::StringArray choices;
};

const std::vector<HostedParameter>& expectedParameters()
{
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

void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, random.nextFloat() * 1.6f - 0.8f);
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;

    return true;
}

/** The plug-in's own parameters in the host's order. JUCE's LV2 host adds one of its own for
        the bypass ("enabled") port, and lists the others sorted by their URI. */
juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin, Format format)
{
    juce::Array<juce::AudioProcessorParameter*> result;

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

class HostedPluginTest : public ::testing::TestWithParam<Format>
{
protected:
    static void SetUpTestSuite()
    {
        // An installed copy with the same URI would be loaded in place of the build.
        for (const auto* folder : { "/usr/lib/lv2", "/usr/local/lib/lv2", "/usr/lib64/lv2", "/usr/local/lib64/lv2" })
        {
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
    ASSERT_EQ (params.size(), (int) expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& spec = expected[i];
        SCOPED_TRACE (spec.name);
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
                EXPECT_NEAR (param->getText (0.0f, 100).getFloatValue(), spec.start, 1.0e-3);
                EXPECT_NEAR (param->getText (1.0f, 100).getFloatValue(), spec.end, 1.0e-3);
            }
        }
        else
        {
            const auto last = (float) (spec.choices.size() - 1);
            for (int c = 0; c < spec.choices.size(); ++c)
                EXPECT_EQ (param->getText ((float) c / last, 100), spec.choices[c]) << "choice " << c;
        }
    }
}

TEST_P (HostedPluginTest, ProcessesEveryBlockSizeAndRateWithoutNaN)
{
    juce::Random random (42);

    for (const double sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        const auto plugin = create (sampleRate, 4096);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (sampleRate, 4096);

        for (const int blockSize : { 1, 64, 512, 4096 })
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;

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
    // LV2 hosts pass parameter changes, and read them back, only while running a block.
    auto runOneBlock = [] (juce::AudioPluginInstance& plugin)
    {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        plugin.processBlock (buffer, midi);
    };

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

    runOneBlock (*source);

    juce::MemoryBlock state;
    source->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    const auto restored = create();
    ASSERT_NE (restored, nullptr);
    restored->prepareToPlay (48000.0, 512);
    restored->setStateInformation (state.getData(), (int) state.getSize());
    runOneBlock (*restored);

    const auto restoredParams = ownParameters (*restored, GetParam());

    for (const auto& [name, value] : settings)
        EXPECT_NEAR (findByName (restoredParams, name)->getValue(), value, 1.0e-3) << name;
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPluginTest, ::testing::Values (Format::vst3, Format::lv2),
    [] (const auto& testInfo)
    { return std::string (HostedPlugin::name (testInfo.param)); });

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;

    return RUN_ALL_TESTS();
}
