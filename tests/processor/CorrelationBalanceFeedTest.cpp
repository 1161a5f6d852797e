#include <gtest/gtest.h>

#include "processor/CorrelationBalanceFeed.h"

#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;

/** Loud stretches (one side louder, then in anti-phase) cut by silences long enough for the
    balance to decay: the feed's value after a block depends on where the loud samples end. */
std::vector<float> makeSide (bool right, int numSamples)
{
    std::vector<float> samples ((size_t) numSamples, 0.0f);
    juce::Random random (right ? 7 : 8);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto stretch = (i / 48000) % 4;
        const auto tone = (float) std::sin (0.01 * i) * (right ? 0.3f : 0.6f);
        const auto noise = (random.nextFloat() - 0.5f) * 0.05f;

        if (stretch == 1 || stretch == 3)
            samples[(size_t) i] = i % 48000 < 30000 ? 0.0f : 1.0e-9f; // the level falls below the threshold
        else
            samples[(size_t) i] = (stretch == 2 && right ? -tone : tone) + noise;
    }

    return samples;
}

/** The value after every sample, the feed run in blocks of the given size. Only block ends
    publish, so the value is read there and compared with the same position of the others. */
std::vector<float> valuesAtBlockEnds (int blockSize, const std::vector<float>& left, const std::vector<float>& right, int every)
{
    auto feed = std::make_unique<CorrelationBalanceFeed>();
    feed->prepare (sampleRate, 2, 300.0f);
    std::vector<float> values;
    const auto numSamples = (int) left.size();

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = std::min (blockSize, numSamples - start);
        feed->process (left.data() + start, right.data() + start, length);

        if ((start + length) % every == 0)
            values.push_back (feed->correlationBalanceValue.load());
    }

    return values;
}
} // namespace

TEST (LinkwitzRileyPair, MatchesJuceLowpassToTheBit)
{
    for (const auto& [fs, fc] : { std::pair { 48000.0, 300.0f }, std::pair { 44100.0, 2000.0f }, std::pair { 96000.0, 10.0f } })
    {
        SCOPED_TRACE (testing::Message() << "fs " << fs << ", fc " << fc);
        juce::dsp::LinkwitzRileyFilter<float> reference;
        reference.setType (juce::dsp::LinkwitzRileyFilterType::lowpass);
        reference.prepare ({ fs, 1, 2 });
        reference.setCutoffFrequency (fc);

        LinkwitzRileyPair pair;
        pair.setCutoff (fc, fs);
        juce::Random random (5);

        for (int i = 0; i < 20000; ++i)
        {
            auto l = random.nextFloat() * 2.0f - 1.0f;
            auto r = i % 1000 < 500 ? -l : random.nextFloat();
            const auto expectedL = reference.processSample (0, l);
            const auto expectedR = reference.processSample (1, r);
            pair.process (l, r);
            ASSERT_EQ (l, expectedL) << "sample " << i;
            ASSERT_EQ (r, expectedR) << "sample " << i;
        }
    }
}

TEST (CorrelationBalanceFeed, PublishesAtEachBlockEndTheValueOfASampleBySampleFeed)
{
    constexpr int numSamples = 192000;
    const auto left = makeSide (false, numSamples);
    const auto right = makeSide (true, numSamples);

    // Block ends common to every size below: multiples of 64 * 3 * 5.
    constexpr int every = 960;
    const auto bySample = valuesAtBlockEnds (1, left, right, every);
    ASSERT_EQ (bySample.size(), (size_t) (numSamples / every));

    for (const auto blockSize : { 64, 192, 320, 960 })
    {
        SCOPED_TRACE (blockSize);
        const auto byBlock = valuesAtBlockEnds (blockSize, left, right, every);
        ASSERT_EQ (byBlock.size(), bySample.size());

        for (size_t i = 0; i < byBlock.size(); ++i)
            ASSERT_EQ (byBlock[i], bySample[i]) << "at sample " << (i + 1) * every;
    }

    // The signal reaches every branch: balance, anti-phase, and a decay in silence down to 0.
    const auto [lowest, highest] = std::minmax_element (bySample.begin(), bySample.end());
    EXPECT_LT (*lowest, -1.0f);
    EXPECT_EQ (*highest, 0.0f);
    EXPECT_NE (std::find_if (bySample.begin(), bySample.end(), [] (float v)
                   { return v > -0.2f && v < -0.01f; }),
        bySample.end());
}
