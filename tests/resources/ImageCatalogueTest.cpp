/*
 * Checks the compiled-in PNG resources against a table of expected images. Each row gives the
 * single-density size, how many frames are stacked top to bottom, whether the image is opaque, and
 * whether a double-density "2x" twin exists. Parameterised tests decode every row at each density
 * that exists and check its size and opacity, that neighbouring frames differ visibly, and that
 * the twin halved by 2 x 2 averaging matches the single image. Further tests check that the
 * catalogue holds exactly the table's resources, that paired control states differ, the knob disc
 * geometry, the A/B pill's rounded and square ends, and that the editor background is dark or
 * light where the controls expect.
 */
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include "BinaryData.h"

#include <cmath>
#include <set>

namespace
{
/** One catalogue row as the drawers rely on it: single-density size, frames stacked top to bottom. */
struct ExpectedImage
{
    const char* name; // resource name without the density suffix and "_png"
    int width;
    int height;
    // The number of stacked frames. frames * frameHeight must equal height, which the size test
    // asserts before decoding.
    int frames;
    int frameHeight;
    // When true, the image must decode without an alpha channel. When false, it must have an alpha
    // channel with at least one pixel below full opacity.
    bool opaque;
    // Whether a "2x" resource exists. When false, that name must not resolve at all.
    bool twin;
};

// Lets googletest print a row by its name in failure messages instead of as raw bytes.
void PrintTo (const ExpectedImage& image, std::ostream* os)
{
    *os << image.name;
}

// clang-format off
const ExpectedImage expectedImages[] {
    { "aboutBackground", 1085, 668, 1, 668, true, true },
    { "goProBetterSound", 100, 58, 1, 58, false, true },
    { "goProFullVersion", 100, 58, 1, 58, false, true },
    { "goProHarmonics", 100, 58, 1, 58, false, true },
    { "goProStereoControl", 100, 58, 1, 58, false, true },
    { "monDeltaOff", 38, 24, 1, 24, false, true },
    { "monDeltaOn", 38, 24, 1, 24, false, true },
    { "monPreOff", 38, 24, 1, 24, false, true },
    { "monPreOn", 38, 24, 1, 24, false, true },
    { "balanceMeterBackground", 582, 80, 1, 80, false, true },
    { "switchSubCleanup", 59, 300, 4, 75, false, true },
    { "switchNull", 50, 300, 4, 75, false, true },
    { "switchHarm", 59, 300, 4, 75, false, true },
    { "switchSlope", 40, 86, 2, 43, false, true },
    { "switchBandSlope", 56, 174, 3, 58, false, true },
    { "editorBackground", 863, 445, 1, 445, true, true },
    { "knobBig", 109, 109, 1, 109, false, true },
    { "knobMedium", 83, 83, 1, 83, false, true },
    { "switchMode", 63, 86, 2, 43, false, true },
    { "switchDynamicsMode", 59, 174, 3, 58, false, true },
    { "ledTinyOff", 22, 23, 1, 23, false, true },
    { "ledTinyOn", 22, 23, 1, 23, false, true },
    { "switchHarmType", 81, 156, 3, 52, false, true },
    { "monFocusOff", 75, 24, 1, 24, false, true },
    { "monFocusOn", 75, 24, 1, 24, false, true },
    { "monMidOff", 38, 24, 1, 24, false, true },
    { "monMidOn", 38, 24, 1, 24, false, true },
    { "monSideOff", 38, 24, 1, 24, false, true },
    { "monSideOn", 38, 24, 1, 24, false, true },
    { "monStereoOutOff", 75, 24, 1, 24, false, true },
    { "monStereoOutOn", 75, 24, 1, 24, false, true },
    { "ringHuge", 110, 9900, 90, 110, false, true },
    { "knobSmall", 55, 55, 1, 55, false, true },
    { "filterType", 40, 30, 2, 15, false, true },
    { "abCopyDown", 39, 28, 1, 28, false, true },
    { "abCopy", 39, 28, 1, 28, false, true },
    { "abSwitchA", 74, 28, 1, 28, false, true },
    { "abSwitchB", 74, 28, 1, 28, false, true },
    { "menuArrow", 16, 12, 1, 12, false, false },
    { "updateSparkle", 26, 26, 1, 26, false, true },
    { "infoOn", 36, 36, 1, 36, false, true },
    { "infoOff", 36, 36, 1, 36, false, true },
    { "powerBypassed", 36, 36, 1, 36, false, true },
    { "powerActive", 36, 36, 1, 36, false, true },
    { "presetNextDown", 21, 18, 1, 18, false, true },
    { "presetNext", 21, 18, 1, 18, false, true },
    { "presetPrevDown", 21, 18, 1, 18, false, true },
    { "presetPrev", 21, 18, 1, 18, false, true },
    { "supportOff", 36, 36, 1, 36, false, true },
    { "supportOn", 36, 36, 1, 36, false, true },
};
// clang-format on

constexpr int expectedResourceCount = 99;

/** A channel step that a person sees, and how many pixels must show it for two states to differ. */
constexpr int visibleChannelStep = 24;
// Two images or frames count as different only when at least 6 pixels each differ by 24 or more in
// some channel.
constexpr int minimumVisiblePixels = 6;

/** The twin is drawn from the same artwork: halved, it may differ from the single-density image
    only by anti-aliasing and glyph rendering (mean absolute difference per channel, 0..255).
    Two different states of one control, such as the M and S buttons, differ by 3 or more. */
constexpr double twinTolerance = 2.5;

// For example, ("knobBig", 2) gives "knobBig2x_png" and ("knobBig", 1) gives "knobBig_png".
juce::String resourceName (const char* name, int density)
{
    return juce::String (name) + (density == 2 ? "2x" : "") + "_png";
}

// Returns an invalid image when the name is not compiled in or its bytes do not decode, so callers
// check isValid before measuring.
juce::Image decode (const juce::String& name)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name.toRawUTF8(), size);

    if (data == nullptr || size <= 0)
        return {};

    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

juce::Image frameOf (const juce::Image& strip, int frame, int frames)
{
    // Integer division. For ringHuge, 9900 / 90 gives 110, so frame 3 spans rows 330 to 439.
    const auto frameHeight = strip.getHeight() / frames;
    return strip.getClippedImage ({ 0, frame * frameHeight, strip.getWidth(), frameHeight });
}

/** Premultiplied channel values of one pixel, alpha last (255 for images without alpha). */
std::array<int, 4> channels (const juce::Image::BitmapData& bitmap, int x, int y)
{
    const auto* p = bitmap.getPixelPointer (x, y);

    // Any pixel format other than ARGB is read as RGB with alpha reported as 255.
    if (bitmap.pixelFormat == juce::Image::ARGB)
    {
        const auto* pixel = reinterpret_cast<const juce::PixelARGB*> (p);
        return { pixel->getRed(), pixel->getGreen(), pixel->getBlue(), pixel->getAlpha() };
    }

    const auto* pixel = reinterpret_cast<const juce::PixelRGB*> (p);
    return { pixel->getRed(), pixel->getGreen(), pixel->getBlue(), 255 };
}

int alphaAt (const juce::Image& image, int x, int y)
{
    // A read-only BitmapData is built for each call. That is enough for sampling single pixels in
    // tests.
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    return channels (bitmap, x, y)[3];
}

double luminanceAt (const juce::Image& image, int x, int y)
{
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    const auto c = channels (bitmap, x, y);
    // Uses the Rec. 601 luma weights on premultiplied values, so a partly transparent pixel counts
    // as darker than its colour.
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
}

/** The number of pixels in which two images of one size differ visibly. */
int visiblyDifferentPixels (const juce::Image& a, const juce::Image& b)
{
    // Iterates over a's size, so b must be at least as large. The callers compare images or frames
    // of the same bounds.
    const juce::Image::BitmapData first (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData second (b, juce::Image::BitmapData::readOnly);
    auto count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = channels (first, x, y);
            const auto q = channels (second, x, y);

            for (size_t c = 0; c < 4; ++c)
            {
                if (std::abs (p[c] - q[c]) >= visibleChannelStep)
                {
                    ++count;
                    // Stops at the first differing channel so each pixel is counted once.
                    break;
                }
            }
        }
    }

    return count;
}

/** Mean absolute channel difference between a single-density image and its twin halved by 2 x 2 averaging. */
double meanDifferenceToHalvedTwin (const juce::Image& single, const juce::Image& twin)
{
    const juce::Image::BitmapData small (single, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData large (twin, juce::Image::BitmapData::readOnly);
    double total = 0.0;

    for (int y = 0; y < single.getHeight(); ++y)
    {
        for (int x = 0; x < single.getWidth(); ++x)
        {
            const auto p = channels (small, x, y);
            // Each single-density pixel is compared with the average of the 2 x 2 block at twice
            // its coordinates. For example, twin values 100, 100, 120 and 120 average to 110.
            const auto a = channels (large, 2 * x, 2 * y);
            const auto b = channels (large, 2 * x + 1, 2 * y);
            const auto c = channels (large, 2 * x, 2 * y + 1);
            const auto d = channels (large, 2 * x + 1, 2 * y + 1);

            for (size_t i = 0; i < 4; ++i)
                total += std::abs (p[i] - (a[i] + b[i] + c[i] + d[i]) / 4.0);
        }
    }

    // Dividing by 4 channels times the pixel count gives the mean difference per channel, on the
    // same 0..255 scale as twinTolerance.
    return total / (4.0 * single.getWidth() * single.getHeight());
}

// Returns true at the first pixel whose alpha is below 255, and false for an image with no such
// pixel.
bool hasTransparency (const juce::Image& image)
{
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (channels (bitmap, x, y)[3] < 255)
                return true;

    return false;
}

//==============================================================================
class ImageResource : public ::testing::TestWithParam<ExpectedImage>
{
};

TEST_P (ImageResource, HasTheListedSizeFramesAndOpacityAtBothDensities)
{
    const auto& expected = GetParam();
    ASSERT_EQ (expected.frames * expected.frameHeight, expected.height) << "the expected table itself is inconsistent";

    for (const auto density : { 1, 2 })
    {
        const auto name = resourceName (expected.name, density);
        SCOPED_TRACE (name);

        int size = 0;
        const auto* data = BinaryData::getNamedResource (name.toRawUTF8(), size);

        // For a row without a twin, the 2x name must be absent rather than merely undecodable.
        if (density == 2 && ! expected.twin)
        {
            EXPECT_EQ (data, nullptr) << "this image has no double-density twin";
            continue;
        }

        const auto image = decode (name);
        ASSERT_TRUE (image.isValid()) << "the resource is missing or does not decode as an image";
        EXPECT_EQ (image.getWidth(), expected.width * density) << "width";
        EXPECT_EQ (image.getHeight(), expected.height * density) << "height";
        // Both the remainder and the quotient are checked, so a strip with the right height but a
        // wrong frame count still fails.
        EXPECT_EQ (image.getHeight() % expected.frames, 0) << "the strip is not a whole number of frames";
        EXPECT_EQ (image.getHeight() / expected.frames, expected.frameHeight * density) << "frame height";

        if (expected.opaque)
            EXPECT_FALSE (image.hasAlphaChannel()) << "the window backgrounds are opaque";
        else
            EXPECT_TRUE (image.hasAlphaChannel() && hasTransparency (image)) << "this image is drawn over what lies beneath it";
    }
}

// Each frame is compared with the next, at every density that exists. A single-frame row makes no
// comparisons and passes.
TEST_P (ImageResource, NeighbouringFramesDiffer)
{
    const auto& expected = GetParam();

    for (const auto density : { 1, 2 })
    {
        if (density == 2 && ! expected.twin)
            continue;

        const auto name = resourceName (expected.name, density);
        const auto strip = decode (name);
        ASSERT_TRUE (strip.isValid()) << name;

        for (int frame = 0; frame + 1 < expected.frames; ++frame)
            EXPECT_GE (visiblyDifferentPixels (frameOf (strip, frame, expected.frames), frameOf (strip, frame + 1, expected.frames)),
                minimumVisiblePixels)
                << name << ": frames " << frame << " and " << frame + 1 << " look the same";
    }
}

TEST_P (ImageResource, TwinShowsTheSameArtwork)
{
    const auto& expected = GetParam();

    // Rows without a twin are reported as skipped rather than passed.
    if (! expected.twin)
        GTEST_SKIP() << "no twin";

    const auto single = decode (resourceName (expected.name, 1));
    const auto twin = decode (resourceName (expected.name, 2));
    ASSERT_TRUE (single.isValid() && twin.isValid()) << expected.name;
    // The size checks come first because the comparison reads twin pixels at 2x + 1 and 2y + 1,
    // which would fall outside a smaller twin.
    ASSERT_EQ (twin.getWidth(), 2 * single.getWidth()) << expected.name;
    ASSERT_EQ (twin.getHeight(), 2 * single.getHeight()) << expected.name;

    EXPECT_LE (meanDifferenceToHalvedTwin (single, twin), twinTolerance)
        << expected.name << ": the double-density image, halved, does not match the single-density one";
}

// The row's name becomes the test's name, so each name in the table must be unique and usable as a
// googletest name.
INSTANTIATE_TEST_SUITE_P (Catalogue, ImageResource, ::testing::ValuesIn (expectedImages),
    [] (const ::testing::TestParamInfo<ExpectedImage>& row)
    { return std::string (row.param.name); });

//==============================================================================
TEST (ImageCatalogue, HoldsExactlyTheListedResources)
{
    // The table has 50 rows, 49 of them with twins, which gives the 99 names.
    std::set<juce::String> expectedNames;

    for (const auto& image : expectedImages)
    {
        expectedNames.insert (resourceName (image.name, 1));

        if (image.twin)
            expectedNames.insert (resourceName (image.name, 2));
    }

    // If two rows shared a name, the set would come out smaller than 99, so this also catches
    // duplicates in the table.
    ASSERT_EQ ((int) expectedNames.size(), expectedResourceCount) << "the expected table itself is incomplete";
    EXPECT_EQ (BinaryData::namedResourceListSize, expectedResourceCount) << "number of compiled-in resources";

    // Every compiled-in name must be in the set. Together with the equal counts, this makes the
    // two lists identical.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        EXPECT_EQ (expectedNames.count (BinaryData::namedResourceList[i]), 1u)
            << BinaryData::namedResourceList[i] << " is not in the catalogue";

    for (const auto& name : expectedNames)
    {
        int size = 0;
        EXPECT_NE (BinaryData::getNamedResource (name.toRawUTF8(), size), nullptr) << name << " is missing";
    }
}

TEST (ImageCatalogue, ControlStatesLookDifferent)
{
    const std::pair<const char*, const char*> states[] {
        { "monDeltaOff", "monDeltaOn" },
        { "monPreOff", "monPreOn" },
        { "monFocusOff", "monFocusOn" },
        { "monMidOff", "monMidOn" },
        { "monSideOff", "monSideOn" },
        { "monStereoOutOff", "monStereoOutOn" },
        { "ledTinyOff", "ledTinyOn" },
        { "abCopy", "abCopyDown" },
        { "abSwitchA", "abSwitchB" },
        { "infoOff", "infoOn" },
        { "powerActive", "powerBypassed" },
        { "presetNext", "presetNextDown" },
        { "presetPrev", "presetPrevDown" },
        { "supportOff", "supportOn" },
        { "goProBetterSound", "goProFullVersion" },
        { "goProBetterSound", "goProHarmonics" },
        { "goProBetterSound", "goProStereoControl" },
        { "goProFullVersion", "goProHarmonics" },
        { "goProFullVersion", "goProStereoControl" },
        { "goProHarmonics", "goProStereoControl" },
    };

    // Each pair is compared at both densities. Every name listed here has a twin in the table.
    for (const auto& [first, second] : states)
    {
        for (const auto density : { 1, 2 })
        {
            const auto a = decode (resourceName (first, density));
            const auto b = decode (resourceName (second, density));
            ASSERT_TRUE (a.isValid() && b.isValid()) << first << ", " << second;
            ASSERT_EQ (a.getBounds(), b.getBounds()) << first << " and " << second << " must fit the same box";
            EXPECT_GE (visiblyDifferentPixels (a, b), minimumVisiblePixels)
                << first << " and " << second << " look the same at density " << density;
        }
    }
}

//==============================================================================
/** Where the opaque disc of a knob image starts and ends along the centre row and column. */
struct DiscExtent
{
    // A value of -1 means no pixel with alpha at or above 128 was found on that line.
    int left = -1, right = -1, top = -1, bottom = -1;
};

// Scans only the middle row and column, keeping the first and last pixels that are at least half
// opaque. For an odd width such as 109, the middle column is 54, the exact centre.
DiscExtent measureDisc (const juce::Image& image)
{
    constexpr int solid = 128;
    DiscExtent extent;
    const auto midX = image.getWidth() / 2;
    const auto midY = image.getHeight() / 2;

    for (int x = 0; x < image.getWidth(); ++x)
    {
        if (alphaAt (image, x, midY) >= solid)
        {
            if (extent.left < 0)
                extent.left = x;

            extent.right = x;
        }
    }

    for (int y = 0; y < image.getHeight(); ++y)
    {
        if (alphaAt (image, midX, y) >= solid)
        {
            if (extent.top < 0)
                extent.top = y;

            extent.bottom = y;
        }
    }

    return extent;
}

TEST (ImageCatalogue, KnobBodiesAreCentredDiscsCoveringThePointer)
{
    struct Knob
    {
        const char* name;
        double pointerReach; // furthest point of the pointer bar from the centre
        double maximumDiameter; // the medium knob must leave the 73-unit level ring a visible rim
    };

    // The medium knob's limit is 71, two units under the 73-unit level ring.
    const Knob knobs[] { { "knobMedium", 32.375, 73.0 - 2.0 }, { "knobBig", 43.75, 109.0 }, { "knobSmall", 21.321, 55.0 } };

    for (const auto& knob : knobs)
    {
        for (const auto density : { 1, 2 })
        {
            const auto name = resourceName (knob.name, density);
            SCOPED_TRACE (name);
            const auto image = decode (name);
            ASSERT_TRUE (image.isValid());

            const auto disc = measureDisc (image);
            ASSERT_GE (disc.left, 0) << "no opaque body on the centre row";
            // Converts the pixel span to window units. For example, left 8 and right 100 at
            // density 2 give 93 / 2 = 46.5.
            const auto diameter = (disc.right - disc.left + 1) / (double) density;

            // The gaps from each edge of the image to the disc may differ by at most one pixel.
            EXPECT_LE (std::abs (disc.left - (image.getWidth() - 1 - disc.right)), 1) << "body not centred horizontally";
            EXPECT_LE (std::abs (disc.top - (image.getHeight() - 1 - disc.bottom)), 1) << "body not centred vertically";
            // Compares the horizontal and vertical spans, so a squashed disc fails.
            EXPECT_LE (std::abs ((disc.right - disc.left) - (disc.bottom - disc.top)), 1) << "body is not round";
            // The test is strict: a diameter exactly twice the pointer reach fails.
            EXPECT_GT (diameter, 2.0 * knob.pointerReach) << "the pointer would reach past the body";
            EXPECT_LE (diameter, knob.maximumDiameter) << "body too large";
            // Only the top-left corner is sampled for transparency.
            EXPECT_EQ (alphaAt (image, 0, 0), 0) << "outside the disc the image must be transparent";
        }
    }
}

TEST (ImageCatalogue, AbSwitchAndCopyFormOnePill)
{
    // The tolerance is in luminance units on the 0..255 scale.
    constexpr double seamTolerance = 24.0;

    for (const auto density : { 1, 2 })
    {
        for (const auto* switchName : { "abSwitchA", "abSwitchB" })
        {
            for (const auto* copyName : { "abCopy", "abCopyDown" })
            {
                SCOPED_TRACE (juce::String (switchName) + " + " + copyName + " at density " + juce::String (density));
                const auto left = decode (resourceName (switchName, density));
                const auto right = decode (resourceName (copyName, density));
                ASSERT_TRUE (left.isValid() && right.isValid());
                ASSERT_EQ (left.getHeight(), right.getHeight()) << "the two halves must be equally tall";

                const auto lastX = left.getWidth() - 1;
                // Samples rows 2 window units in from the top and bottom. There, a rounded end is
                // still transparent in its outer column, while a square end is fully opaque.
                const auto inset = 2 * density;
                const auto bottom = left.getHeight() - 1 - inset;
                EXPECT_EQ (alphaAt (left, 0, inset), 0) << "the switch's left end must be rounded";
                EXPECT_EQ (alphaAt (left, 0, bottom), 0) << "the switch's left end must be rounded";
                EXPECT_EQ (alphaAt (left, lastX, inset), 255) << "the switch's right end must be square";
                EXPECT_EQ (alphaAt (left, lastX, bottom), 255) << "the switch's right end must be square";
                EXPECT_EQ (alphaAt (right, right.getWidth() - 1, inset), 0) << "the copy button's right end must be rounded";
                EXPECT_EQ (alphaAt (right, 0, inset), 255) << "the copy button's left end must be square";
                EXPECT_EQ (alphaAt (right, 0, bottom), 255) << "the copy button's left end must be square";
            }
        }

        // Where the halves meet, the ground runs on.
        const auto left = decode (resourceName ("abSwitchA", density));
        const auto right = decode (resourceName ("abCopy", density));
        // The row 3 window units down is compared in the switch's last column and the copy
        // button's first column.
        const auto y = 3 * density;
        EXPECT_NEAR (luminanceAt (left, left.getWidth() - 1, y), luminanceAt (right, 0, y), seamTolerance)
            << "the pill's ground changes at the seam, density " << density;
    }
}

//==============================================================================
/** The editor's control positions, in window units. */
struct KnobPlace
{
    const char* name;
    float x, y, size;
    // x and y give the top-left corner of the control's box, size its width and height, and
    // discRadius the knob body's radius. All are scaled by the density.
    float discRadius;
};

double shareOnCircle (const juce::Image& image, juce::Point<float> centre, float radius, int points, double threshold, bool below)
{
    auto matching = 0;

    for (int i = 0; i < points; ++i)
    {
        const auto angle = juce::MathConstants<float>::twoPi * (float) i / (float) points;
        const auto x = juce::roundToInt (centre.x + radius * std::sin (angle));
        const auto y = juce::roundToInt (centre.y - radius * std::cos (angle));
        const auto luminance = luminanceAt (image, x, y);

        if (below ? luminance < threshold : luminance > threshold)
            ++matching;
    }

    return matching / (double) points;
}

// Averages luminance over the area, which must lie inside the image. An empty area would divide by
// zero.
double meanLuminance (const juce::Image& image, juce::Rectangle<int> area)
{
    double total = 0.0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            total += luminanceAt (image, x, y);

    return total / (double) (area.getWidth() * area.getHeight());
}

TEST (ImageCatalogue, EditorBackgroundFitsTheControls)
{
    constexpr double dark = 80.0;
    constexpr double light = 150.0;
    // With 32 samples, a lightShare of 0.75 needs at least 24 light points on the outer circle.
    constexpr int samples = 32;
    constexpr double lightShare = 0.75; // scale ticks may cross the outer circle

    // Knob bodies: 67 (medium) and 91 (big) across, centred in their boxes.
    const KnobPlace knobs[] { { "freq", 236, 281, 83, 33.5f }, { "width", 378, 249, 109, 45.5f }, { "gain", 545, 281, 83, 33.5f },
        { "harmonics", 722, 281, 83, 33.5f } };

    for (const auto density : { 1, 2 })
    {
        const auto background = decode (resourceName ("editorBackground", density));
        ASSERT_TRUE (background.isValid());
        const auto d = (float) density;

        for (const auto& knob : knobs)
        {
            SCOPED_TRACE (juce::String (knob.name) + " at density " + juce::String (density));
            // For freq, the box at (236, 281) of size 83 centres at (277.5, 322.5), which becomes
            // (555, 645) at density 2.
            const juce::Point<float> centre { (knob.x + knob.size * 0.5f) * d, (knob.y + knob.size * 0.5f) * d };

            // Every sample 2.5 units outside the knob body must be darker than 80. For freq, that
            // circle has a radius of 36 units.
            EXPECT_EQ (shareOnCircle (background, centre, (knob.discRadius + 2.5f) * d, samples, dark, true), 1.0)
                << "the knob must sit in a dark well centred under it";
            // The outer circle lies 12 units beyond the box's half-size, 53.5 units for freq,
            // where most of the ground must be brighter than 150.
            EXPECT_GE (shareOnCircle (background, centre, (knob.size * 0.5f + 12.0f) * d, samples, light, false), lightShare)
                << "the well must sit on the light panel";
        }

        // White value text of the input and output sliders, and the switches' dark labels.
        for (const auto& field : { juce::Rectangle<int> (125, 414, 46, 30), juce::Rectangle<int> (796, 414, 46, 30) })
            EXPECT_LT (meanLuminance (background, (field.reduced (8, 8) * density)), dark) << "white value text needs a dark ground";

        // Each switch-label box, scaled by the density, must average brighter than the light
        // threshold.
        for (const auto& box : { juce::Rectangle<int> (31, 309, 63, 43), juce::Rectangle<int> (125, 309, 40, 43) })
            EXPECT_GT (meanLuminance (background, box * density), light) << "the switches' labels need a light ground";
    }
}
} // namespace
