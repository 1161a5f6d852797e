/*
 * Tests the bypass crossfade helper through a rig that drives it in a fixed order:
 * checkIfFullyBypassed first, then the chain unless the block is skipped, then postProcess only
 * while a transition is running. The chains are simple lambdas (identity, silence or all ones), so
 * the output shows the gains directly. A silent chain with a dry input of 1 gives the dry gain,
 * and a chain of ones with an input of 0 gives the processed gain. The tests cover fade lengths
 * per rate, fades over several blocks, reversals mid-fade, re-preparation mid-fade, reuse of the
 * dry copy's storage, mono inputs and a zero-length fade.
 */
#include <gtest/gtest.h>

#include <functional>

#include "dsp/BypassHelper.h"

namespace
{
constexpr int blockSize = 512;
constexpr float gainTolerance = 1.0e-5f; // fade gains accumulated in float over a 30 ms fade

using Chain = std::function<void (juce::AudioBuffer<float>&)>;

const Chain identity = [] (juce::AudioBuffer<float>&) {};
const Chain silence = [] (juce::AudioBuffer<float>& b)
{ b.clear(); };
const Chain ones = [] (juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        juce::FloatVectorOperations::fill (b.getWritePointer (ch), 1.0f, b.getNumSamples());
};

/** Runs blocks the way the processor does: check, the chain unless skipped, then the fade. */
struct BypassRig
{
    explicit BypassRig (double sampleRate, int numInputChannels = 2)
    {
        prepare (sampleRate, numInputChannels);
    }

    void prepare (double sampleRate, int numInputChannels = 2)
    {
        // The output is always declared as two channels; numInputChannels gives how many of them
        // carry input.
        bypass.prepare ({ sampleRate, (juce::uint32) blockSize, 2 }, numInputChannels);
    }

    /** Returns whether the chain was skipped. */
    bool run (juce::AudioBuffer<float>& buffer, bool flag, const Chain& chain)
    {
        // When this returns true the block is left as it came in, and both the chain and
        // postProcess are skipped.
        if (bypass.checkIfFullyBypassed (flag, buffer))
            return true;

        chain (buffer);

        // postProcess runs only during a fade; outside one, the chain's output stands alone.
        if (bypass.transitionActive)
            bypass.postProcess (buffer);

        return false;
    }

    /** A block of constant input; returns channel 0 of the output. */
    std::vector<float> runConstant (bool flag, float input, const Chain& chain, int numSamples = blockSize)
    {
        // Both channels get the same constant, and only channel 0 is returned.
        juce::AudioBuffer<float> buffer (2, numSamples);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), input, numSamples);

        run (buffer, flag, chain);
        return { buffer.getReadPointer (0), buffer.getReadPointer (0) + numSamples };
    }

    BypassHelper bypass;
};

juce::AudioBuffer<float> makeNoise (int numSamples, juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

    return buffer;
}
} // namespace

TEST (BypassHelper, FadesOverThirtyMilliseconds)
{
    struct Case
    {
        double sampleRate;
        int fadeLength;
    };

    // 30 ms in samples: 0.03 · 44100 = 1323 and 0.03 · 48000 = 1440. At 10 Hz, 0.03 · 10 = 0.3,
    // which becomes the minimum of one sample.
    for (const auto& c : { Case { 44100.0, 1323 }, Case { 48000.0, 1440 }, Case { 96000.0, 2880 },
             Case { 192000.0, 5760 }, Case { 10.0, 1 } })
    {
        BypassRig rig (c.sampleRate);
        EXPECT_EQ (rig.bypass.fadeLength, c.fadeLength) << "at " << c.sampleRate << " Hz (at least one sample)";
    }

    // Before any prepare the helper uses 882 samples and starts fully active.
    EXPECT_EQ (BypassHelper().fadeLength, 882) << "a new helper fades over 882 samples";
    EXPECT_TRUE (BypassHelper().fullyActive) << "a new helper is fully active";
}

TEST (BypassHelper, FadesToBypassInPiecesAndThenPassesTheInputUntouched)
{
    // The chain outputs silence, so the output is the dry copy times the fade progress j / 1440.
    BypassRig rig (48000.0);
    std::vector<float> output;

    // Three 512-sample blocks cover the 1440-sample fade as 512 + 512 + 416, which leaves 96
    // samples of pure dry at the end of the third block.
    for (int block = 0; block < 3; ++block)
    {
        const auto out = rig.runConstant (true, 1.0f, silence);
        output.insert (output.end(), out.begin(), out.end());
        EXPECT_EQ (rig.bypass.transitionActive, block < 2) << "the fade takes 512, 512 and 416 samples; block " << block;
    }

    // With a silent chain, fade sample j equals 1 · j / 1440, the dry gain rising linearly from 0.
    for (int j = 0; j < 1440; ++j)
        ASSERT_NEAR (output[(size_t) j], (float) j / 1440.0f, gainTolerance) << "dry gain at fade sample " << j;

    for (int j = 1440; j < 1536; ++j)
        ASSERT_EQ (output[(size_t) j], 1.0f) << "after the fade the third block carries the dry signal only, sample " << j;

    EXPECT_TRUE (rig.bypass.fullyBypassed) << "the fade ended in the bypassed state";
    EXPECT_EQ (rig.bypass.fadePosition, 0) << "the fade state is cleared";

    const auto input = makeNoise (blockSize, 3);
    auto buffer = input;
    // Once fully bypassed, run returns true and the noise comes back unchanged.
    EXPECT_TRUE (rig.run (buffer, true, silence)) << "a fully bypassed block skips the chain";

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i)) << "bypassed output is the input, channel " << ch << " sample " << i;
}

TEST (BypassHelper, FadesBetweenEqualSignalsWithoutChangingThem)
{
    // With an identity chain both faded signals are the input: their gains must sum to one.
    for (const auto flag : { true, false })
    {
        // At 44.1 kHz the fade is 1323 samples, which four 512-sample blocks (2048 samples) cover
        // whole.
        BypassRig rig (44100.0);

        // For the fade out of bypass, the rig first goes fully into bypass with four blocks of
        // zeros.
        if (! flag)
            for (int block = 0; block < 4; ++block)
                rig.runConstant (true, 0.0f, identity);

        for (int block = 0; block < 4; ++block)
        {
            const auto input = makeNoise (blockSize, block + 10);
            auto buffer = input;
            rig.run (buffer, flag, identity);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_NEAR (buffer.getSample (ch, i), input.getSample (ch, i), 2.0f * gainTolerance)
                        << (flag ? "into" : "out of") << " bypass, block " << block << " channel " << ch << " sample " << i;
        }
    }
}

TEST (BypassHelper, SwitchingBackFromBypassStartsFromTheDrySignal)
{
    BypassRig dryRig (48000.0), processedRig (48000.0);

    for (int block = 0; block < 3; ++block)
    {
        // Three blocks complete the 1440-sample fade, leaving both rigs fully bypassed.
        dryRig.runConstant (true, 1.0f, silence);
        processedRig.runConstant (true, 0.0f, ones);
    }

    // Dry 1 with a silent chain shows the dry gain; dry 0 with a chain of ones shows the processed gain.
    const auto dry = dryRig.runConstant (false, 1.0f, silence);
    const auto processed = processedRig.runConstant (false, 0.0f, ones);

    // At the first sample back the dry gain is exactly 1 and the processed gain exactly 0, so
    // leaving bypass starts without a step.
    EXPECT_EQ (dry[0], 1.0f) << "the first fade sample keeps the dry signal at gain 1";
    EXPECT_EQ (processed[0], 0.0f) << "the first fade sample has the processed signal at gain 0";
    // After 511 samples the processed gain is 511 / 1440 ≈ 0.355.
    EXPECT_NEAR (processed[511], 511.0f / 1440.0f, gainTolerance) << "the processed gain rises with the progress";
}

TEST (BypassHelper, AReversalMidFadeContinuesFromThePresentGains)
{
    // One block into a fade to bypass (progress 512 / 1440), then back: the dry gain must go
    // on from where it stands, not jump to its complement.
    BypassRig dryRig (48000.0), processedRig (48000.0);
    // After this 512-sample block the dry gain stands at about 511 / 1440 ≈ 0.355 at its last
    // sample.
    const auto dryBefore = dryRig.runConstant (true, 1.0f, silence);
    const auto processedBefore = processedRig.runConstant (true, 0.0f, ones);

    const auto dryAfter = dryRig.runConstant (false, 1.0f, silence);
    const auto processedAfter = processedRig.runConstant (false, 0.0f, ones);
    const auto step = 1.0f / 1440.0f;

    // A tolerance of 1.5 steps of 1/1440 lets the first sample after the reversal sit one step on
    // from the last one before it.
    EXPECT_NEAR (dryAfter[0], dryBefore[511], 1.5f * step) << "the dry gain continues across the reversal";
    EXPECT_NEAR (processedAfter[0], processedBefore[511], 1.5f * step) << "the processed gain continues across the reversal";
    EXPECT_LT (dryAfter[1], dryAfter[0]) << "and now falls back";
    // 512 samples back from about 512/1440 reach 0, so the reverse fade runs at the same rate per
    // sample.
    EXPECT_NEAR (dryAfter[511], 0.0f, 1.5f * step) << "the way back takes as long as the way there";
    EXPECT_NEAR (processedAfter[511], 1.0f, 1.5f * step) << "the way back takes as long as the way there";
    EXPECT_TRUE (dryRig.bypass.fullyActive) << "the fade ended in the active state";
    EXPECT_FALSE (dryRig.bypass.transitionActive) << "no transition is left running";

    // A reversal in the middle of a block's fade piece: a block of 100 samples, then back.
    BypassRig shortRig (48000.0);
    // 100 samples into bypass leave the dry gain near 99/1440 ≈ 0.069, and the next 100 samples
    // back bring it to 0, ending the fade.
    const auto first = shortRig.runConstant (true, 1.0f, silence, 100);
    const auto second = shortRig.runConstant (false, 1.0f, silence, 100);
    EXPECT_NEAR (second[0], first[99], 1.5f * step) << "continuity after a 100-sample piece";
    EXPECT_TRUE (shortRig.bypass.fullyActive) << "100 samples back end the fade";
}

TEST (BypassHelper, APreparationMidFadeKeepsTheProgressAndStaysInsideTheBlock)
{
    // Four blocks into a 96 kHz fade (2048 of 2880 samples), then 48 kHz (1440): the old
    // position lies past the new fade length.
    BypassRig rig (96000.0);
    std::vector<float> before;
    for (int block = 0; block < 4; ++block)
        before = rig.runConstant (true, 1.0f, silence);

    rig.prepare (48000.0);
    // 2048 of 2880 is about 71 %, which maps to about 1024 of 1440. Keeping 2048 unchanged would
    // lie past the new length.
    EXPECT_LE (rig.bypass.fadePosition, rig.bypass.fadeLength) << "the position fits the new fade";

    const auto after = rig.runConstant (true, 1.0f, silence);
    EXPECT_NEAR (after[0], before[511], 2.0f / 1440.0f) << "the dry gain goes on from where it stood";

    for (const auto value : after)
        ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << "every gain stays between 0 and 1";

    // About 416 samples remain after the re-preparation, fewer than 512, so the last sample of the
    // block is the dry 1.
    EXPECT_EQ (after[511], 1.0f) << "the remaining 29 % of the shorter fade ends within this block";
    EXPECT_TRUE (rig.bypass.fullyBypassed) << "the fade ended in the bypassed state";
}

TEST (BypassHelper, CopiesTheDryBlockWithoutReallocating)
{
    BypassRig rig (48000.0);
    // This first block starts a fade and so sizes the dry copy.
    rig.runConstant (true, 1.0f, silence);
    const auto* storage = rig.bypass.dryCopy.getReadPointer (0);

    for (const auto n : { 100, blockSize, 1, 300 })
    {
        // Flipping the target on every call starts a new fade or a reversal each time, so every
        // block needs a dry copy. Blocks of 100, 512, 1 and 300 samples must all reuse the same
        // storage, with its length set to the block's.
        rig.runConstant (! rig.bypass.bypassTarget, 1.0f, silence, n);
        EXPECT_EQ (rig.bypass.dryCopy.getReadPointer (0), storage) << "a block of " << n << " samples reuses the prepared copy";
        EXPECT_EQ (rig.bypass.dryCopy.getNumSamples(), n) << "the copy has the block's length";
    }
}

TEST (BypassHelper, CarriesAMonoInputInBothDryChannels)
{
    // One input channel with the rig's two-channel output sets duplicateFirstChannel.
    BypassRig rig (48000.0, 1);
    EXPECT_TRUE (rig.bypass.duplicateFirstChannel) << "a mono input on a stereo output";

    juce::AudioBuffer<float> buffer;

    for (int block = 0; block < 3; ++block)
    {
        buffer = makeNoise (blockSize, 20 + block);
        // Channel 1 is zeroed, so it can only match channel 0 through the duplicated dry copy.
        buffer.clear (1, 0, blockSize);
        rig.run (buffer, true, silence);
    }

    // From sample 416 of the third block the fade is over and the output is the dry copy, with
    // channel 1 holding channel 0's samples.
    for (int i = 416; i < blockSize; ++i)
        ASSERT_EQ (buffer.getSample (1, i), buffer.getSample (0, i)) << "channel 1 carries channel 0's dry signal, sample " << i;

    // A one-channel block must not make the copy write a second channel it does not have.
    BypassRig monoRig (48000.0, 1);
    juce::AudioBuffer<float> mono (1, blockSize);
    mono.clear();
    mono.setSample (0, 7, 0.5f);
    // The helper is prepared for a mono input on stereo output, yet this buffer has only one
    // channel.
    monoRig.run (mono, true, silence);
    EXPECT_EQ (monoRig.bypass.dryCopy.getNumChannels(), 1) << "the copy has the block's channels";
    // Sample 7 has fade progress 7/1440, so its output is 0.5 · 7/1440 ≈ 0.00243.
    EXPECT_NEAR (mono.getSample (0, 7), 0.5f * 7.0f / 1440.0f, gainTolerance) << "the single channel still fades";
}

TEST (BypassHelper, CompletesAFadeOfZeroLengthAtOnce)
{
    BypassHelper bypass;
    // Set directly on an unprepared helper, bypassing the at-least-one-sample rule that prepare
    // applies.
    bypass.fadeLength = 0;

    juce::AudioBuffer<float> buffer (2, 64);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, 64);

    // Switching to bypass returns false, so the chain still runs on this block.
    EXPECT_FALSE (bypass.checkIfFullyBypassed (true, buffer)) << "the switch block still runs the chain";
    // The cleared buffer stands for the processed signal, so postProcess shows where the dry 0.5
    // takes over.
    buffer.clear();
    bypass.postProcess (buffer);

    // A fade of one sample: sample 0 still has progress 0, the dry signal has taken over after it.
    EXPECT_EQ (buffer.getSample (0, 0), 0.0f) << "the first sample is the processed signal";
    for (int i = 1; i < 64; ++i)
        ASSERT_EQ (buffer.getSample (0, i), 0.5f) << "the dry signal takes over at once, sample " << i;

    EXPECT_TRUE (bypass.fullyBypassed) << "and the fade is over";
    EXPECT_EQ (bypass.fadeGainEnd, 0.0f) << "with its state cleared";
}
