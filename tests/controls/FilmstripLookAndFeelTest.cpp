/*
 * Checks the look-and-feels that draw a control by copying one frame from a vertical image strip.
 * Each integer value must show its own frame pixel for pixel at normal and double density. A
 * larger control must keep the frame at its own size and centre it, and ranges with no whole frame
 * must draw nothing. PaintedSlider paints a rotary slider with a given look-and-feel at a value
 * and a density, while fetchAt and frameOf cut the expected frame from the strip. Separate tests
 * cover the GoPro prompt, which picks an image by exact value, and the huge mod ring, whose frame
 * follows the value and is placed relative to the centre.
 */
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "ControlTestHelpers.h"
#include "controls/ImageDrawing.h"
#include "controls/LookAndFeelChoiceSwitchBandSlope.h"
#include "controls/LookAndFeelChoiceSwitchDynamicsMode.h"
#include "controls/LookAndFeelChoiceSwitchHarm.h"
#include "controls/LookAndFeelChoiceSwitchHarmType.h"
#include "controls/LookAndFeelChoiceSwitchMode.h"
#include "controls/LookAndFeelChoiceSwitchNull.h"
#include "controls/LookAndFeelChoiceSwitchSlope.h"
#include "controls/LookAndFeelChoiceSwitchSubCleanup.h"
#include "controls/LookAndFeelFilterTypeDisplay.h"
#include "controls/LookAndFeelGoPro.h"
#include "controls/LookAndFeelModRingHuge.h"

#include <functional>
#include <memory>
#include <type_traits>

using ControlTest::compareImages;
using ControlTest::render;

// The lever switches and the prompt keep JUCE's own look-and-feel beneath them; the label
// display and the ring carry the knob base's bubble, text box and tooltips.
static_assert (! std::is_base_of_v<LookAndFeelKnobBase, LookAndFeelChoiceSwitchMode>);
static_assert (! std::is_base_of_v<LookAndFeelKnobBase, LookAndFeelGoPro>);
static_assert (std::is_base_of_v<LookAndFeelKnobBase, LookAndFeelFilterTypeDisplay>);
static_assert (std::is_base_of_v<LookAndFeelKnobBase, LookAndFeelModRingHuge>);

namespace
{
/** A slider drawn by `lookAndFeel`, in the rotary style the editor gives all its sliders. */
struct PaintedSlider
{
    PaintedSlider (juce::LookAndFeel& lookAndFeel, double minimum, double maximum, double interval, int width, int height)
    {
        slider.setRange (minimum, maximum, interval);
        slider.setLookAndFeel (&lookAndFeel);
        slider.setSize (width, height);
    }

    // Detaches the look-and-feel; each test declares its look-and-feel before the control, so it
    // is still alive here.
    ~PaintedSlider() { slider.setLookAndFeel (nullptr); }

    juce::Image paintAt (double value, int density)
    {
        slider.setValue (value, juce::dontSendNotification);
        // The density is the render scale, so density 2 gives an image twice as large in each
        // direction.
        return render (slider, (float) density);
    }

    juce::Slider slider { juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox };
};

juce::Image fetchAt (const ImageDrawing::DensityPair& pair, int density)
{
    // Any density other than 2 takes the normal image.
    return ImageDrawing::fetch (density == 2 ? pair.doubleDensity : pair.normal);
}

juce::Image frameOf (const juce::Image& strip, int frame, int frames)
{
    // Frames are stacked from top to bottom in equal heights, and the integer division drops
    // leftover rows: a 10-row strip cut into 3 frames gives 3-row frames and leaves the last row
    // unused.
    const auto height = strip.getHeight() / frames;
    return strip.getClippedImage ({ 0, frame * height, strip.getWidth(), height });
}

struct StripCase
{
    const char* what;
    // Makes a fresh look-and-feel for each test instead of sharing one across the parameterised
    // cases.
    std::function<std::unique_ptr<juce::LookAndFeel>()> create;
    ImageDrawing::DensityPair strip;
    // frameWidth and frameHeight are the logical size of one frame, which the first test uses as
    // the control size.
    int frames, frameWidth, frameHeight;
};

void PrintTo (const StripCase& c, std::ostream* os)
{
    *os << c.what;
}

template <typename LookAndFeel>
std::function<std::unique_ptr<juce::LookAndFeel>()> factory()
{
    return []
    { return std::make_unique<LookAndFeel>(); };
}

class Filmstrip : public ::testing::TestWithParam<StripCase>
{
};

TEST_P (Filmstrip, EachValueShowsItsFrameAtBothDensities)
{
    const auto c = GetParam();
    const auto lookAndFeel = c.create();
    // A range of 0 to frames - 1 in steps of 1 gives one value per frame.
    PaintedSlider control (*lookAndFeel, 0.0, c.frames - 1, 1.0, c.frameWidth, c.frameHeight);

    for (const auto density : { 1, 2 })
        for (int value = 0; value < c.frames; ++value)
        {
            SCOPED_TRACE ("density " + std::to_string (density) + ", value " + std::to_string (value));
            // The whole rendered image is compared, so the control must draw exactly the frame and
            // nothing around it.
            EXPECT_EQ (compareImages (control.paintAt (value, density), frameOf (fetchAt (c.strip, density), value, c.frames)), "")
                << "the control shows frame " << value << " of its strip, pixel for pixel";
        }
}

TEST_P (Filmstrip, ALargerControlCentresTheFrameAtItsOwnSize)
{
    // At normal density only: the double-density frame is only reduced as far as the larger box
    // needs, so there it grows with the control (the editor sizes every switch to its frame).
    constexpr int margin = 10;
    const auto c = GetParam();
    const auto lookAndFeel = c.create();
    // A 10-unit margin on every side, painted at the last frame.
    PaintedSlider control (*lookAndFeel, 0.0, c.frames - 1, 1.0, c.frameWidth + 2 * margin, c.frameHeight + 2 * margin);

    const auto value = c.frames - 1;
    const auto image = control.paintAt (value, 1);
    // compareRegion checks only the frame's rectangle; the two transparency checks then cover the
    // top and left margins.
    EXPECT_EQ (ControlTest::compareRegion (image, margin, margin, frameOf (fetchAt (c.strip, 1), value, c.frames)), "")
        << "the frame keeps its size, centred";
    EXPECT_TRUE (ControlTest::isTransparent (image, { 0, 0, image.getWidth(), margin })) << "nothing above the frame";
    EXPECT_TRUE (ControlTest::isTransparent (image, { 0, 0, margin, image.getHeight() })) << "nothing left of the frame";
}

TEST_P (Filmstrip, NoWholeFrameDrawsNothing)
{
    // A strip cut into more frames than it is high has no frame to show; a range ending at -1
    // would divide the strip by zero frames.
    const auto c = GetParam();
    const auto lookAndFeel = c.create();
    // Measured at normal density; the first range asks for twice as many frames as the strip has
    // rows.
    const auto stripHeight = ImageDrawing::fetch (c.strip.normal).getHeight();

    struct Range
    {
        double minimum, maximum;
    };

    for (const auto& range : { Range { 0.0, 2.0 * stripHeight }, Range { -3.0, -1.0 }, Range { -5.0, -2.0 } })
    {
        PaintedSlider control (*lookAndFeel, range.minimum, range.maximum, 1.0, c.frameWidth, c.frameHeight);

        for (const auto density : { 1, 2 })
        {
            SCOPED_TRACE ("range " + std::to_string (range.minimum) + " to " + std::to_string (range.maximum) + ", density " + std::to_string (density));
            const auto image = control.paintAt (range.maximum, density);
            EXPECT_TRUE (ControlTest::isTransparent (image, image.getBounds())) << "no frame, nothing drawn";
        }
    }
}

// Each case lists the choices in value order, then gives the look-and-feel, its image strip pair,
// the number of frames and the logical size of one frame.
INSTANTIATE_TEST_SUITE_P (Filmstrip, Filmstrip,
    ::testing::Values (StripCase { "mode: classic, flat", factory<LookAndFeelChoiceSwitchMode>(), CORVANTA_DENSITY_PAIR (switchMode), 2, 63, 43 },
        StripCase { "slope: 6, 12", factory<LookAndFeelChoiceSwitchSlope>(), CORVANTA_DENSITY_PAIR (switchSlope), 2, 40, 43 },
        StripCase { "null: off, left, right, auto", factory<LookAndFeelChoiceSwitchNull>(), CORVANTA_DENSITY_PAIR (switchNull), 4, 50, 75 },
        StripCase { "sub cleanup: off, side, stereo, boost", factory<LookAndFeelChoiceSwitchSubCleanup>(), CORVANTA_DENSITY_PAIR (switchSubCleanup), 4, 59, 75 },
        StripCase { "harmonics: off, side, stereo, mid", factory<LookAndFeelChoiceSwitchHarm>(), CORVANTA_DENSITY_PAIR (switchHarm), 4, 59, 75 },
        StripCase { "dynamics mode: off, side, stereo", factory<LookAndFeelChoiceSwitchDynamicsMode>(), CORVANTA_DENSITY_PAIR (switchDynamicsMode), 3, 59, 58 },
        StripCase { "harmonics type: 2nd/3rd, even/odd, crunchy", factory<LookAndFeelChoiceSwitchHarmType>(), CORVANTA_DENSITY_PAIR (switchHarmType), 3, 81, 52 },
        StripCase { "band slope: soft, norm, sharp", factory<LookAndFeelChoiceSwitchBandSlope>(), CORVANTA_DENSITY_PAIR (switchBandSlope), 3, 56, 58 },
        StripCase { "filter type: LP, BP", factory<LookAndFeelFilterTypeDisplay>(), CORVANTA_DENSITY_PAIR (filterType), 2, 40, 15 }));

//==============================================================================
TEST (GoPro, TheExactValuePicksThePrompt)
{
    struct Case
    {
        double value;
        const char* prompt;
        ImageDrawing::DensityPair images;
    };

    LookAndFeelGoPro lookAndFeel;
    // An interval of 0 leaves values such as 0.5 and 1.999 unrounded, and the range of -1 to 10
    // lets the test try values outside 0 to 3.
    PaintedSlider control (lookAndFeel, -1.0, 10.0, 0.0, 100, 58);

    // Only exactly 0, 1 and 2 have their own prompts; 3, and every other value tried, whether in
    // range or out of it, shows the better sound prompt.
    for (const auto& c : { Case { 0.0, "full version", CORVANTA_DENSITY_PAIR (goProFullVersion) },
             Case { 1.0, "harmonics", CORVANTA_DENSITY_PAIR (goProHarmonics) },
             Case { 2.0, "stereo control", CORVANTA_DENSITY_PAIR (goProStereoControl) },
             Case { 3.0, "better sound", CORVANTA_DENSITY_PAIR (goProBetterSound) },
             Case { 0.5, "better sound: no rounding", CORVANTA_DENSITY_PAIR (goProBetterSound) },
             Case { 1.999, "better sound: no rounding", CORVANTA_DENSITY_PAIR (goProBetterSound) },
             Case { 10.0, "better sound", CORVANTA_DENSITY_PAIR (goProBetterSound) },
             Case { -1.0, "better sound", CORVANTA_DENSITY_PAIR (goProBetterSound) } })
        for (const auto density : { 1, 2 })
        {
            SCOPED_TRACE ("value " + std::to_string (c.value) + ", density " + std::to_string (density));
            EXPECT_EQ (compareImages (control.paintAt (c.value, density), fetchAt (c.images, density)), "")
                << "the " << c.prompt << " prompt, pixel for pixel";
        }
}

//==============================================================================
struct RingCase
{
    const char* what;
    double value; // on the range -70 to 0
    int frame;
};

void PrintTo (const RingCase& c, std::ostream* os)
{
    *os << c.what;
}

class ModRingHuge : public ::testing::TestWithParam<RingCase>
{
};

TEST_P (ModRingHuge, ShowsTheFrameOfTheValueAt110UnitsAroundTheCentre)
{
    const auto c = GetParam();
    LookAndFeelModRingHuge lookAndFeel;

    struct Area
    {
        int size;
        juce::Point<int> frameTopLeft; // logical units: one pixel left of centring, truncated toward zero
    };

    // Traced from the 110-unit frame: at size 73, centring gives (73 - 110) / 2 = -18.5, truncated
    // to -18, and x is one further left at -19; at size 150 it gives 20 and 19.
    for (const auto& area : { Area { 110, { -1, 0 } }, Area { 73, { -19, -18 } }, Area { 150, { 19, 20 } } })
    {
        PaintedSlider control (lookAndFeel, -70.0, 0.0, 0.0, area.size, area.size);

        for (const auto density : { 1, 2 })
        {
            SCOPED_TRACE ("area " + std::to_string (area.size) + ", density " + std::to_string (density));
            const auto frame = frameOf (fetchAt (CORVANTA_DENSITY_PAIR (ringHuge), density), c.frame, LookAndFeelModRingHuge::frames);
            // The expected image is built at device size and scale 1, with the logical offset
            // multiplied by the density.
            const auto expected = ControlTest::renderAt (area.size * density, area.size * density, 1.0f, [&] (juce::Graphics& g)
                { g.drawImageAt (frame, area.frameTopLeft.x * density, area.frameTopLeft.y * density); });

            EXPECT_EQ (compareImages (control.paintAt (c.value, density), expected), "")
                << "frame " << c.frame << " drawn 110 x 110 with its top-left at " << area.frameTopLeft.toString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P (ModRingHuge, ModRingHuge,
    ::testing::Values (RingCase { "bottom of the range: all dark", -70.0, 0 },
        RingCase { "just above the bottom already lights a segment", -69.99, 1 },
        RingCase { "half way: ceil(44.5)", -35.0, 45 },
        RingCase { "near the top", -0.5, 89 },
        RingCase { "top of the range: all lit", 0.0, 89 }));

} // namespace
