/*
 * Tests ImageDrawing, which chooses a pair's normal or double-density image from the graphics
 * context's scale, cuts one filmstrip frame for a value, and fits an image into a box.
 * Parameterised suites pin the density threshold and the frame arithmetic, including NaN, infinite
 * and out-of-range inputs. The other tests render through renderAt at scales 1 and 2 and compare
 * pixels with the decoded source images.
 */
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "controls/ImageDrawing.h"
#include "ControlTestHelpers.h"

#include <cmath>
#include <iomanip>
#include <limits>

using ControlTest::compareImages;
using ControlTest::compareRegion;
using ControlTest::renderAt;

namespace
{
// Each pair has normal and doubleDensity resources from the embedded binary data; the tests fetch
// and decode them.
const auto knobMedium = CORVANTA_DENSITY_PAIR (knobMedium);
const auto knobSmall = CORVANTA_DENSITY_PAIR (knobSmall);
const auto switchMode = CORVANTA_DENSITY_PAIR (switchMode);
const auto switchNull = CORVANTA_DENSITY_PAIR (switchNull);
const auto meterBackground = CORVANTA_DENSITY_PAIR (balanceMeterBackground);

// A scale, and whether it should choose the double-density image.
struct DensityCase
{
    float scale;
    bool doubleDensity;
};

// Names each case in test output. Nine digits tell 1.1 apart from the float just below it.
void PrintTo (const DensityCase& c, std::ostream* os)
{
    *os << "scale " << std::setprecision (9) << c.scale;
}

class DensityChoice : public ::testing::TestWithParam<DensityCase>
{
};

TEST_P (DensityChoice, FromTheScaleAndFromAContextPaintedAtIt)
{
    const auto c = GetParam();
    EXPECT_EQ (ImageDrawing::wantsDoubleDensity (c.scale), c.doubleDensity) << "the threshold is the double 1.1, reached by the float 1.1";

    // A context can only be scaled by a finite positive factor, so NaN and infinity skip the
    // context checks.
    if (std::isfinite (c.scale) && c.scale > 0.0f)
    {
        juce::Image target (juce::Image::ARGB, 4, 4, true);
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (c.scale));
        EXPECT_EQ (ImageDrawing::wantsDoubleDensity (g), c.doubleDensity) << "a context scaled by the factor reports it as its pixel scale";

        const auto image = ImageDrawing::fetchForDensity (g, knobMedium);
        // knobMedium is 83 wide at normal density and 166 at double, so the width alone shows
        // which image was fetched.
        EXPECT_EQ (image.getWidth(), c.doubleDensity ? 166 : 83) << "the image of the chosen density is fetched";
    }
}

// Cases around the threshold: 1.1 itself chooses double and the float just below it does not. NaN
// never chooses double; infinity does.
INSTANTIATE_TEST_SUITE_P (ImageDrawing, DensityChoice,
    ::testing::Values (DensityCase { 1.0f, false },
        DensityCase { 1.1f, true },
        DensityCase { std::nextafter (1.1f, 0.0f), false },
        DensityCase { 2.0f, true },
        DensityCase { 0.5f, false },
        DensityCase { std::numeric_limits<float>::quiet_NaN(), false },
        DensityCase { std::numeric_limits<float>::infinity(), true }));

// A strip size, its range maximum and a value, with the frame rectangle expected for them.
struct FrameCase
{
    const char* what;
    int stripWidth, stripHeight;
    double maximum, value;
    juce::Rectangle<int> expected;
};

void PrintTo (const FrameCase& c, std::ostream* os)
{
    *os << c.what;
}

class FilmstripFrame : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P (FilmstripFrame, CutsTheFrameOfTheValue)
{
    const auto c = GetParam();
    EXPECT_EQ (ImageDrawing::filmstripFrame (c.stripWidth, c.stripHeight, c.maximum, c.value), c.expected)
        << "frame height truncate(H / (M + 1)), top truncate(v x height); empty when there is no whole frame";
}

constexpr auto nan = std::numeric_limits<double>::quiet_NaN();

// Example: 300 / (3 + 1) = 75-pixel frames, and value 2 starts at 2 x 75 = 150. With frames of 86
// / 2 = 43, value 0.9 starts at truncate(38.7) = 38.
INSTANTIATE_TEST_SUITE_P (ImageDrawing, FilmstripFrame,
    ::testing::Values (FrameCase { "four positions, value 0", 59, 300, 3.0, 0.0, { 0, 0, 59, 75 } },
        FrameCase { "four positions, value 1", 59, 300, 3.0, 1.0, { 0, 75, 59, 75 } },
        FrameCase { "four positions, value 2", 59, 300, 3.0, 2.0, { 0, 150, 59, 75 } },
        FrameCase { "four positions, value 3", 59, 300, 3.0, 3.0, { 0, 225, 59, 75 } },
        FrameCase { "four positions at double density, value 1", 118, 600, 3.0, 1.0, { 0, 150, 118, 150 } },
        FrameCase { "four positions at double density, value 3", 118, 600, 3.0, 3.0, { 0, 450, 118, 150 } },
        FrameCase { "two positions, value 1", 63, 86, 1.0, 1.0, { 0, 43, 63, 43 } },
        FrameCase { "two positions at double density, value 1", 126, 172, 1.0, 1.0, { 0, 86, 126, 86 } },
        FrameCase { "a value between positions is truncated, not rounded", 63, 86, 1.0, 0.9, { 0, 38, 63, 43 } },
        FrameCase { "an invalid strip has height 0", 0, 0, 1.0, 0.0, {} },
        FrameCase { "a strip lower than its number of positions", 40, 3, 3.0, 1.0, {} },
        FrameCase { "a range ending at -1 divides by zero", 40, 86, -1.0, 0.0, {} },
        FrameCase { "a range ending below -1 gives negative frames", 40, 86, -3.0, 0.0, {} },
        FrameCase { "a range maximum that is not a number", 40, 86, nan, 0.0, {} },
        FrameCase { "a value that is not a number", 40, 86, 1.0, nan, {} },
        FrameCase { "a value far beyond the strip", 40, 86, 1.0, 1.0e300, {} },
        FrameCase { "a value far below the strip", 40, 86, 1.0, -1.0e300, {} },
        FrameCase { "a value one frame below the strip", 40, 86, 1.0, -1.0, {} }));

/** Paints the pair into a box the size of its normal image, at the box's place. */
juce::Image drawPairInOwnBox (const ImageDrawing::DensityPair& pair, float scale, int boxX = 0, int boxY = 0)
{
    // The box has the normal image's size at (boxX, boxY). The target grows by twice the offset,
    // so the margins are equal on every side.
    const auto normal = ImageDrawing::fetch (pair.normal);
    return renderAt (normal.getWidth() + 2 * boxX, normal.getHeight() + 2 * boxY, scale, [&] (juce::Graphics& g)
        { ImageDrawing::drawInBox (g, pair, juce::Rectangle<int> (boxX, boxY, normal.getWidth(), normal.getHeight()).toFloat()); });
}
} // namespace

TEST (ImageDrawing, EachDensityLandsOneToOneOnTheDevicePixels)
{
    // Three pairs of different sizes, including the wide meter panel.
    for (const auto* pair : { &knobMedium, &knobSmall, &meterBackground })
    {
        SCOPED_TRACE (ImageDrawing::fetch (pair->normal).getBounds().toString().toStdString());
        EXPECT_EQ (compareImages (drawPairInOwnBox (*pair, 1.0f), ImageDrawing::fetch (pair->normal)), "")
            << "scale 1 draws the normal image pixel for pixel";
        EXPECT_EQ (compareImages (drawPairInOwnBox (*pair, 2.0f), ImageDrawing::fetch (pair->doubleDensity)), "")
            << "scale 2 draws the double-density image at half size into the same box";
    }
}

TEST (ImageDrawing, ALargerBoxCentresTheImageWithoutEnlargingIt)
{
    constexpr int margin = 10;
    // Used only for its size: the small knob plus 10 pixels on every side.
    const auto rendered = drawPairInOwnBox (knobSmall, 1.0f, margin, margin);
    const auto source = ImageDrawing::fetch (knobSmall.normal);

    // Drawn into a box 2 x margin larger each way than the image itself.
    const auto image = renderAt (rendered.getWidth(), rendered.getHeight(), 1.0f, [&] (juce::Graphics& g)
        { ImageDrawing::drawInBox (g, knobSmall, rendered.getBounds().toFloat()); });

    EXPECT_EQ (compareRegion (image, margin, margin, source), "") << "the image keeps its own size, centred";
    EXPECT_TRUE (ControlTest::isTransparent (image, { 0, 0, rendered.getWidth(), margin })) << "the margin above stays empty";
    EXPECT_TRUE (ControlTest::isTransparent (image, { 0, 0, margin, rendered.getHeight() })) << "the margin on the left stays empty";
}

TEST (ImageDrawing, ASmallerBoxShrinksTheImageKeepingItsProportions)
{
    // The meter panel of 582 x 80 in the meter's 580 x 80: scaled by 580/582, full width,
    // about 0.14 units free above and below, the same at both densities.
    constexpr int width = 580, height = 80;

    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE ("scale " + std::to_string (scale));
        const auto image = renderAt (width, height, scale, [] (juce::Graphics& g)
            { ImageDrawing::drawInBox (g, meterBackground, { 0.0f, 0.0f, (float) width, (float) height }); });

        // Device-pixel indices: at scale 2 the 580 x 80 target is 1160 x 160, so the last column
        // is 1159, the middle row 80 and the last row 159.
        const auto lastColumn = juce::roundToInt ((float) width * scale) - 1;
        const auto middleRow = juce::roundToInt ((float) height * scale * 0.5f);
        const auto lastRow = juce::roundToInt ((float) height * scale) - 1;
        EXPECT_GT (image.getPixelAt (lastColumn, middleRow).getAlpha(), 0) << "the panel spans the full width";
        EXPECT_GT (image.getPixelAt (0, middleRow).getAlpha(), 0) << "the panel starts at the left edge";
        // Partial alpha in the top and bottom rows shows the panel was shrunk to the width, not
        // stretched to fill the height.
        EXPECT_LT (image.getPixelAt (lastColumn / 2, 0).getAlpha(), 255) << "the top row is only partly covered";
        EXPECT_LT (image.getPixelAt (lastColumn / 2, lastRow).getAlpha(), 255) << "the bottom row is only partly covered";
    }
}

TEST (ImageDrawing, FilmstripFramesMatchTheStripAtBothDensities)
{
    struct Strip
    {
        const ImageDrawing::DensityPair* pair;
        double maximum;
        int frameHeight;
    };

    // switchMode has 2 positions of 43 pixels and switchNull has 4 of 75.
    for (const auto& strip : { Strip { &switchMode, 1.0, 43 }, Strip { &switchNull, 3.0, 75 } })
        for (const auto scale : { 1.0f, 2.0f })
            for (int value = 0; value <= (int) strip.maximum; ++value)
            {
                // The expected strip follows the render scale; 1.5 only separates 1 from 2.
                const auto source = ImageDrawing::fetch (scale > 1.5f ? strip.pair->doubleDensity : strip.pair->normal);
                const auto width = ImageDrawing::fetch (strip.pair->normal).getWidth();
                SCOPED_TRACE ("strip " + std::to_string (width) + " wide, scale " + std::to_string (scale) + ", value " + std::to_string (value));

                const auto image = renderAt (width, strip.frameHeight, scale, [&] (juce::Graphics& g)
                    { ImageDrawing::drawFilmstripFrame (g, *strip.pair, strip.maximum, value, { 0.0f, 0.0f, (float) width, (float) strip.frameHeight }); });

                // At scale 2 the frames are 86 and 150 device pixels, and frame v starts at v
                // times that height.
                const auto frameHeight = juce::roundToInt ((float) strip.frameHeight * scale);
                const auto frame = source.getClippedImage ({ 0, value * frameHeight, source.getWidth(), frameHeight });
                EXPECT_EQ (compareImages (image, frame), "") << "frame v of the strip, pixel for pixel";
            }
}

TEST (ImageDrawing, NothingIsDrawnWithoutAValidFrame)
{
    // A pair with no data and zero size for both densities.
    const ImageDrawing::DensityPair missing { { nullptr, 0 }, { nullptr, 0 } };
    const char notAPicture[] = "not a picture";
    // The byte count includes the terminating zero.
    const ImageDrawing::DensityPair undecodable { { notAPicture, (int) sizeof (notAPicture) }, { notAPicture, (int) sizeof (notAPicture) } };

    struct Case
    {
        const char* what;
        const ImageDrawing::DensityPair* pair;
        double maximum;
    };

    // A maximum of 500 asks for 501 frames, more than the 86-pixel strip holds. -1 makes the frame
    // height divide by zero, as in the FilmstripFrame cases.
    for (const auto& c : { Case { "no image", &missing, 1.0 },
             Case { "bytes that do not decode", &undecodable, 1.0 },
             Case { "a switch strip lower than its number of positions", &switchMode, 500.0 },
             Case { "a range ending at -1", &switchMode, -1.0 } })
        for (const auto scale : { 1.0f, 2.0f })
        {
            SCOPED_TRACE (std::string (c.what) + ", scale " + std::to_string (scale));
            const auto image = renderAt (63, 43, scale, [&] (juce::Graphics& g)
                { ImageDrawing::drawFilmstripFrame (g, *c.pair, c.maximum, 0.0, { 0.0f, 0.0f, 63.0f, 43.0f }); });
            EXPECT_TRUE (ControlTest::isTransparent (image, image.getBounds())) << "the control shows what lies beneath it";
        }
}
