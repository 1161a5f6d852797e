/*
 * Tests the panner vk::Panner2 in four ways: its seven rules against juce::dsp::Panner, the exact
 * gains of the rules in use, how setPan clamps the position, and how the smoothed gains behave
 * after prepare and setPan. A panner is prepared, given a rule and a normalise flag, and then
 * update() sets its gains. Each nextGains call reads one smoothed value from leftGain and one from
 * rightGain, so counting calls counts samples. The WidthStage helper rebuilds the Classic width
 * stage sample by sample. It checks that Width 100 with a make-up gain of 1 is transparent, and
 * that Width 0 gives both sides the same centred low band.
 */
#include <gtest/gtest.h>

#include "FilterResponse.h"
#include "dsp/vk_LowpassWithSlopes.h"
#include "dsp/vk_Panner2.h"

namespace
{
using Panner = vk::Panner2<double>;

// The Sine3dB gain of each side at the centre, sin(pi/4) = cos(pi/4).
constexpr double sqrtHalf = 0.7071067811865475;
// Absolute tolerance for ramp values, which are compared against a straight line computed in
// double.
constexpr double rampTolerance = 1.0e-12;

/** Both panners of the Classic width stage, prepared as the processor prepares them. */
Panner preparedAsInTheProcessor (double fs)
{
    Panner panner;
    // Preparing comes before the rule is set, as in the processor. update() then places the gains
    // at Sine3dB, centre, with no ramp from the constructor's boosted balanced gains.
    panner.prepare (fs);
    panner.panRule = Panner::ruleSine3dB;
    panner.normalise = false;
    panner.update();
    return panner;
}

std::pair<double, double> nextGains (Panner& panner)
{
    // Each call moves both ramps on by exactly one sample. The left value is read first and then
    // the right.
    const auto left = panner.leftGain.getNextValue();
    return { left, panner.rightGain.getNextValue() };
}

/** The Classic-mode width stage over one stereo block: two low-passes split off the low bands, the
    panners re-place them at -w and +w, and g scales the new low band. */
struct WidthStage
{
    // One low-pass per channel, because each one keeps its own filter state across samples.
    vk::LowpassWithSlopes lowpassL, lowpassR;
    // pannerA places the left low band at -w and pannerB places the right low band at +w.
    Panner pannerA = preparedAsInTheProcessor (48000.0), pannerB = preparedAsInTheProcessor (48000.0);

    explicit WidthStage (vk::LowpassWithSlopes::Slope slope)
    {
        // Both filters use the same 300 Hz cutoff at 48 kHz, so the two channels split at the same
        // point.
        lowpassL.updateParameters (slope, 48000, 300.0f);
        lowpassR.updateParameters (slope, 48000, 300.0f);
    }

    void process (std::vector<float>& left, std::vector<float>& right, double widthPercent, double g)
    {
        // Width in percent becomes a pan position. For example, 100 gives -1 and +1, and 0 puts
        // both panners at the centre.
        const auto positionA = -widthPercent * 0.01;
        const auto positionB = widthPercent * 0.01;

        for (size_t i = 0; i < left.size(); ++i)
        {
            const auto xL = left[i], xR = right[i];
            const auto lowL = lowpassL.processSample (xL);
            const auto lowR = lowpassR.processSample (xR);
            // The first setPan after preparation takes effect at once (see
            // FirstPreparationStartsAtTheConfiguredRuleAndPosition), so the very first sample
            // already uses the target gains.
            pannerA.setPan (positionA);
            const auto [aL, aR] = nextGains (pannerA);
            pannerB.setPan (positionB);
            const auto [bL, bR] = nextGains (pannerB);
            // Output is the high band (x - low) plus both re-panned low bands scaled by g. At
            // Width 100 under Sine3dB, aL = 1, aR = 0, bL = 0 and bR = 1. So left becomes xL -
            // lowL + lowL * g, which gives xL back when g is 1.
            left[i] = (float) (((double) xL - lowL) + (aL * lowL + bL * lowR) * g);
            right[i] = (float) (((double) xR - lowR) + (aR * lowL + bR * lowR) * g);
        }
    }
};
} // namespace

TEST (Panner2, RulesMatchJucePannerWithBoost)
{
    // The cast passed to setRule relies on both enums numbering the rules alike, so each rule is
    // checked at five positions.
    const Panner::Rule rules[] = { Panner::ruleLinear, Panner::ruleBalanced, Panner::ruleSine3dB, Panner::ruleSine4p5dB,
        Panner::ruleSine6dB, Panner::ruleSqrt3dB, Panner::ruleSqrt4p5dB };

    for (auto rule : rules)
    {
        for (auto position : { -1.0, -0.5, 0.0, 0.3, 1.0 })
        {
            SCOPED_TRACE (testing::Message() << "rule " << (int) rule << ", position " << position);
            juce::dsp::Panner<double> reference;
            reference.setRule (static_cast<juce::dsp::Panner<double>::Rule> (rule));
            reference.setPan (position);
            reference.prepare ({ 48000.0, 1, 2 });
            // A single sample of 1 in each channel leaves the reference's left and right gains in
            // left[0] and right[0] after processing.
            double left[] = { 1.0 }, right[] = { 1.0 };
            double* channels[] = { left, right };
            juce::dsp::AudioBlock<double> block (channels, 2, 1);
            reference.process (juce::dsp::ProcessContextReplacing<double> (block));

            Panner panner;
            panner.panRule = rule;
            panner.prepare (48000.0);
            panner.setPan (position);
            // Here the rule is set before prepare. One read gives the gains at once, because the
            // position is the first one after preparation.
            const auto [gainLeft, gainRight] = nextGains (panner);

            EXPECT_NEAR (gainLeft, left[0], 1.0e-15) << "left gain";
            EXPECT_NEAR (gainRight, right[0], 1.0e-15) << "right gain";
        }
    }
}

TEST (Panner2, KnownGainsOfTheRulesInUse)
{
    struct Case
    {
        Panner::Rule rule;
        bool normalise;
        double position, left, right;
    };

    // Sine3dB at -0.5 maps to a quarter of the way across, an angle of pi/8. That gives left
    // cos(pi/8) ≈ 0.9239 and right sin(pi/8) ≈ 0.3827. Balanced with normalise gives 1 and 1 at
    // the centre.
    const Case cases[] = {
        { Panner::ruleSine3dB, false, -1.0, 1.0, 0.0 },
        { Panner::ruleSine3dB, false, 1.0, 0.0, 1.0 },
        { Panner::ruleSine3dB, false, 0.0, sqrtHalf, sqrtHalf },
        { Panner::ruleSine3dB, false, -0.5, 0.9238795325112867, 0.3826834323650898 },
        { Panner::ruleSine3dB, false, 0.5, 0.3826834323650898, 0.9238795325112867 },
        { Panner::ruleBalanced, true, 0.0, 1.0, 1.0 },
        { Panner::ruleBalanced, true, -1.0, 1.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "rule " << (int) c.rule << ", normalise " << c.normalise << ", position " << c.position);
        Panner panner;
        panner.panRule = c.rule;
        panner.normalise = c.normalise;
        panner.prepare (44100.0);
        panner.setPan (c.position);
        const auto [left, right] = nextGains (panner);

        EXPECT_NEAR (left, c.left, 1.0e-16) << "left gain";
        EXPECT_NEAR (right, c.right, 1.0e-16) << "right gain";
    }

    // A default panner, neither prepared nor updated, already gives 1 and 1.
    Panner fresh;
    EXPECT_EQ (nextGains (fresh), std::make_pair (1.0, 1.0)) << "a new panner is balanced with boost at the centre";
}

TEST (Panner2, SetPanLimitsThePosition)
{
    Panner panner;

    // Positions outside -1..1 clamp to the nearer edge, and positions inside the range are stored
    // as given.
    for (auto [position, stored] : { std::pair { -3.0, -1.0 }, std::pair { 2.0, 1.0 }, std::pair { -1.0, -1.0 }, std::pair { 0.25, 0.25 } })
    {
        panner.setPan (position);
        EXPECT_EQ (panner.panPosition, stored) << "setPan (" << position << ")";
    }
}

TEST (Panner2, FirstPreparationStartsAtTheConfiguredRuleAndPosition)
{
    // The processor prepares, then switches from the constructor's boosted balanced rule to Sine3dB.
    auto panner = preparedAsInTheProcessor (48000.0);

    EXPECT_FALSE (panner.leftGain.isSmoothing()) << "no ramp may start from the constructor's gains";
    EXPECT_FALSE (panner.rightGain.isSmoothing()) << "no ramp may start from the constructor's gains";
    EXPECT_NEAR (panner.leftGain.getCurrentValue(), sqrtHalf, 1.0e-16) << "gains stand at Sine3dB, centre";

    // The first position (Width 100: hard left) is taken at once: no cross-feed while the band starts.
    panner.setPan (-1.0);
    // Hard left under Sine3dB is exactly 1 and 0, with no step taken from the centre gains.
    EXPECT_EQ (nextGains (panner), std::make_pair (1.0, 0.0)) << "the first position must not ramp";

    // From then on every change ramps.
    panner.setPan (0.0);
    EXPECT_TRUE (panner.leftGain.isSmoothing()) << "later position changes ramp";
}

TEST (Panner2, PositionChangesRampLinearlyOverFiftyMilliseconds)
{
    auto panner = preparedAsInTheProcessor (48000.0);
    panner.setPan (-1.0);
    panner.setPan (0.0);

    // 50 ms at 48 kHz is 2400 samples.
    constexpr int rampLength = 2400;
    // The left gain falls linearly from 1 to sqrtHalf, about -1.22e-4 per sample.
    const auto step = (sqrtHalf - 1.0) / rampLength;

    for (int k = 1; k <= rampLength; ++k)
    {
        const auto [left, right] = nextGains (panner);
        // After k steps, left is 1 + k * step and right has risen from 0 by sqrtHalf / 2400 per
        // step.
        ASSERT_NEAR (left, 1.0 + k * step, rampTolerance) << "left gain at step " << k;
        ASSERT_NEAR (right, k * sqrtHalf / rampLength, rampTolerance) << "right gain at step " << k;
    }

    EXPECT_EQ (panner.leftGain.getCurrentValue(), panner.leftGain.getTargetValue()) << "the ramp ends on the target";
    EXPECT_FALSE (panner.leftGain.isSmoothing()) << "the ramp must be over after 2400 steps";

    // A change in the middle of a ramp restarts it, over the full length, from the present gain.
    panner.setPan (1.0);

    // Moves 1000 samples into the ramp towards hard right, so the next change arrives mid-ramp.
    for (int k = 0; k < 1000; ++k)
        nextGains (panner);

    const auto present = panner.rightGain.getCurrentValue();
    panner.setPan (-1.0);
    const auto [left, right] = nextGains (panner);
    // The new target for the right gain is 0 (hard left), so the first step of a full-length ramp
    // from `present` takes off present / 2400.
    EXPECT_NEAR (right, present - present / rampLength, rampTolerance) << "the new ramp starts from the present gain";
    juce::ignoreUnused (left);
}

TEST (Panner2, RepreparationLeavesGainsAtRestAndRampsAfterwards)
{
    auto panner = preparedAsInTheProcessor (48000.0);
    panner.setPan (0.5);

    // Re-preparing at 96 kHz with the same rule and position must not start a ramp.
    panner.prepare (96000.0);
    panner.panRule = Panner::ruleSine3dB;
    panner.normalise = false;
    panner.update();

    EXPECT_FALSE (panner.leftGain.isSmoothing()) << "an unchanged rule and position keep the gains at rest";
    EXPECT_NEAR (panner.rightGain.getCurrentValue(), 0.9238795325112867, 1.0e-16) << "gains stay at the stored position";

    panner.setPan (0.0);
    int steps = 0;

    while (panner.leftGain.isSmoothing())
    {
        nextGains (panner);
        ++steps;
    }

    // 50 ms at 96 kHz is 4800 samples, twice the 48 kHz count.
    EXPECT_EQ (steps, 4800) << "after a later preparation a change ramps over 50 ms at the new rate";
}

TEST (Panner2, WidthStageAtFullWidthPassesTheInputUnchanged)
{
    for (auto slope : { vk::LowpassWithSlopes::slope6dB, vk::LowpassWithSlopes::slope12dB })
    {
        SCOPED_TRACE (testing::Message() << "slope " << (int) slope);
        WidthStage stage (slope);
        // Different seeds give the two channels different signals, so any cross-feed between them
        // would show.
        const auto inputL = filter_response::noise (4096, 31);
        const auto inputR = filter_response::noise (4096, 32);
        auto left = inputL, right = inputR;
        stage.process (left, right, 100.0, 1.0);

        EXPECT_EQ (left, inputL) << "Width 100 and no make-up must leave the left channel as it was";
        EXPECT_EQ (right, inputR) << "Width 100 and no make-up must leave the right channel as it was";
    }
}

TEST (Panner2, WidthStageAtZeroWidthGivesBothSidesTheSameLowBand)
{
    WidthStage stage (vk::LowpassWithSlopes::slope12dB);
    const auto inputL = filter_response::noise (4096, 33);
    const auto inputR = filter_response::noise (4096, 34);
    // Copies taken before processing start from the same state as the stage's own filters. Feeding
    // them the same input replays the low bands the stage used.
    auto lowpassL = stage.lowpassL, lowpassR = stage.lowpassR;
    auto left = inputL, right = inputR;
    constexpr double g = 1.5;
    stage.process (left, right, 0.0, g);

    for (size_t i = 0; i < left.size(); ++i)
    {
        const auto lowL = (double) lowpassL.processSample (inputL[i]);
        const auto lowR = (double) lowpassR.processSample (inputR[i]);
        // At Width 0 both panners sit at the centre under Sine3dB, so every gain is sqrtHalf. Each
        // side's low band is therefore sqrtHalf * (lowL + lowR) * g.
        const auto expectedLow = sqrtHalf * (lowL + lowR) * g;
        // Removing the high band, input minus low, leaves only the re-panned low band to compare.
        ASSERT_NEAR (left[i] - (inputL[i] - lowL), expectedLow, 1.0e-6) << "left low band is the centred mono sum, sample " << i;
        ASSERT_NEAR (right[i] - (inputR[i] - lowR), expectedLow, 1.0e-6) << "right low band is the centred mono sum, sample " << i;
    }
}
