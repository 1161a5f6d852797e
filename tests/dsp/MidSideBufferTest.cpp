/*
 * Checks the mid/side transcoder and the single-precision constants it shares. A transcoder is
 * prepared with a rate, a maximum block size and a channel count. Its buffer form and block form
 * turn the first two channels into mid = (L + R)·√½ and side = (L − R)·√½ in place, so applying it
 * twice returns the input up to float rounding. The tests compare the two forms bit-for-bit and
 * show that the buffer form's float and int arguments have no effect. They also check that a
 * sub-block changes only its own range. Buffers with other channel counts, or longer than the
 * prepared block, must stay in bounds and still give the reference result.
 */
#include <gtest/gtest.h>

#include "dsp/vk_Constants.h"
#include "dsp/vk_MidSideBuffer.h"

namespace
{
// The float nearest √½, slightly below the exact value.
constexpr float sqrtHalf = 0.70710677f;
constexpr float valueTolerance = 1.0e-7f; // well under one float step of the values below

// The spec order is rate, maximum block size, channel count.
vk::MidSideBuffer makeTranscoder (int maxBlock = 512, int channels = 2)
{
    vk::MidSideBuffer transcoder;
    transcoder.prepare ({ 48000.0, (juce::uint32) maxBlock, (juce::uint32) channels });
    return transcoder;
}

juce::AudioBuffer<float> makeNoise (int numSamples, int channels = 2, juce::int64 seed = 7)
{
    // A fixed seed makes the noise repeatable, and the values lie in [−1, 1).
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, numSamples);

    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

    return buffer;
}

// Exact float equality. An ASSERT failure leaves only this helper, not the calling test.
void expectBitIdentical (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected, const char* what)
{
    ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels()) << what;
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples()) << what;

    for (int ch = 0; ch < actual.getNumChannels(); ++ch)
        for (int i = 0; i < actual.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (ch, i), expected.getSample (ch, i)) << what << ", channel " << ch << " sample " << i;
}

struct PairCase
{
    float left, right, mid, side;
};
} // namespace

TEST (MidSideConstants, HoldTheSinglePrecisionValuesWidened)
{
    EXPECT_EQ (vk::LOGTENTEN, (double) (float) std::log (10.0)) << "ln 10 rounded to float, held as double";
    EXPECT_EQ (vk::LOGTENTEN, 2.3025851249694824) << "ln 10 rounded to float, held as double";
    EXPECT_EQ (vk::MINUS_3DB_TO_GAIN, (double) (float) std::sqrt (0.5)) << "the square root of one half rounded to float";
    // 10^(−3/20) ≈ 0.70795, which differs from √½ ≈ 0.70711.
    EXPECT_NE (vk::MINUS_3DB_TO_GAIN, std::pow (10.0, -3.0 / 20.0)) << "not the -3 dB factor";
}

TEST (MidSideBuffer, TurnsLeftRightIntoMidSideInBothForms)
{
    // For example, L = 0.25 and R = −0.5 give mid = −0.25·√½ ≈ −0.17678 and side = 0.75·√½ ≈
    // 0.53033.
    for (const auto& c : { PairCase { 1.0f, 0.0f, sqrtHalf, sqrtHalf },
             PairCase { 0.25f, -0.5f, -0.17677669f, 0.53033006f },
             PairCase { 0.3f, 0.3f, (0.3f + 0.3f) * sqrtHalf, 0.0f },
             PairCase { 0.0f, 0.0f, 0.0f, 0.0f } })
    {
        SCOPED_TRACE ("L = " + std::to_string (c.left) + ", R = " + std::to_string (c.right));
        auto transcoder = makeTranscoder();

        juce::AudioBuffer<float> buffer (2, 16), blockBuffer (2, 16);

        for (auto* b : { &buffer, &blockBuffer })
        {
            juce::FloatVectorOperations::fill (b->getWritePointer (0), c.left, 16);
            juce::FloatVectorOperations::fill (b->getWritePointer (1), c.right, 16);
        }

        // Every sample holds the same pair, so sample 3 below stands for the whole buffer.
        transcoder.lrMsTranscode (buffer, 0.0f, 0);
        juce::dsp::AudioBlock<float> block (blockBuffer);
        transcoder.lrMsTranscode (block);

        EXPECT_NEAR (buffer.getSample (0, 3), c.mid, valueTolerance) << "mid = (L + R) * sqrt(1/2)";
        EXPECT_NEAR (buffer.getSample (1, 3), c.side, valueTolerance) << "side = (L - R) * sqrt(1/2)";
        // The side channel must be exactly 0 when L equals R, and only then.
        EXPECT_EQ (buffer.getSample (1, 3) == 0.0f, c.left == c.right) << "equal channels give a side of exactly 0";
        expectBitIdentical (blockBuffer, buffer, "block form against buffer form");
    }
}

TEST (MidSideBuffer, IsItsOwnInverseUpToFloatRounding)
{
    auto transcoder = makeTranscoder();
    juce::AudioBuffer<float> unit (2, 1);
    unit.setSample (0, 0, 1.0f);
    unit.setSample (1, 0, 0.0f);
    transcoder.lrMsTranscode (unit, 0.0f, 0);
    transcoder.lrMsTranscode (unit, 0.0f, 0);
    // The first pass turns (1, 0) into (s, s). The second gives mid = 2s², which in float is
    // 0.99999994 because s is just below √½, and side = s − s = 0.
    EXPECT_EQ (unit.getSample (0, 0), 0.99999994f) << "2 * gain^2 in float";
    EXPECT_EQ (unit.getSample (1, 0), 0.0f) << "no leakage into the other channel";

    const auto original = makeNoise (512);
    auto buffer = original;
    transcoder.lrMsTranscode (buffer, 0.0f, 0);
    transcoder.lrMsTranscode (buffer, 0.0f, 0);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            ASSERT_NEAR (buffer.getSample (ch, i), original.getSample (ch, i), 4.0f * std::numeric_limits<float>::epsilon())
                << "round trip, channel " << ch << " sample " << i;
}

TEST (MidSideBuffer, IgnoresTheTrailingArgumentsOfTheBufferForm)
{
    auto transcoder = makeTranscoder();
    const auto original = makeNoise (256);
    auto reference = original, other = original;
    transcoder.lrMsTranscode (reference, 0.0f, 0);
    // A scale of 3.5 and −7 must give exactly the same output as 0 and 0.
    transcoder.lrMsTranscode (other, 3.5f, -7);
    expectBitIdentical (other, reference, "the scale always comes from gain");
}

TEST (MidSideBuffer, TranscodesABlockOnlyOverItsOwnRange)
{
    auto transcoder = makeTranscoder();
    const auto original = makeNoise (400);
    auto buffer = original, expected = original;

    juce::dsp::AudioBlock<float> whole (buffer);
    // The sub-block covers samples 100 to 299 of both channels.
    auto sub = whole.getSubBlock (100, 200);
    transcoder.lrMsTranscode (sub);

    juce::AudioBuffer<float> middle (2, 200);
    for (int ch = 0; ch < 2; ++ch)
        middle.copyFrom (ch, 0, original, ch, 100, 200);
    // The expected result transcodes a copy of just those 200 samples and pastes it back, leaving
    // the rest of the original in place.
    transcoder.lrMsTranscode (middle, 0.0f, 0);
    for (int ch = 0; ch < 2; ++ch)
        expected.copyFrom (ch, 100, middle, ch, 0, 200);

    expectBitIdentical (buffer, expected, "samples outside [100, 300) stay unchanged");
}

TEST (MidSideBuffer, StaysInBoundsForOtherChannelCountsAndLongBuffers)
{
    // Prepared for two channels, given one: there is no pair, and nothing is read past channel 0.
    auto transcoder = makeTranscoder();
    const auto mono = makeNoise (64, 1);
    auto buffer = mono;
    // The buffer form must not touch a single channel.
    transcoder.lrMsTranscode (buffer, 0.0f, 0);
    expectBitIdentical (buffer, mono, "a single channel is left alone");

    juce::dsp::AudioBlock<float> block (buffer);
    transcoder.lrMsTranscode (block);
    expectBitIdentical (buffer, mono, "a single-channel block is left alone");

    // Prepared for one channel, given two: channel 0 must not pair with itself.
    auto monoPrepared = makeTranscoder (512, 1);
    auto reference = makeTranscoder();
    auto stereo = makeNoise (64), expected = stereo;
    // A transcoder prepared for one channel must still transcode a stereo buffer exactly like one
    // prepared for two.
    monoPrepared.lrMsTranscode (stereo, 0.0f, 0);
    reference.lrMsTranscode (expected, 0.0f, 0);
    expectBitIdentical (stereo, expected, "a stereo buffer is transcoded as a pair");

    // Longer than the prepared block: every sample is still transcoded, none written past the scratch.
    auto small = makeTranscoder (64);
    auto large = makeTranscoder (1024);
    auto longBuffer = makeNoise (1000), longExpected = longBuffer, longBlockBuffer = longBuffer;
    // 1000 samples is more than the 64 prepared. The 1024-sample transcoder handles them in one
    // pass as the reference.
    small.lrMsTranscode (longBuffer, 0.0f, 0);
    large.lrMsTranscode (longExpected, 0.0f, 0);
    expectBitIdentical (longBuffer, longExpected, "a long buffer, in pieces");

    juce::dsp::AudioBlock<float> longBlock (longBlockBuffer);
    // The block form on the small transcoder must also reproduce the one-pass buffer result.
    small.lrMsTranscode (longBlock);
    expectBitIdentical (longBlockBuffer, longExpected, "a long block, in pieces");
}
