/*
 * Feeds stereo sine mixtures through the full processing chain in 512-sample blocks at 48 kHz and
 * compares the output with what each setting must produce. The tests cover transparency at full
 * width, reference filters at zero width, monitor taps, gain conversion, bypass fading, the meter,
 * harmonics, and extreme settings. Signals continue across calls through a sample offset, so the
 * measured pass keeps the phase of the settling pass. Several tests copy the processor's own
 * filter objects after settling and run the copies alongside it. The expected output then comes
 * from the same filter state.
 */
#include <gtest/gtest.h>

#include "AudioChecks.h"
#include "ProcessorTestHelpers.h"

using namespace ProcessorTestHelpers;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double twoPi = juce::MathConstants<double>::twoPi;

/** A stereo test signal: a sine per channel with its own frequency, level and phase. */
struct Tone
{
    double frequency;
    float left, right; // levels; a negative level inverts the channel
};

// Sums each tone into a cleared buffer. The offset continues the phase, so makeSignal (t, n,
// 48000) picks up exactly where makeSignal (t, 48000) ended.
juce::AudioBuffer<float> makeSignal (std::initializer_list<Tone> tones, int numSamples, int offset = 0)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();

    for (const auto& tone : tones)
        for (int i = 0; i < numSamples; ++i)
        {
            const auto v = (float) std::sin (twoPi * tone.frequency * (i + offset) / sampleRate);
            buffer.addSample (0, i, tone.left * v);
            buffer.addSample (1, i, tone.right * v);
        }

    return buffer;
}

float rms (const float* data, int numSamples)
{
    double sum = 0.0;
    for (int i = 0; i < numSamples; ++i)
        sum += (double) data[i] * data[i];
    // jmax stops a zero length from dividing by zero; the result is then 0.
    return (float) std::sqrt (sum / juce::jmax (1, numSamples));
}

class ProcessorChainTest : public ::testing::Test
{
protected:
    void SetUp() override { prepare (processor, sampleRate, blockSize); }

    /** Processes the signal in blocks; returns the output. */
    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& input)
    {
        // Works on a copy, so the caller's input stays intact for comparison.
        juce::AudioBuffer<float> output (input);
        juce::MidiBuffer midi;

        for (int start = 0; start < output.getNumSamples(); start += blockSize)
        {
            const auto length = juce::jmin (blockSize, output.getNumSamples() - start);
            // The view borrows the copy's channels from this offset. The last block is shorter
            // when the length is not a multiple of 512; for example, 1000 samples run as 512 then
            // 488.
            juce::AudioBuffer<float> view (output.getArrayOfWritePointers(), 2, start, length);
            processor.processBlock (view, midi);
        }

        return output;
    }

    /** Runs enough blocks of the signal for every ramp to end, then the block to measure. */
    juce::AudioBuffer<float> settleAndProcess (std::initializer_list<Tone> tones, int numSamples = 8192)
    {
        // One second of signal lets ramps and filter transients finish. The measured part starts
        // at offset 48000, so its phase continues the settling run.
        juce::ignoreUnused (process (makeSignal (tones, 48000)));
        return process (makeSignal (tones, numSamples, 48000));
    }

    QenCorvantaAudioProcessor processor;
};
} // namespace

TEST_F (ProcessorChainTest, ClassicAtFullWidthIsBitTransparent)
{
    // High band plus low band, summed in double, gives the input back to the bit, except for a
    // sample a millionth of the low band's size, whose last bits the sum cannot hold.
    constexpr float exactAbove = 1.0e-6f;
    // Samples below exactAbove are instead compared within this absolute tolerance.
    constexpr float tinyTolerance = 1.0e-12f;

    for (const float slope : { 0.0f, 1.0f })
    {
        setParameter (processor, "slopeParam", slope);
        // 80 Hz is below and 3000 Hz above the default 300 Hz cutoff. The high tone's right
        // channel is inverted, so both mid and side carry content.
        const auto input = makeSignal ({ { 80.0, 0.5f, 0.2f }, { 3000.0, 0.1f, -0.3f } }, 4096);
        // The first pass sets the filter state. The same input is then processed again and
        // compared sample by sample.
        juce::ignoreUnused (process (input));
        const auto output = process (input);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
            {
                const auto in = input.getSample (ch, i), out = output.getSample (ch, i);

                if (std::abs (in) >= exactAbove)
                    ASSERT_EQ (out, in) << "slope " << slope << ", channel " << ch << ", sample " << i;
                else
                    ASSERT_NEAR (out, in, tinyTolerance) << "slope " << slope << ", channel " << ch << ", sample " << i;
            }
    }
}

TEST_F (ProcessorChainTest, FlatAtFullWidthIsTransparentWithinRounding)
{
    // About 1.85 times single-precision epsilon, scaled by the peak level.
    constexpr float tolerance = 2.2e-7f; // of the peak level

    setParameter (processor, "modeParam", 1.0f);

    for (const float slope : { 0.0f, 1.0f })
    {
        setParameter (processor, "slopeParam", slope);
        const auto input = makeSignal ({ { 80.0, 0.5f, 0.2f }, { 3000.0, 0.1f, -0.3f } }, 4096);
        juce::ignoreUnused (process (input));
        const auto output = process (input);
        const auto peak = input.getMagnitude (0, input.getNumSamples());

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_NEAR (output.getSample (ch, i), input.getSample (ch, i), tolerance * peak)
                    << "slope " << slope << ", channel " << ch << ", sample " << i;
    }
}

TEST_F (ProcessorChainTest, ClassicAtZeroWidthKeepsOnlyTheHighBandSide)
{
    setParameter (processor, "widthParam", 0.0f);

    for (const int slope : { 0, 1 })
    {
        SCOPED_TRACE (slope == 0 ? "6 dB/Oct" : "12 dB/Oct");
        setParameter (processor, "slopeParam", (float) slope);
        const auto input = makeSignal ({ { 60.0, 0.6f, -0.2f }, { 2500.0, 0.1f, 0.3f } }, 48000);
        juce::ignoreUnused (process (input));

        // The same crossover, run beside the processor from the same state on the next block.
        vk::LowpassWithSlopes referenceL = processor.classicLowpassL, referenceR = processor.classicLowpassR;
        const auto next = makeSignal ({ { 60.0, 0.6f, -0.2f }, { 2500.0, 0.1f, 0.3f } }, 4096, 48000);
        const auto output = process (next);

        for (int i = 0; i < next.getNumSamples(); ++i)
        {
            const auto l = next.getSample (0, i), r = next.getSample (1, i);
            // The high band is the input minus its low-passed part. Its left minus right is the
            // side content that must remain at zero width.
            const auto highSide = (double) (l - referenceL.processSample (l)) - (double) (r - referenceR.processSample (r));
            const auto side = (double) output.getSample (0, i) - output.getSample (1, i);
            ASSERT_NEAR (side, highSide, 1.0e-5) << "sample " << i;
        }
    }
}

TEST_F (ProcessorChainTest, FlatAtZeroWidthCutsTheLowBandSide)
{
    setParameter (processor, "modeParam", 1.0f);
    setParameter (processor, "widthParam", 0.0f);

    for (const int slope : { 0, 1 })
    {
        SCOPED_TRACE (slope == 0 ? "6 dB/Oct" : "12 dB/Oct");
        setParameter (processor, "slopeParam", (float) slope);
        const std::initializer_list<Tone> signal { { 40.0, 0.5f, -0.3f }, { 4000.0, 0.2f, -0.2f } };
        juce::ignoreUnused (process (makeSignal (signal, 48000)));

        // The side filter, run beside the processor from the same state on the next block: at
        // Gain 0 dB the make-up shelf passes everything, so the output's side is the filtered side.
        auto reference = processor.sideShelf;
        const auto next = makeSignal (signal, 4096, 48000);
        const auto output = process (next);
        // 1/√2, the same side scaling that the Side monitor check below confirms.
        const auto k = 0.70710677f;

        for (int i = 0; i < next.getNumSamples(); ++i)
        {
            const auto l = next.getSample (0, i), r = next.getSample (1, i);
            const auto side = reference.processSample ((l - r) * k);
            // Left minus right of the output is twice its side signal, and that side is the
            // filtered input side scaled by the named constant.
            const auto expected = 2.0 * (double) side * vk::MINUS_3DB_TO_GAIN;
            ASSERT_NEAR ((double) output.getSample (0, i) - output.getSample (1, i), expected, 1.0e-5) << "sample " << i;
        }

        // And that filter really cuts: a side tone well below the 300 Hz cutoff loses over 20 dB,
        // one well above it passes.
        auto sideGainDb = [this] (double frequency)
        {
            const auto out = settleAndProcess ({ { frequency, 0.5f, -0.5f } });
            double sum = 0.0;
            for (int i = 0; i < out.getNumSamples(); ++i)
                sum += juce::square ((double) out.getSample (0, i) - out.getSample (1, i));
            return juce::Decibels::gainToDecibels (std::sqrt (sum / out.getNumSamples()) / (1.0 / std::sqrt (2.0)));
        };

        EXPECT_LT (sideGainDb (40.0), -20.0);
        EXPECT_NEAR (sideGainDb (8000.0), 0.0, 1.0);
    }
}

TEST_F (ProcessorChainTest, MonoInputFeedsBothSidesFromChannelZero)
{
    QenCorvantaAudioProcessor mono;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (mono.setBusesLayout (layout));
    prepare (mono, sampleRate, blockSize);
    setParameter (mono, "widthParam", 30.0f);
    setParameter (processor, "widthParam", 30.0f);

    // Channel 1 holds garbage for the mono instance; the stereo one gets a true copy.
    auto monoInput = makeSignal ({ { 70.0, 0.5f, 0.0f }, { 900.0, 0.2f, 0.0f } }, 4096);
    auto stereoInput = monoInput;
    stereoInput.copyFrom (1, 0, stereoInput, 0, 0, 4096);
    for (int i = 0; i < 4096; ++i)
        monoInput.setSample (1, i, 0.9f * (float) ((i * 7919) % 13) / 13.0f);

    juce::MidiBuffer midi;
    // Each instance runs a single 4096-sample block with no settling, so start-up behaviour is
    // compared as well.
    mono.processBlock (monoInput, midi);
    processor.processBlock (stereoInput, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            ASSERT_EQ (monoInput.getSample (ch, i), stereoInput.getSample (ch, i)) << "channel " << ch << ", sample " << i;
}

TEST_F (ProcessorChainTest, MonitoringSourcesAndChannels)
{
    // Zero width makes Post differ from the input, so the Pre and Delta checks cannot pass by
    // coincidence.
    setParameter (processor, "widthParam", 0.0f);
    const std::initializer_list<Tone> signal { { 60.0, 0.6f, 0.1f }, { 2000.0, 0.1f, 0.3f } };

    const auto post = settleAndProcess (signal);
    const auto input = makeSignal (signal, 8192, 48000);

    setParameter (processor, "monSourceParam", 1.0f);
    const auto pre = settleAndProcess (signal);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 8192; ++i)
            ASSERT_EQ (pre.getSample (ch, i), input.getSample (ch, i)) << "Pre is the input, channel " << ch;

    setParameter (processor, "monSourceParam", 2.0f);
    const auto delta = settleAndProcess (signal);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 8192; ++i)
            ASSERT_NEAR (delta.getSample (ch, i), post.getSample (ch, i) - input.getSample (ch, i), 1.0e-6f) << "Delta, channel " << ch;

    setParameter (processor, "monSourceParam", 1.0f);
    setParameter (processor, "monMsParam", 1.0f);
    const auto mid = settleAndProcess (signal);
    setParameter (processor, "monMsParam", 2.0f);
    const auto side = settleAndProcess (signal);

    for (int i = 0; i < 8192; ++i)
    {
        const auto l = input.getSample (0, i), r = input.getSample (1, i);
        // With Pre as source, Mid puts (L + R) / 2 on both channels. Side puts (L − R)/√2 on the
        // left and its negation on the right.
        ASSERT_NEAR (mid.getSample (0, i), (l + r) * 0.5f, 1.0e-6f);
        ASSERT_EQ (mid.getSample (1, i), mid.getSample (0, i));
        ASSERT_NEAR (side.getSample (0, i), (l - r) * 0.70710677f, 1.0e-6f);
        ASSERT_EQ (side.getSample (1, i), -side.getSample (0, i));
    }

    // Solo: the chosen signal low-passed at the cutoff.
    setParameter (processor, "monMsParam", 0.0f);
    setParameter (processor, "monFocusParam", 1.0f);
    // Equal channels make each tone pure mid. At 50 Hz, below the 300 Hz cutoff, it keeps its RMS
    // of 0.5/√2 ≈ 0.354, while 8000 Hz must fall below a tenth of that.
    const auto soloLow = settleAndProcess ({ { 50.0, 0.5f, 0.5f } });
    const auto soloHigh = settleAndProcess ({ { 8000.0, 0.5f, 0.5f } });
    EXPECT_NEAR (rms (soloLow.getReadPointer (0), 8192), 0.5f / std::sqrt (2.0f), 0.02f);
    EXPECT_LT (rms (soloHigh.getReadPointer (0), 8192), 0.5f / std::sqrt (2.0f) * 0.1f);
}

TEST_F (ProcessorChainTest, GainsConvertDecibelsInSinglePrecision)
{
    setParameter (processor, "inputParam", -20.0f);
    // -20 dB worked out in float gives 0.1f, which reads back as 0.10000000149011612 when widened
    // to double.
    EXPECT_EQ (processor.inputGain.load(), 0.10000000149011612);
    setParameter (processor, "outputParam", 20.0f);
    EXPECT_EQ (processor.outputGain.load(), 10.0);
    setParameter (processor, "outputParam", 0.0f);
    EXPECT_EQ (processor.outputGain.load(), 1.0);

    setParameter (processor, "inputParam", -6.0f);
    // Width stays at its default of 100, so the chain is otherwise transparent and only the input
    // gain remains.
    const auto output = settleAndProcess ({ { 1000.0, 0.5f, 0.5f } });
    const auto input = makeSignal ({ { 1000.0, 0.5f, 0.5f } }, 8192, 48000);
    const auto gain = (float) processor.inputGain.load();
    for (int i = 0; i < 8192; ++i)
        ASSERT_NEAR (output.getSample (0, i), input.getSample (0, i) * gain, 1.0e-6f);
}

TEST_F (ProcessorChainTest, BypassCrossFadesOverThirtyMillisecondsThenPassesBitExact)
{
    setParameter (processor, "widthParam", 0.0f);
    setParameter (processor, "inputParam", -12.0f);
    const std::initializer_list<Tone> signal { { 60.0, 0.5f, -0.4f } };
    juce::ignoreUnused (settleAndProcess (signal));

    setParameter (processor, "bypassParam", 1.0f);
    // 56192 = 48000 + 8192, the samples already played by settleAndProcess, so the tone continues
    // without a phase jump.
    const auto fade = process (makeSignal (signal, 4096, 56192));
    const auto input = makeSignal (signal, 4096, 56192);

    // 0.03f widened to double gives a 30 ms fade, which is 1440 samples at 48 kHz.
    const auto fadeLength = (int) (sampleRate * 0.030000001192092896);
    // Early in the fade the output still carries the processed signal, which differs from the
    // input at zero width and -12 dB input.
    EXPECT_NE (fade.getSample (0, 10), input.getSample (0, 10)) << "the fade starts from the processed signal";

    for (int i = fadeLength; i < 4096; ++i)
        ASSERT_EQ (fade.getSample (0, i), input.getSample (0, i)) << "after the fade, sample " << i;

    // Fully bypassed: the input exactly, no gain, and the meter stands still.
    const auto meterBefore = processor.meterFeed.correlationBalanceValue.load();
    const auto bypassed = process (input);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            ASSERT_EQ (bypassed.getSample (ch, i), input.getSample (ch, i));
    EXPECT_EQ (processor.meterFeed.correlationBalanceValue.load(), meterBefore);
}

TEST_F (ProcessorChainTest, MeterShowsBalanceAndAntiPhaseOfTheLowBand)
{
    struct Case
    {
        const char* what;
        Tone tone;
        float expected;
    };

    // Every tone is at 60 Hz, inside the low band. In-phase cases read from -1 (left) to +1
    // (right). Anti-phase cases read beyond ±1, with the sign negative when the left channel is
    // louder.
    const Case cases[] = {
        { "left only", { 60.0, 0.5f, 0.0f }, -1.0f },
        { "right only", { 60.0, 0.0f, 0.5f }, 1.0f },
        { "mono", { 60.0, 0.5f, 0.5f }, 0.0f },
        { "anti-phase", { 60.0, 0.5f, -0.5f }, 2.0f },
        { "anti-phase, right at half level", { 60.0, 0.5f, -0.25f }, -1.5f },
    };

    for (const auto& c : cases)
    {
        // A new processor for each case keeps one case's meter history out of the next.
        QenCorvantaAudioProcessor fresh;
        prepare (fresh, sampleRate, blockSize);
        juce::AudioBuffer<float> buffer = makeSignal ({ c.tone }, 96000);
        juce::MidiBuffer midi;

        // Two seconds of tone in 512-sample blocks give the meter time to settle.
        for (int start = 0; start < 96000; start += blockSize)
        {
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, start, juce::jmin (blockSize, 96000 - start));
            fresh.processBlock (view, midi);
        }

        EXPECT_NEAR (fresh.meterFeed.correlationBalanceValue.load(), c.expected, 0.02f) << c.what;
    }
}

TEST_F (ProcessorChainTest, MeterIsZeroUnlessMonitoringPostOrPreInStereo)
{
    juce::ignoreUnused (settleAndProcess ({ { 60.0, 0.5f, 0.0f } }));
    EXPECT_NEAR (processor.meterFeed.correlationBalanceValue.load(), -1.0f, 0.02f);

    // Each pair moves exactly one monitor setting away from Post Stereo. The two resets before it
    // undo the previous pair.
    for (const auto& [id, value] : { std::pair<const char*, float> { "monSourceParam", 2.0f }, { "monMsParam", 1.0f }, { "monMsParam", 2.0f } })
    {
        setParameter (processor, "monSourceParam", 0.0f);
        setParameter (processor, "monMsParam", 0.0f);
        setParameter (processor, id, value);
        runBlock (processor);
        EXPECT_EQ (processor.meterFeed.correlationBalanceValue.load(), 0.0f) << id << " " << value;
    }
}

TEST_F (ProcessorChainTest, HarmonicsAddSideContentFromAMonoLowBand)
{
    // A tone equal on both channels is pure mid, so any side in the output can only come from the
    // harmonics.
    const auto dry = settleAndProcess ({ { 60.0, 0.5f, 0.5f } });
    setParameter (processor, "harmDriveParam", 80.0f);
    const auto wet = settleAndProcess ({ { 60.0, 0.5f, 0.5f } });

    auto sideRms = [] (const juce::AudioBuffer<float>& b)
    {
        double sum = 0.0;
        for (int i = 0; i < b.getNumSamples(); ++i)
            sum += juce::square ((double) b.getSample (0, i) - b.getSample (1, i));
        return std::sqrt (sum / b.getNumSamples());
    };

    EXPECT_LT (sideRms (dry), 1.0e-6) << "a mono input stays mono without harmonics";
    EXPECT_GT (sideRms (wet), 1.0e-3) << "harmonics put side content on a mono low band";
    EXPECT_GT (processor.harmonics.harmonicsLevel.load(), 0.0f);

    setParameter (processor, "harmDriveParam", 0.0f);
    // After the drive returns to 0, the harmonics are reset explicitly, and the test then expects
    // no side content.
    processor.requestHarmonicsReset();
    const auto off = settleAndProcess ({ { 60.0, 0.5f, 0.5f } });
    EXPECT_LT (sideRms (off), 1.0e-6) << "switching harmonics off mutes them";
}

TEST (ProcessorRobustness, NeverCrashesOrProducesNaN)
{
    juce::MidiBuffer midi;

    {
        // An unprepared processor must still handle a block, pass the audio through, and produce
        // only finite samples.
        QenCorvantaAudioProcessor unprepared;
        auto buffer = makeSignal ({ { 100.0, 0.5f, 0.5f } }, 256);
        const auto input = buffer;
        unprepared.processBlock (buffer, midi);
        EXPECT_TRUE (allFinite (buffer));
        EXPECT_EQ (buffer.getSample (0, 100), input.getSample (0, 100)) << "an unprepared processor passes audio";

        // A zero sample rate must not produce non-finite output either.
        unprepared.prepareToPlay (0.0, 512);
        unprepared.processBlock (buffer, midi);
        EXPECT_TRUE (allFinite (buffer));

        juce::AudioBuffer<float> empty (2, 0);
        prepare (unprepared, 48000.0, 512);
        // A zero-length block after a normal prepare must not crash.
        unprepared.processBlock (empty, midi);
    }

    // Every extreme of every parameter at the edges of the supported sample rates, with
    // blocks longer than prepared.
    for (const double rate : { 22050.0, 44100.0, 96000.0, 192000.0 })
    {
        // The rows push cutoff, width, gain, mode, slope and harmonics to the ends of their
        // ranges. One row sits one step above zero width.
        for (const auto& [freq, width, gain, mode, slope, harm] :
            { std::tuple<float, float, float, float, float, float> { 2500, 100, 10, 1, 0, 100 },
                { 2500, 100, -10, 1, 1, 0 },
                { 2500, 0, 10, 0, 1, 100 },
                { 10, 0, -10, 1, 0, 100 },
                { 10, 100, 10, 0, 0, 0 },
                { 2500, 0.1f, 0.1f, 1, 1, 50 } })
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, freq " + juce::String (freq) + ", width " + juce::String (width)
                          + ", gain " + juce::String (gain) + ", mode " + juce::String (mode) + ", slope " + juce::String (slope));
            QenCorvantaAudioProcessor processor;
            setParameter (processor, "freqParam", freq);
            setParameter (processor, "widthParam", width);
            setParameter (processor, "gainParam", gain);
            setParameter (processor, "modeParam", mode);
            setParameter (processor, "slopeParam", slope);
            setParameter (processor, "harmDriveParam", harm);
            setParameter (processor, "monFocusParam", 1.0f);
            // Prepared for 128-sample blocks but fed 1000-sample blocks, so the processor must
            // cope with blocks longer than announced.
            prepare (processor, rate, 128);

            // A fixed seed makes the noise, and therefore any failure, reproducible.
            juce::Random random (5);
            juce::AudioBuffer<float> buffer (2, 1000);
            float peak = 0.0f;

            for (int block = 0; block < 40; ++block)
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

                processor.processBlock (buffer, midi);
                ASSERT_TRUE (allFinite (buffer)) << "block " << block;
                peak = juce::jmax (peak, buffer.getMagnitude (0, buffer.getNumSamples()));
            }

            // Full-scale noise stays below 100 only if every filter stays stable at these
            // settings.
            EXPECT_LT (peak, 100.0f) << "the output must stay bounded (stable filters)";
        }
    }
}
