/*
 * Checks that the processor treats NaN and infinite input samples like silence. Each run with bad
 * samples is compared bit for bit with a run that has 0 in their place, from a settle time
 * onwards, across a table of parameter settings and block sizes of 1, 64 and 512. Further tests
 * overflow the chain with huge finite samples, write non-finite values straight into chosen filter
 * states, and check the bypass fade in both directions. makeProcessor applies the settings and the
 * layout before prepare, and processInBlocks processes a signal in place through views, so each
 * buffer ends up holding the output.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "AudioChecks.h"
#include "ProcessorTestHelpers.h"

using namespace ProcessorTestHelpers;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int badAt = 2400; // 50 ms in
constexpr int settleAfter = 4800; // 0.1 s
// 2400 + 4800 + 1024 = 8224 samples, which leaves 1024 samples after the settle window for the
// comparison.
constexpr int signalLength = badAt + settleAfter + 1024;
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

struct Setting
{
    const char* id;
    float value;
};

struct SettingsRow
{
    const char* what;
    std::vector<Setting> settings;
    // When set, makeProcessor gives the processor a mono input and a stereo output.
    bool monoInput = false;
};

const std::vector<SettingsRow>& settingsTable()
{
    // This function-local static is built on first use and shared by both tests that loop over the
    // table.
    static const std::vector<SettingsRow> rows {
        { "Classic, defaults", {} },
        { "Classic, Width 0", { { "widthParam", 0 } } },
        { "Flat, Width 0", { { "modeParam", 1 }, { "widthParam", 0 } } },
        { "Flat, Width 30, Gain +6 dB, 12 dB/Oct", { { "modeParam", 1 }, { "widthParam", 30 }, { "gainParam", 6 }, { "slopeParam", 1 } } },
        { "Flat, Harmonics 50 %, Solo", { { "modeParam", 1 }, { "harmDriveParam", 50 }, { "monFocusParam", 1 } } },
        { "Classic, Harmonics 100 %, Delta", { { "harmDriveParam", 100 }, { "monSourceParam", 2 } } },
        { "Classic, Width 20, Pre", { { "widthParam", 20 }, { "monSourceParam", 1 } } },
        { "Flat, Width 20, Delta, Side", { { "modeParam", 1 }, { "widthParam", 20 }, { "monSourceParam", 2 }, { "monMsParam", 2 } } },
        { "Classic, Width 0, Input +20 dB", { { "widthParam", 0 }, { "inputParam", 20 } } },
        { "Flat, Harmonics 80 %, Input +20 dB, Output +20 dB", { { "modeParam", 1 }, { "harmDriveParam", 80 }, { "inputParam", 20 }, { "outputParam", 20 } } },
        { "Classic, Width 40, mono input", { { "widthParam", 40 } }, true },
    };
    return rows;
}

/** Where the bad values go: channel, first sample, count. */
struct BadValue
{
    const char* what;
    float value;
    int start, count;
    bool bothChannels;
};

// The last case puts its NaN at sample 0, so it arrives in the very first block processed after
// prepare.
const BadValue badValues[] = {
    { "NaN", notANumber, badAt, 1, false },
    { "+Inf", infinity, badAt, 1, false },
    { "-Inf", -infinity, badAt, 1, false },
    { "a run of 64 NaN", notANumber, badAt, 64, false },
    { "NaN in both channels", notANumber, badAt, 1, true },
    { "NaN in the first sample after prepare", notANumber, 0, 1, false },
};

/** Low band wide and unequal, some high band, both channels distinct; below full scale. */
juce::AudioBuffer<float> makeProgramme (int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);

    // The left channel is 0.5·low + 0.1·high and the right is −0.3·low + 0.2·high. Their peaks
    // stay at or below 0.6 and 0.5, and the low band differs in sign and level between the
    // channels.
    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = (double) i / sampleRate;
        const auto low = std::sin (juce::MathConstants<double>::twoPi * 55.0 * t);
        const auto high = std::sin (juce::MathConstants<double>::twoPi * 1700.0 * t);
        buffer.setSample (0, i, (float) (0.5 * low + 0.1 * high));
        buffer.setSample (1, i, (float) (-0.3 * low + 0.2 * high));
    }

    return buffer;
}

std::unique_ptr<QenCorvantaAudioProcessor> makeProcessor (const SettingsRow& row, int blockSize)
{
    auto processor = std::make_unique<QenCorvantaAudioProcessor>();

    // The layout is set before prepare, so prepare already sees the mono input.
    if (row.monoInput)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::mono());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        processor->setBusesLayout (layout);
    }

    // The settings go in before prepare, so the processor is prepared with them already in place.
    for (const auto& s : row.settings)
        setParameter (*processor, s.id, s.value);

    prepare (*processor, sampleRate, blockSize);
    return processor;
}

/** Processes the whole signal in blocks of blockSize, in place. */
void processInBlocks (QenCorvantaAudioProcessor& processor, juce::AudioBuffer<float>& signal, int blockSize)
{
    juce::MidiBuffer midi;

    for (int start = 0; start < signal.getNumSamples(); start += blockSize)
    {
        // The view starts at `start` and is clipped at the end. For example, 8224 samples in
        // blocks of 512 end with a 32-sample block at 8192. Two channels are always passed, even
        // for the mono-input row.
        juce::AudioBuffer<float> view (signal.getArrayOfWritePointers(), 2, start, juce::jmin (blockSize, signal.getNumSamples() - start));
        processor.processBlock (view, midi);
    }
}

/** The first sample at or after `from` where the two differ bit for bit, or -1. */
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from)
{
    // memcmp compares bit patterns, which is stricter than ==. Two NaNs with the same bits count
    // as equal, while −0 and +0 count as a difference.
    for (int i = from; i < a.getNumSamples(); ++i)
        for (int ch = 0; ch < 2; ++ch)
            if (std::memcmp (a.getReadPointer (ch, i), b.getReadPointer (ch, i), sizeof (float)) != 0)
                return i;

    return -1;
}

// This returns the sample index and not the channel. Every channel of the buffer is checked.
int firstNonFinite (const juce::AudioBuffer<float>& buffer, int from = 0)
{
    for (int i = from; i < buffer.getNumSamples(); ++i)
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return i;

    return -1;
}
} // namespace

TEST (NonFiniteInput, IsSilenceAndLeavesNoTrace)
{
    // The programme is built once and copied for each combination: 11 rows × 6 bad values × 3
    // block sizes gives 198 pairs of runs.
    const auto programme = makeProgramme (signalLength);

    for (const auto& row : settingsTable())
        for (const auto& bad : badValues)
            for (const int blockSize : { 1, 64, 512 })
            {
                SCOPED_TRACE (juce::String (row.what) + "; " + bad.what + "; blocks of " + juce::String (blockSize));

                auto withBad = programme;
                // withZero is the reference: the same signal with 0 where the bad values go. Any
                // later difference from it is a trace left by the bad value.
                auto withZero = programme;

                // Cases that are not marked bothChannels put their bad values on channel 0 only.
                for (int ch = 0; ch < (bad.bothChannels ? 2 : 1); ++ch)
                    for (int i = bad.start; i < bad.start + bad.count; ++i)
                    {
                        withBad.setSample (ch, i, bad.value);
                        withZero.setSample (ch, i, 0.0f);
                    }

                // Each run gets a fresh processor, so no state passes from one run to the other.
                processInBlocks (*makeProcessor (row, blockSize), withBad, blockSize);
                processInBlocks (*makeProcessor (row, blockSize), withZero, blockSize);

                EXPECT_EQ (firstNonFinite (withBad), -1) << "a non-finite output sample";
                // The comparison starts settleAfter samples after the first bad sample. That is
                // 2400 + 4800 = 7200 for most cases, and 4800 for the case at sample 0. Before
                // that point the two outputs may differ.
                EXPECT_EQ (firstDifference (withBad, withZero, bad.start + settleAfter), -1)
                    << "0.1 s after the bad value the output differs from that of a run with 0 in its place";
            }
}

TEST (NonFiniteInput, FiniteSamplesTheChainCannotHoldLeaveNoLastingTrace)
{
    // Samples near the float limit overflow inside the chain, or at +20 dB already at the input
    // gain. Whatever that block gives, every filter must be back to finite states by the block
    // after it: the output stays finite and still follows the programme.
    constexpr int blockSize = 256;
    // The huge run starts at sample 1024, the first sample of the fifth 256-sample block, and its
    // 64 samples stay inside that block.
    constexpr int hugeAt = 4 * blockSize;
    constexpr int hugeCount = 64;
    const auto programme = makeProgramme (24 * blockSize);

    for (const auto& row : settingsTable())
        for (const float huge : { 3.0e38f, 3.0e37f })
        {
            SCOPED_TRACE (juce::String (row.what) + "; run of +-" + juce::String (huge));
            auto signal = programme;

            // Sample i on channel ch is +huge when i + ch is even. Each channel therefore
            // alternates in sign, and the two channels are opposite at every sample.
            for (int i = hugeAt; i < hugeAt + hugeCount; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    signal.setSample (ch, i, (i + ch) % 2 == 0 ? huge : -huge);

            processInBlocks (*makeProcessor (row, blockSize), signal, blockSize);

            // The check starts at 1280, the first sample of the block after the huge one. The
            // output of the huge block itself may be anything.
            EXPECT_EQ (firstNonFinite (signal, hugeAt + blockSize), -1) << "a non-finite output sample after the block of huge samples";
            // A last block louder than 1e-3 shows that the programme still comes through rather
            // than being muted.
            EXPECT_GT (signal.getMagnitude (signal.getNumSamples() - blockSize, blockSize), 1.0e-3f) << "silent afterwards";
        }
}

TEST (NonFiniteInput, AFilterStateLeftNonFiniteIsResetByTheNextBlock)
{
    // Whatever made it so, a NaN in any filter state the chain uses is gone after one block.
    using Processor = QenCorvantaAudioProcessor;

    // poison writes directly into a member of the processor, so the test does not depend on any
    // input managing to drive that state non-finite.
    struct Case
    {
        const char* what;
        std::vector<Setting> settings;
        std::function<void (Processor&)> poison;
    };

    const Case cases[] = {
        { "Classic crossover, 6 dB/Oct", {}, [] (Processor& p)
            { p.classicLowpassL.onePole.sampleState = notANumber; } },
        { "Classic crossover, 12 dB/Oct", { { "slopeParam", 1 } }, [] (Processor& p)
            { p.classicLowpassR.sections[0].ic2eq = notANumber; } },
        { "Flat side shelf", { { "modeParam", 1 }, { "widthParam", 30 } }, [] (Processor& p)
            { p.sideShelf.shelves[0].ic1eq = notANumber; } },
        { "Flat side cut", { { "modeParam", 1 }, { "widthParam", 0 } }, [] (Processor& p)
            { p.sideShelf.onePole.sampleState = infinity; } },
        { "Flat make-up shelf", { { "modeParam", 1 }, { "gainParam", 3 } }, [] (Processor& p)
            { p.makeUpShelf.channelIc2eq[1] = notANumber; } },
        { "Classic Solo filter", { { "monFocusParam", 1 } }, [] (Processor& p)
            { p.soloLowpassClassic.onePole.channelStates[0] = notANumber; } },
        { "Flat Solo filter", { { "modeParam", 1 }, { "slopeParam", 1 }, { "monFocusParam", 1 } }, [] (Processor& p)
            { p.soloLowpassFlat.sections[0].channelIc1eq[1] = -infinity; } },
        { "harmonics band filter", { { "harmDriveParam", 60 } }, [] (Processor& p)
            { p.harmonics.bandFilter.onePole.channelStates[1] = notANumber; } },
        { "harmonics low-pass", { { "harmDriveParam", 60 } }, [] (Processor& p)
            { p.harmonics.harmonicsLowpass.channelStates[0] = notANumber; } },
        { "harmonics high-pass", { { "harmDriveParam", 60 } }, [] (Processor& p)
            { p.harmonics.harmonicsHighpass.channelIc2eq[0] = notANumber; } },
    };

    constexpr int blockSize = 256;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The row is built inline, with monoInput left false.
        auto processor = makeProcessor ({ c.what, c.settings }, blockSize);
        auto warmUp = makeProgramme (8 * blockSize);
        // Eight warm-up blocks leave the filters holding ordinary state before one value is
        // overwritten.
        processInBlocks (*processor, warmUp, blockSize);

        c.poison (*processor);
        auto next = makeProgramme (3 * blockSize);
        processInBlocks (*processor, next, blockSize);

        // The non-finite output must appear within the first block after poisoning, because the
        // search from sample 256 onwards must find none.
        EXPECT_NE (firstNonFinite (next), -1) << "the poisoned state is not in use: the case tests nothing";
        EXPECT_EQ (firstNonFinite (next, blockSize), -1) << "a non-finite output sample after the block that showed it";
    }
}

TEST (NonFiniteInput, BypassFadesStayFiniteAndFullBypassLeavesTheInputUntouched)
{
    constexpr int blockSize = 256;
    // 0.030000001192092896 × 48000 is about 1440.00006, which truncates to 1440 samples.
    constexpr auto fadeLength = (int) (0.030000001192092896 * sampleRate);

    // The programme with a NaN every 300 samples, on alternate channels.
    auto input = makeProgramme (8192);
    // The NaNs fall at samples 100, 400, 700 and so on, so the first one lands inside the
    // 1440-sample fade.
    for (int i = 100; i < input.getNumSamples(); i += 300)
        input.setSample (i % 2, i, notANumber);

    // The lambda copies the signal before processing in place, so `input` stays unchanged for the
    // later comparison.
    auto run = [&] (QenCorvantaAudioProcessor& processor, const juce::AudioBuffer<float>& signal)
    {
        auto output = signal;
        processInBlocks (processor, output, blockSize);
        return output;
    };

    for (const float bypassTo : { 1.0f, 0.0f })
    {
        SCOPED_TRACE (bypassTo != 0.0f ? "fading to bypass" : "fading back from bypass");
        QenCorvantaAudioProcessor processor;
        setParameter (processor, "widthParam", 0.0f);
        // The processor starts in the opposite bypass state and is warmed up for 8192 samples, so
        // the switch below starts a fade from a settled state.
        setParameter (processor, "bypassParam", 1.0f - bypassTo);
        prepare (processor, sampleRate, blockSize);
        juce::ignoreUnused (run (processor, makeProgramme (8192)));

        setParameter (processor, "bypassParam", bypassTo);
        const auto fade = run (processor, input);
        const auto firstBad = firstNonFinite (fade);

        if (bypassTo != 0.0f)
        {
            // A result of −1 fails this check too. After the fade, the NaNs from the input must
            // come through, and none may appear during the fade.
            EXPECT_GE (firstBad, fadeLength) << "a non-finite sample before the fade to bypass ended";

            // A second pass over the same input runs fully bypassed, because the fade has ended.
            // The comparison is bit for bit, so the NaNs must keep their exact bits.
            const auto bypassed = run (processor, input);
            EXPECT_EQ (firstDifference (bypassed, input, 0), -1) << "fully bypassed, the input passes untouched, NaNs included";
        }
        else
        {
            // While fading back in, no NaN from the input may appear anywhere in the output.
            EXPECT_EQ (firstBad, -1) << "a non-finite sample while fading back in";
        }
    }
}
