/*
 * Tests the image-based knob look-and-feels and the small ring meter by rendering them into images
 * at densities 1 and 2 and reading back pixels. The parameterised knob test checks three things:
 * it samples dark pixels along the pointer bar at the value angle, compares every pixel clear of
 * the bar with the knob artwork drawn alone at its expected offset, and probes two spots where the
 * knob must show unchanged. Further tests paint through a real juce::Slider and draw with artwork
 * that does not decode. The ring meter test checks lit and dark angles of its wedge for several
 * levels. KnobCase and RingCase carry each case's geometry and expectations, and their PrintTo
 * overloads give gtest readable case names.
 */
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "ControlTestHelpers.h"
#include "controls/ImageDrawing.h"
#include "controls/ImageKnob.h"
#include "controls/LookAndFeelCorvantaBigKnob.h"
#include "controls/LookAndFeelCorvantaBigMed.h"
#include "controls/LookAndFeelCorvantaBigSm.h"
#include "controls/LookAndFeelCorvantaSmallRingMeter.h"

#include <cmath>
#include <functional>
#include <memory>

using ControlTest::renderAt;

namespace
{
/** The editor's rotary angles: 270 degrees with the gap at the bottom. */
constexpr float rotaryStart = -2.3562f;
constexpr float rotaryEnd = 2.3562f;

/** A pixel that the pointer covers is black, or nearly so where its edge crosses the pixel. */
constexpr float pointerLuminanceAtMost = 0.15f;

/** Pixels this close (logical units) to the pointer's outline may be anti-aliased with it; every
    pixel further away must be the knob image's own. */
constexpr float pointerMargin = 1.0f;

/** JUCE's path filling can leave a trace of coverage 1/255 along a scan line beyond a rotated
    shape's edge, which moves a channel by up to 2 where the pixel is partly transparent;
    anything more away from the pointer is a fault. */
constexpr int rasterLeak = 2;

/** Samples along the bar keep this distance (logical units) from its rounded ends. */
constexpr float barEndClearance = 3.0f;

// One knob to check: the look-and-feel to build, the artwork it should show, the area passed to
// drawRotarySlider, and the pointer geometry expected in logical units.
struct KnobCase
{
    const char* what;
    std::function<std::unique_ptr<juce::LookAndFeel>()> create;
    // The test fetches doubleDensity when rendering at density 2 and normal otherwise.
    ImageDrawing::DensityPair images;
    int x, y, width, height;
    int imageLeft; // where the body's box starts
    // Measured from the rendered image's origin, so the area's x and y are already added, as in
    // the case placed at 10, 6.
    float centreX, centreY;
    // Half of this plus pointerMargin is the band on each side of the bar's axis that the
    // comparison with the artwork skips.
    float barWidth;
    float barFrom, barTo; // the bar's inner and outer end, as distances from the centre
};

// gtest uses this to name each parameter in its output instead of printing the struct's bytes.
void PrintTo (const KnobCase& c, std::ostream* os)
{
    *os << c.what;
}

// Wraps a look-and-feel type so a KnobCase can hold it as a value and the test body can build a
// fresh instance.
template <typename LookAndFeel>
std::function<std::unique_ptr<juce::LookAndFeel>()> factory()
{
    return []
    { return std::make_unique<LookAndFeel>(); };
}

/** A point at `distance` from (cx, cy) in the direction of `angle` (0 up, clockwise). */
juce::Point<float> polar (float cx, float cy, float angle, float distance)
{
    // At angle 0 the sine is 0 and the cosine 1, so the point lies straight above the centre,
    // since y grows downwards. For example, angle pi/2 and distance 10 from (0, 0) give (10, about
    // 0).
    return { cx + distance * std::sin (angle), cy - distance * std::cos (angle) };
}

float luminanceAt (const juce::Image& image, juce::Point<float> logical, int density)
{
    // The logical point is scaled by the density and floored to a physical pixel, e.g. (20.6, 3.2)
    // at density 2 reads pixel (41, 6).
    const auto colour = image.getPixelAt ((int) std::floor (logical.x * (float) density), (int) std::floor (logical.y * (float) density));
    // A pixel that is not fully opaque counts as bright. A transparent background therefore never
    // passes a pointer-is-dark check.
    return colour.getAlpha() == 255 ? colour.getPerceivedBrightness() : 1.0f;
}

int channelDifference (juce::Colour a, juce::Colour b)
{
    // The largest absolute difference over the four ARGB channels, from 0 to 255, which the test
    // compares with rasterLeak.
    return juce::jmax (std::abs (a.getAlpha() - b.getAlpha()), std::abs (a.getRed() - b.getRed()),
        std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()));
}

class ImageKnobLookAndFeel : public ::testing::TestWithParam<KnobCase>
{
};

TEST_P (ImageKnobLookAndFeel, DrawsTheBodyOneToOneAndThePointerAtTheValueAngle)
{
    const auto c = GetParam();
    const auto lookAndFeel = c.create();
    // The slider is only passed through, because the proportion and angles are given to
    // drawRotarySlider directly.
    juce::Slider slider;

    for (const auto density : { 1, 2 })
        for (const auto proportion : { 0.0f, 0.25f, 0.5f, 0.8f, 1.0f })
        {
            SCOPED_TRACE ("density " + std::to_string (density) + ", proportion " + std::to_string (proportion));
            // The canvas reaches one pixel past the area's right and bottom edges, so the whole
            // box fits even for an offset area.
            const auto image = renderAt (c.x + c.width + 1, c.y + c.height + 1, (float) density, [&] (juce::Graphics& g)
                { lookAndFeel->drawRotarySlider (g, c.x, c.y, c.width, c.height, proportion, rotaryStart, rotaryEnd, slider); });

            // Linear between the two angles: proportion 0.5 gives 0 (straight up) and 0.25 gives
            // 4.7124 * 0.25 - 2.3562 = about -1.178 radians.
            const auto angle = (rotaryEnd - rotaryStart) * proportion + rotaryStart;
            const auto barStart = polar (c.centreX, c.centreY, angle, c.barFrom);
            const auto barEnd = polar (c.centreX, c.centreY, angle, c.barTo);

            for (const auto share : { 0.0f, 0.5f, 1.0f })
            {
                // The samples sit just inside each rounded end and at the middle. For the 83-pixel
                // knob, share 0 gives 5.365 + 3 = 8.365 and share 1 gives 5.365 + 3 + 21.01 =
                // 29.375.
                const auto distance = c.barFrom + barEndClearance + share * (c.barTo - c.barFrom - 2.0f * barEndClearance);
                EXPECT_LE (luminanceAt (image, polar (c.centreX, c.centreY, angle, distance), density), pointerLuminanceAtMost)
                    << "the bar covers the distance " << distance << " from the centre along the value angle";
            }

            // Everything clear of the bar is the knob image in its box.
            const auto body = ImageDrawing::fetch (density == 2 ? c.images.doubleDensity : c.images.normal);
            const auto expected = renderAt (image.getWidth(), image.getHeight(), 1.0f, [&] (juce::Graphics& g)
                { g.drawImageAt (body, c.imageLeft * density, 0); });
            const juce::Line<float> axis (barStart, barEnd);
            // For a 5-wide bar this excludes 2.5 + 1 = 3.5 logical units on either side of the
            // axis.
            const auto reach = 0.5f * c.barWidth + pointerMargin;
            int differing = 0, checked = 0;

            for (int py = 0; py < image.getHeight(); ++py)
                for (int px = 0; px < image.getWidth(); ++px)
                {
                    // These are pixel centres in physical units; dividing by the density converts
                    // them to logical units for the distance test.
                    const juce::Point<float> centre ((float) px + 0.5f, (float) py + 0.5f);

                    juce::Point<float> nearest;

                    // The distance is taken to the segment, so the skipped region is a band around
                    // the bar that is rounded at both ends.
                    if (axis.getDistanceFromPoint (centre / (float) density, nearest) <= reach)
                        continue;

                    ++checked;
                    // Failing pixels are counted rather than reported one by one, so a fault gives
                    // a single failure with the count.
                    differing += channelDifference (image.getPixelAt (px, py), expected.getPixelAt (px, py)) > rasterLeak ? 1 : 0;
                }

            EXPECT_EQ (differing, 0) << "of " << checked << " pixels away from the pointer, these differ from the knob image at left "
                                     << c.imageLeft << " by more than " << rasterLeak;

            // Just beyond the bar's outer end and on the opposite side the knob shows unchanged.
            for (const auto& clear : { polar (c.centreX, c.centreY, angle, c.barTo + reach + 1.0f),
                     polar (c.centreX, c.centreY, angle + juce::MathConstants<float>::pi, 0.5f * (c.barFrom + c.barTo)) })
            {
                // The first probe lies reach + 1 beyond the outer end and the second at the bar's
                // mid-distance on the opposite side (angle + pi). Both must match the reference
                // exactly, without the rasterLeak allowance.
                const auto px = (int) std::floor (clear.x * (float) density), py = (int) std::floor (clear.y * (float) density);
                EXPECT_EQ (ControlTest::argbAt (image, px, py), ControlTest::argbAt (expected, px, py))
                    << "no pointer at (" << clear.x << ", " << clear.y << ")";
            }
        }
}

// The wider cases show that the pointer centre moves to the area's middle while imageLeft places
// the body: 123 wide gives centre 61.5 and left (123 - 83) / 2 = 20.
INSTANTIATE_TEST_SUITE_P (ImageKnob, ImageKnobLookAndFeel,
    ::testing::Values (
        KnobCase { "83-pixel knob", factory<LookAndFeelCorvantaBigMed>(), CORVANTA_DENSITY_PAIR (knobMedium), 0, 0, 83, 83, 0, 41.5f, 41.5f, 5.0f, 5.365f, 32.375f },
        KnobCase { "109-pixel knob", factory<LookAndFeelCorvantaBigKnob>(), CORVANTA_DENSITY_PAIR (knobBig), 0, 0, 109, 109, 0, 54.5f, 54.5f, 5.0f, 7.25f, 43.75f },
        KnobCase { "55-pixel knob, thinner bar", factory<LookAndFeelCorvantaBigSm>(), CORVANTA_DENSITY_PAIR (knobSmall), 0, 0, 55, 55, 0, 27.5f, 27.5f, 3.0f, 4.531f, 21.321f },
        KnobCase { "83-pixel knob widened around a text box below: body and pointer stay put", factory<LookAndFeelCorvantaBigMed>(), CORVANTA_DENSITY_PAIR (knobMedium), 0, 0, 123, 83, 20, 61.5f, 41.5f, 5.0f, 5.365f, 32.375f },
        KnobCase { "83-pixel knob in an area one pixel wider", factory<LookAndFeelCorvantaBigMed>(), CORVANTA_DENSITY_PAIR (knobMedium), 0, 0, 84, 83, 1, 42.0f, 41.5f, 5.0f, 5.365f, 32.375f },
        KnobCase { "area wider than high: the radius comes from the height", factory<LookAndFeelCorvantaBigMed>(), CORVANTA_DENSITY_PAIR (knobMedium), 0, 0, 120, 83, 19, 60.0f, 41.5f, 5.0f, 5.365f, 32.375f },
        KnobCase { "an area away from the origin moves the pointer, not the body", factory<LookAndFeelCorvantaBigMed>(), CORVANTA_DENSITY_PAIR (knobMedium), 10, 6, 83, 83, 0, 51.5f, 47.5f, 5.0f, 5.365f, 32.375f }));

TEST (ImageKnob, ASliderPaintsThroughItsLookAndFeel)
{
    // JUCE's slider wants angles from 0 on; these are the editor's, turned by a full circle.
    LookAndFeelCorvantaBigMed lookAndFeel;
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    // Adding 2 pi keeps both directions but makes the angles positive; the final true stops the
    // value at the ends.
    slider.setRotaryParameters (rotaryStart + juce::MathConstants<float>::twoPi, rotaryEnd + juce::MathConstants<float>::twoPi, true);
    slider.setRange (0.0, 100.0);
    slider.setLookAndFeel (&lookAndFeel);
    // The bounds match the 83-pixel artwork, so the centre is at 41.5, 41.5.
    slider.setBounds (0, 0, 83, 83);

    struct Case
    {
        double value;
        juce::Point<float> onBar, offBar;
    };

    // Value 50 points straight up; 0 towards half past seven, 100 towards half past four.
    for (const auto& c : { Case { 50.0, { 41.5f, 21.0f }, { 41.5f, 62.0f } },
             Case { 0.0, polar (41.5f, 41.5f, rotaryStart, 20.0f), polar (41.5f, 41.5f, rotaryEnd, 20.0f) },
             Case { 100.0, polar (41.5f, 41.5f, rotaryEnd, 20.0f), polar (41.5f, 41.5f, rotaryStart, 20.0f) } })
        for (const auto density : { 1, 2 })
        {
            SCOPED_TRACE ("value " + std::to_string (c.value) + ", density " + std::to_string (density));
            slider.setValue (c.value, juce::dontSendNotification);
            const auto image = ControlTest::render (slider, (float) density);
            EXPECT_LE (luminanceAt (image, c.onBar, density), pointerLuminanceAtMost) << "the pointer shows the value";
            // A transparent pixel also reads as bright here, so this checks only that the pointer
            // is absent opposite the value.
            EXPECT_GT (luminanceAt (image, c.offBar, density), pointerLuminanceAtMost) << "the knob body shows opposite the pointer";
        }

    // Detaches the look-and-feel before the locals go out of scope.
    slider.setLookAndFeel (nullptr);
}

TEST (ImageKnob, AMissingImageLeavesThePointer)
{
    // Bytes that do not decode give an invalid image, which draws nothing.
    const char notAPicture[] = "not a picture";
    // Both densities get the same bytes. Their length comes from sizeof, so the terminating zero
    // is included.
    const ImageKnob::Artwork broken { { { notAPicture, (int) sizeof (notAPicture) }, { notAPicture, (int) sizeof (notAPicture) } }, 83, 41, 5.0f, 0.125f };

    const auto image = renderAt (83, 83, 1.0f, [&] (juce::Graphics& g)
        { ImageKnob::draw (g, 0, 0, 83, 83, 0.5f, rotaryStart, rotaryEnd, broken); });

    // At proportion 0.5 the pointer points straight up, so (41, 21) lies on it above the centre.
    EXPECT_EQ (ControlTest::argbAt (image, 41, 21), 0xff000000u) << "the pointer is drawn";
    // This covers rows 50 to 82, from below the centre down to the bottom edge.
    EXPECT_TRUE (ControlTest::isTransparent (image, { 0, 50, 83, 33 })) << "no body below the centre";
}

//==============================================================================
struct RingCase
{
    const char* what;
    double value; // on the editor's range of -70 to 0 dB
    // The angles are converted with degreesToRadians and passed to polar, so 0 is up and positive
    // angles turn clockwise.
    std::vector<float> litAngles, darkAngles; // degrees clockwise from 12 o'clock
};

void PrintTo (const RingCase& c, std::ostream* os)
{
    *os << c.what;
}

class SmallRingMeter : public ::testing::TestWithParam<RingCase>
{
};

TEST_P (SmallRingMeter, FillsAWedgeFromTheStartAngleToTheValue)
{
    const auto c = GetParam();
    constexpr int size = 73;
    // Half of size; it serves both as the centre coordinate and as the radius the samples scale.
    constexpr float radius = 36.5f;

    LookAndFeelCorvantaSmallRingMeter lookAndFeel;
    juce::Slider ring (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    ring.setRange (-70.0, 0.0);
    ring.setValue (c.value, juce::dontSendNotification);
    ring.setEnabled (false);

    for (const auto density : { 1, 2 })
    {
        SCOPED_TRACE ("density " + std::to_string (density));
        const auto image = renderAt (size, size, (float) density, [&] (juce::Graphics& g)
            {
                // The proportion comes from the slider's range: -35 on -70..0 gives 0.5. The -144
                // case is clamped to -70 by setValue and so gives 0.
                const auto proportion = (float) ring.valueToProportionOfLength (ring.getValue());
                lookAndFeel.drawRotarySlider (g, 0, 0, size, size, proportion, rotaryStart, rotaryEnd, ring); });

        for (const auto radiusShare : { 0.3f, 0.9f })
        {
            for (const auto degrees : c.litAngles)
            {
                // Sampling at 0.3 and 0.9 of the radius checks that the wedge runs from near the
                // centre out to near the rim. The int cast truncates, which equals flooring for
                // these positive coordinates.
                const auto p = polar (radius, radius, juce::degreesToRadians (degrees), radiusShare * radius);
                EXPECT_EQ (ControlTest::argbAt (image, (int) (p.x * (float) density), (int) (p.y * (float) density)),
                    LookAndFeelCorvantaSmallRingMeter::wedgeColour)
                    << "the wedge covers " << degrees << " degrees at " << radiusShare << " of the radius";
            }

            for (const auto degrees : c.darkAngles)
            {
                const auto p = polar (radius, radius, juce::degreesToRadians (degrees), radiusShare * radius);
                EXPECT_EQ (image.getPixelAt ((int) (p.x * (float) density), (int) (p.y * (float) density)).getAlpha(), 0)
                    << "nothing is drawn at " << degrees << " degrees at " << radiusShare << " of the radius";
            }
        }

        // With no lit angles, nothing at all may be drawn, not just at the sampled points.
        if (c.litAngles.empty())
        {
            EXPECT_TRUE (ControlTest::isTransparent (image, image.getBounds())) << "no level, no wedge";
        }
    }
}

// The angles follow the 270-degree span from -135 to 135. Half way lands at 0 degrees, so -10 and
// 10 sit on either side of the wedge's edge.
INSTANTIATE_TEST_SUITE_P (SmallRingMeter, SmallRingMeter,
    ::testing::Values (RingCase { "bottom of the range: start and end coincide", -70.0, {}, { -135.0f, -90.0f, 0.0f, 90.0f, 180.0f } },
        RingCase { "a level below the range is held at its bottom", -144.0, {}, { -135.0f, -90.0f, 0.0f, 90.0f, 180.0f } },
        RingCase { "half way: from the lower left to 12 o'clock", -35.0, { -125.0f, -90.0f, -45.0f, -10.0f }, { 10.0f, 90.0f, 180.0f, -145.0f } },
        RingCase { "full: 270 degrees, the gap centred on 6 o'clock", 0.0, { -125.0f, -90.0f, 0.0f, 90.0f, 125.0f }, { 180.0f, 150.0f, -150.0f } }));
} // namespace
