/*
 * Checks the plugin processor's host-facing surface without running any audio. It covers the
 * processor's fixed answers to host queries, the bus layouts it accepts, and the exact parameter
 * list with ranges, defaults and choices. A table of expected specs, kept in host order, drives
 * the parameter test, so adding, removing or reordering a parameter means editing that table as
 * well. The state tree test ties the parameter count to the tree that the value tree state
 * produces. Each test builds its own processor, so no state carries over between tests.
 */
#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"

namespace
{
using Set = juce::AudioChannelSet;

// Builds a layout with exactly one input bus and one output bus, which is the only shape the
// layout test feeds in.
juce::AudioProcessor::BusesLayout makeLayout (const Set& in, const Set& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}

// One row of the expected table. The numeric fields are compared with the parameter's normalisable
// range and default. An empty choices list means the parameter is not checked as a choice
// parameter.
struct ParameterSpec
{
    const char* id;
    const char* name;
    float start, end, interval, skew, defaultValue;
    juce::StringArray choices;
};

const std::vector<ParameterSpec>& expectedParameters()
{
    // The order must match the order in which the processor reports its parameters, because the
    // test indexes both lists by the same position. Choice parameters span 0..n-1 with interval 1,
    // so Monitor Source's 0..2 range covers its three names.
    static const std::vector<ParameterSpec> specs {
        { "bypassParam", "Bypass", 0, 1, 1, 1, 0, {} },
        { "freqParam", "Freq", 10, 2500, 0, 0.375f, 300, {} },
        { "widthParam", "Width", 0, 100, 0.1f, 1, 100, {} },
        { "modeParam", "Mode", 0, 1, 1, 1, 0, { "Classic", "Flat" } },
        { "slopeParam", "Slope", 0, 1, 1, 1, 0, { "6 dB/Oct", "12 dB/Oct" } },
        { "gainParam", "Gain", -10, 10, 0.1f, 1, 0, {} },
        { "harmDriveParam", "Harmonics Amount", 0, 100, 0.1f, 1, 0, {} },
        { "inputParam", "Input", -20, 20, 0.1f, 1, 0, {} },
        { "outputParam", "Output", -20, 20, 0.1f, 1, 0, {} },
        { "monSourceParam", "Monitor Source", 0, 2, 1, 1, 0, { "Post", "Pre", "Delta" } },
        { "monMsParam", "Monitor MidSide", 0, 2, 1, 1, 0, { "Stereo", "Mid", "Side" } },
        { "monFocusParam", "Monitor Solo", 0, 1, 1, 1, 0, { "Off", "On" } },
    };
    return specs;
}
} // namespace

TEST (ProcessorShell, AnswersTheHostFacingQuestions)
{
    QenCorvantaAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Corvanta");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // Any program index other than 0 is ignored, because only one program exists.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // 5 and -1 are out of range, yet an empty name is still expected rather than an error.
    for (const int index : { 0, 5, -1 })
        EXPECT_TRUE (processor.getProgramName (index).isEmpty()) << "program " << index;

    ASSERT_NE (processor.getBypassParameter(), nullptr);
    // The host bypass must be the very object stored as bypassParam, so toggling either one
    // affects the other.
    EXPECT_EQ (processor.getBypassParameter(), processor.valueTreeState.getParameter ("bypassParam"));
    EXPECT_FALSE (processor.tooltipsEnabled);
}

TEST (ProcessorShell, AcceptsOnlyStereoOutputFedByMonoOrStereo)
{
    QenCorvantaAudioProcessor processor;

    struct Case
    {
        Set in, out;
        bool accepted;
        const char* what;
    };

    // Only the first two rows are accepted. The output must be stereo, and the input must be mono
    // or stereo; a disabled input or a three-channel input is refused.
    const Case cases[] = {
        { Set::mono(), Set::stereo(), true, "mono in, stereo out" },
        { Set::stereo(), Set::stereo(), true, "stereo in, stereo out" },
        { Set::mono(), Set::mono(), false, "mono in, mono out" },
        { Set::stereo(), Set::mono(), false, "stereo in, mono out" },
        { Set::disabled(), Set::stereo(), false, "no input" },
        { Set::stereo(), Set::create5point1(), false, "surround out" },
        { Set::createLCR(), Set::stereo(), false, "three inputs" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (makeLayout (c.in, c.out)), c.accepted) << c.what;
}

TEST (ProcessorShell, DeclaresTheTwelveParametersInHostOrder)
{
    QenCorvantaAudioProcessor processor;
    const auto& params = processor.getParameters();
    const auto& specs = expectedParameters();

    // Stops on a count mismatch, because the loop below would otherwise index past the processor's
    // list.
    ASSERT_EQ (params.size(), (int) specs.size());

    for (size_t i = 0; i < specs.size(); ++i)
    {
        const auto& spec = specs[i];
        SCOPED_TRACE (spec.id);
        auto* param = dynamic_cast<juce::RangedAudioParameter*> (params[(int) i]);
        ASSERT_NE (param, nullptr);

        EXPECT_EQ (param->getParameterID(), spec.id);
        // 100 is the maximum name length, far above every expected name, so the full name is
        // compared.
        EXPECT_EQ (param->getName (100), spec.name);
        EXPECT_TRUE (param->getLabel().isEmpty());
        EXPECT_EQ (param->getVersionHint(), 1);

        const auto& range = param->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, spec.start);
        EXPECT_FLOAT_EQ (range.end, spec.end);
        EXPECT_FLOAT_EQ (range.interval, spec.interval);
        EXPECT_FLOAT_EQ (range.skew, spec.skew);
        // The default is stored normalised. Converting it back through the range must give the
        // table's plain value, and the raw atomic value must match it too.
        EXPECT_FLOAT_EQ (param->convertFrom0to1 (param->getDefaultValue()), spec.defaultValue);
        EXPECT_FLOAT_EQ (processor.valueTreeState.getRawParameterValue (spec.id)->load(), spec.defaultValue);

        if (! spec.choices.isEmpty())
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*> (param);
            ASSERT_NE (choice, nullptr);
            EXPECT_EQ (choice->choices, spec.choices);
        }
    }
}

TEST (ProcessorShell, FreqSkewPutsTheDefaultAtTheSpecifiedPosition)
{
    QenCorvantaAudioProcessor processor;
    auto* freq = processor.valueTreeState.getParameter ("freqParam");

    // With skew 0.375, the normalised default is ((300 - 10) / 2490)^0.375 ≈ 0.1165^0.375 ≈
    // 0.4466. The midpoint maps back to 10 + 2490 · 0.5^(1/0.375) ≈ 10 + 2490 · 0.1575 ≈ 402.2 Hz.
    EXPECT_NEAR (freq->getDefaultValue(), 0.4465, 1.0e-3);
    EXPECT_NEAR (freq->convertFrom0to1 (0.5f), 402.15, 0.05);
}

TEST (ProcessorShell, StateTreeHasOneParamChildPerParameter)
{
    QenCorvantaAudioProcessor processor;
    const auto state = processor.valueTreeState.copyState();

    // The tree type becomes the root tag of saved state, and the preset tests expect that tag.
    EXPECT_EQ (state.getType().toString(), "Corvanta");
    EXPECT_EQ (state.getNumChildren(), 12);

    for (const auto& child : state)
    {
        EXPECT_EQ (child.getType().toString(), "PARAM");
        EXPECT_TRUE (child.hasProperty ("id"));
        EXPECT_TRUE (child.hasProperty ("value"));
    }
}
