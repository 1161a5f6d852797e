/*
 * Tests the correlation balance meter and its container. In these tests each paint samples the
 * value source into a 120-entry ring of values and positions, moves a one-pole smoothed marker
 * toward the newest position, and draws the grid, marker, trail and top edge. MeterInEditor
 * repeats the editor's setup in order: container bounds, smoothing coefficients, history reset,
 * then source. The position and pixel numbers below hold only for a 580 by 80 meter. Positions
 * follow (value + 2) × width / 4, so on 580 pixels a value of 0 lands at 290 and each unit is 145
 * pixels.
 */
#include <gtest/gtest.h>

#include "controls/MultiCorrelationBalanceMeter.h"
#include "processor/PluginProcessor.h"
#include "ControlTestHelpers.h"

#include <cmath>
#include <thread>

using ControlTest::argbAt;
using ControlTest::render;

namespace
{
constexpr int meterWidth = 580;
constexpr int meterHeight = 80;
// The processor's smoothing frequency is the float 0.8, widened.
constexpr double smoothingHz = static_cast<double> (0.8f);
constexpr double coefficientTolerance = 1.0e-15;
constexpr double positionTolerance = 1.0e-9;
// Channel bytes may differ by a rounding step or two after alpha blending, so colours are compared
// with a tolerance instead of exactly.
constexpr int alphaTolerance = 1;
constexpr int colourTolerance = 3;

/** The meter inside its container, sized and set up as the editor sets it up. */
struct MeterInEditor
{
    MeterInEditor()
    {
        container.setBounds (140, 84, meterWidth, meterHeight);
        // a = exp(0.8 × minusTwoPi / 60) for 60 paints a second; the test below expects about
        // 0.91964. The history reset comes after setBounds, so the centre it fills in is 290 for
        // the 580-pixel width.
        const auto a = std::exp (smoothingHz * meter().minusTwoPi / 60.0);
        meter().smoothingCoefficients[0] = a;
        meter().smoothingCoefficients[1] = 1.0 - a;
        meter().smoothingCoefficients[2] = -a;
        meter().resetHistory();
        // The source is set last, so the reset history holds 0 rather than a sampled value.
        meter().valueSource = &value;
    }

    CorrelationBalanceMeter& meter() { return container.meter; }

    /** One repaint of the meter alone, as its container's timer triggers it. */
    juce::Image paintOnce() { return render (meter(), 1.0f); }

    std::atomic<float> value { 0.0f };
    MultiCorrelationBalanceMeter container;
};

::testing::AssertionResult colourNear (juce::Colour actual, juce::uint8 alpha, juce::uint8 red, juce::uint8 green, juce::uint8 blue)
{
    const auto near = [] (int a, int b, int tolerance)
    { return std::abs (a - b) <= tolerance; };

    if (near (actual.getAlpha(), alpha, alphaTolerance) && near (actual.getRed(), red, colourTolerance)
        && near (actual.getGreen(), green, colourTolerance) && near (actual.getBlue(), blue, colourTolerance))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true) << " instead of about "
                                         << juce::Colour (red, green, blue, alpha).toDisplayString (true);
}
} // namespace

TEST (BalanceMeter, StartsWithAFullCentredHistory)
{
    CorrelationBalanceMeter meter;
    EXPECT_EQ (meter.valueSource, nullptr) << "no source until the owner sets one";
    EXPECT_EQ (meter.historyLength, 120.0f) << "trail length";
    ASSERT_EQ (meter.positionHistory.size(), 120u) << "positions exist from construction";
    ASSERT_EQ (meter.valueHistory.size(), 120u) << "values exist from construction";
    EXPECT_EQ (meter.writeIndex, 0) << "the first sample goes to entry 0";
    EXPECT_FALSE (meter.roundTopCorners || meter.roundBottomCorners) << "square corners alone";

    MeterInEditor fixture;
    for (size_t i = 0; i < 120; ++i)
    {
        // 290 is half of the 580-pixel width that the container passes to the meter.
        EXPECT_EQ (fixture.meter().positionHistory[i], 290.0f) << "entry " << i << " at the centre";
        EXPECT_EQ (fixture.meter().valueHistory[i], 0.0f) << "entry " << i << " holds 0";
    }

    EXPECT_EQ (fixture.meter().smoothedPosition, 290.0) << "the marker at the centre";
}

TEST (BalanceMeter, EachPaintStoresOneSampleAndWrapsAfter120)
{
    MeterInEditor fixture;
    auto& meter = fixture.meter();

    struct Sample
    {
        float value, position;
    };

    // -2 maps to the left edge, 0 to the centre, +2 to the right edge; values are not clamped.
    const Sample samples[] { { 2.0f, 580.0f }, { -2.0f, 0.0f }, { 0.0f, 290.0f }, { 1.0f, 435.0f }, { 3.0f, 725.0f } };

    for (size_t i = 0; i < std::size (samples); ++i)
    {
        fixture.value = samples[i].value;
        fixture.paintOnce();
        EXPECT_EQ (meter.valueHistory[i], samples[i].value) << "value of sample " << i;
        EXPECT_EQ (meter.positionHistory[i], samples[i].position) << "position of sample " << i;
        // The write index moves one entry per paint, so sample i lands in entry i.
        EXPECT_EQ (meter.writeIndex, (int) i + 1) << "next entry after sample " << i;
    }

    for (int i = (int) std::size (samples); i < 120; ++i)
        fixture.paintOnce();

    // 120 paints in total bring the ring back to entry 0.
    EXPECT_EQ (meter.writeIndex, 0) << "after 120 paints the oldest entry is entry 0 again";
}

TEST (BalanceMeter, MarkerFollowsWithTheOnePoleSmoothing)
{
    MeterInEditor fixture;
    auto& meter = fixture.meter();

    EXPECT_NEAR (meter.smoothingCoefficients[0], 0.9196374107777484, coefficientTolerance) << "a at 0.8 Hz and 60 paints a second";
    EXPECT_NEAR (meter.smoothingCoefficients[1], 0.08036258922225159, coefficientTolerance) << "1 - a";

    fixture.value = 2.0f;
    fixture.paintOnce();
    // One step from 290 toward 580 gives 290 + 0.0803626 × 290 = 313.3052.
    EXPECT_NEAR (meter.smoothedPosition, 313.3051508744, positionTolerance) << "one step of 1 - a towards 580";

    // A reference one-pole over further paints.
    auto expected = meter.smoothedPosition;
    const auto a = meter.smoothingCoefficients[0];

    for (int i = 0; i < 30; ++i)
    {
        fixture.value = i % 2 == 0 ? -1.0f : 0.5f;
        // For example, -1 gives (1 + 0) × 145 = 145, and 0.5 gives 2.5 × 145 = 362.5.
        const auto target = (fixture.value.load() + 2.0) * meterWidth * 0.25;
        // Same form as the meter's step: the new target weighted by 1 - a, the previous position
        // by a.
        expected = (1.0 - a) * target + a * expected;
        fixture.paintOnce();
        EXPECT_NEAR (meter.smoothedPosition, expected, positionTolerance) << "after paint " << i + 2;
    }
}

TEST (BalanceMeter, DrawsGridMarkerTopEdgeAndRoundedCorners)
{
    MeterInEditor fixture;
    fixture.value = -0.4f;
    const auto image = fixture.paintOnce();

    EXPECT_EQ (argbAt (image, 145, 40), 0xff7e7b81u) << "grid line at a quarter";
    EXPECT_EQ (argbAt (image, 435, 40), 0xff7e7b81u) << "grid line at three quarters";
    EXPECT_EQ (argbAt (image, 100, 0), 0xff000000u) << "dark top edge";
    EXPECT_EQ (argbAt (image, 0, 79), 0u) << "the bottom-left corner is clipped round";
    EXPECT_EQ (argbAt (image, 579, 79), 0u) << "the bottom-right corner is clipped round";

    // The marker is drawn at the whole pixel below the smoothed position: -0.4 targets 232, and
    // one step from 290 leaves it near 285.
    const auto markerX = (int) fixture.meter().smoothedPosition;
    EXPECT_EQ (argbAt (image, markerX, 40), 0xffe2ecfdu) << "the marker at its smoothed position";
    EXPECT_EQ (argbAt (image, 100, 1), 0x80000000u) << "the 3-pixel top line is centred on the edge: half of it shows";
    EXPECT_EQ (argbAt (image, markerX + 3, 40), 0u) << "the marker is 3 pixels wide";
}

TEST (BalanceMeter, TrailColoursAndWidthsFollowTheMagnitude)
{
    struct Case
    {
        const char* what;
        float value;
        int x;
        juce::uint8 alpha, red, green, blue;
        int emptyX;
    };

    // Drawn at the second paint, with freshness 119/120: violet 0xcc5330ff has alpha 202 then,
    // red at m = 2 (alpha 0.85, byte 217) has 215, red at m = 1.4 (alpha 0.7, byte 179) has 177.
    const Case cases[] {
        { "in phase: violet, 1 pixel", -0.4f, 232, 202, 0x53, 0x30, 0xff, 233 },
        { "beyond 1: red and wider (4 pixels at 1.4)", 1.4f, 494, 177, 0xff, 0x00, 0x00, 497 },
        { "from 1.9: edge bars, left", 2.0f, 5, 215, 0xff, 0x00, 0x00, 20 },
        { "from 1.9: edge bars, right", -2.0f, 575, 215, 0xff, 0x00, 0x00, 560 },
    };

    for (const auto& c : cases)
    {
        MeterInEditor fixture;
        fixture.value = c.value;
        fixture.paintOnce();
        // The second paint makes the first sample one paint old, so it is drawn at freshness
        // 119/120 while the new sample sits at the centre, away from each case's x.
        fixture.value = 0.0f;
        const auto image = fixture.paintOnce();

        // Case positions: -0.4 gives 1.6 × 145 = 232, and 1.4 gives 3.4 × 145 = 493, within the
        // wider bar that reaches 494.
        EXPECT_TRUE (colourNear (image.getPixelAt (c.x, 40), c.alpha, c.red, c.green, c.blue)) << c.what;
        EXPECT_EQ (image.getPixelAt (c.emptyX, 40).getAlpha(), 0) << c.what << ": nothing beside it";
    }
}

TEST (BalanceMeter, AMissingSourceReadsAsZero)
{
    MeterInEditor fixture;
    fixture.meter().valueSource = nullptr;
    fixture.paintOnce();

    EXPECT_EQ (fixture.meter().valueHistory[0], 0.0f) << "no source: value 0";
    // Without a source the value is 0, which maps to (0 + 2) × 145 = 290.
    EXPECT_EQ (fixture.meter().positionHistory[0], 290.0f) << "drawn at the centre";
}

TEST (BalanceMeter, AClickResetsTheTrailThroughTheContainer)
{
    MeterInEditor fixture;
    auto& meter = fixture.meter();
    EXPECT_EQ (fixture.container.getTimerInterval(), 16) << "repaints every 16 ms";
    EXPECT_EQ (meter.getBounds(), juce::Rectangle<int> (0, 0, meterWidth, meterHeight)) << "the meter covers its container";
    EXPECT_TRUE (meter.roundTopCorners && meter.roundBottomCorners) << "the container rounds all corners";

    fixture.value = 1.5f;
    for (int i = 0; i < 10; ++i)
        fixture.paintOnce();

    // Before the click, entry 3 holds 1.5 at position 3.5 × 145 = 507.5, like the other nine
    // painted entries.
    meter.mouseDown (ControlTest::mouseEvent (meter, { 100.0f, 40.0f }, ControlTest::Mods::left));

    EXPECT_EQ (meter.positionHistory[3], 290.0f) << "positions back at the centre";
    EXPECT_EQ (meter.valueHistory[3], 0.0f) << "values back to 0";
    EXPECT_EQ (meter.smoothedPosition, 290.0) << "marker back at the centre";
    // Ten paints left the index at 10; the reset clears the contents but not the position in the
    // ring.
    EXPECT_EQ (meter.writeIndex, 10) << "the write position is kept";
}

TEST (BalanceMeter, WorksWithoutAParent)
{
    CorrelationBalanceMeter meter;
    meter.setSize (200, 40);
    // The reset follows setSize because the centre depends on the width: 200 pixels give a centre
    // of 100.
    meter.resetHistory();
    meter.mouseDown (ControlTest::mouseEvent (meter, { 10.0f, 10.0f }, ControlTest::Mods::left));
    render (meter, 1.0f);
    // No source gives the value 0, and (0 + 2) × 200 / 4 = 100.
    EXPECT_EQ (meter.positionHistory[0], 100.0f) << "paints and samples alone";
}

TEST (BalanceMeter, ContainerDrawsThePanelScaledIntoItsArea)
{
    MeterInEditor fixture;

    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE ("scale " + std::to_string (scale));
        // Rendering at scale 1 and at scale 2 checks that the panel's scaling into the area does
        // not depend on the pixel density.
        const auto image = ControlTest::renderAt (meterWidth, meterHeight, scale, [&] (juce::Graphics& g)
            { fixture.container.paint (g); });
        const auto lastColumn = image.getWidth() - 1;
        const auto middleRow = image.getHeight() / 2;

        EXPECT_GT (image.getPixelAt (lastColumn, middleRow).getAlpha(), 0) << "the 582-wide panel spans the 580-wide area";
        EXPECT_LT (image.getPixelAt (image.getWidth() / 2, 0).getAlpha(), 255) << "scaled by 580/582, the top row is partly covered";
    }
}

TEST (BalanceMeter, ReadsTheProcessorsValue)
{
    QenCorvantaAudioProcessor processor;
    MeterInEditor fixture;
    // The meter points at the processor's own atomic, the path the audio values take to the meter.
    fixture.meter().valueSource = &processor.meterFeed.correlationBalanceValue;

    processor.meterFeed.correlationBalanceValue.store (1.25f);
    fixture.paintOnce();
    EXPECT_EQ (fixture.meter().valueHistory[0], 1.25f) << "the value the processor wrote";
}

// Named for the ThreadSanitizer run: the audio thread writes while the meter paints.
TEST (Threads, BalanceMeterReadsTheValueWhileTheAudioThreadWritesIt)
{
    MeterInEditor fixture;
    std::atomic<bool> stop { false };

    std::thread audio ([&]
        {
            for (int i = 0; ! stop.load(); ++i)
                fixture.value.exchange (i % 2 == 0 ? -1.5f : 0.5f); });

    // 240 paints are two full turns of the ring, so the second turn overwrites every entry while
    // the thread is writing.
    for (int i = 0; i < 240; ++i)
        fixture.paintOnce();

    stop = true;
    audio.join();

    for (size_t i = 0; i < 120; ++i)
    {
        const auto v = fixture.meter().valueHistory[i];
        // 0 is allowed for a paint that may have read the value before the thread's first write.
        EXPECT_TRUE (v == -1.5f || v == 0.5f || v == 0.0f) << "entry " << i << " holds a whole written value, not " << v;
    }
}
