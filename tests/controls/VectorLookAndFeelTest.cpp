/*
 * Checks the project's drawn look-and-feels by rendering controls at scales 1 and 2 and reading
 * pixels. It covers font heights and menu borders, text-button grounds and corners, the vector
 * toggle's on and off grounds, the place and colour of slider value text, the dropdown box, and
 * the knob's disc and pointer along with the diameter it remembers. Pixel positions are written in
 * logical pixels and multiplied by the rounded scale. paintedArea, brightestPixel and
 * textHasColour reduce a render to a bounding box or a colour. ScopedLookAndFeel detaches each
 * look-and-feel before it is destroyed.
 */
#include <gtest/gtest.h>

#include "controls/LookAndFeelDropdown.h"
#include "controls/LookAndFeelDropdownAllCaps.h"
#include "controls/LookAndFeelNumberSlider.h"
#include "controls/LookAndFeelNumberSliderGreyLeft.h"
#include "controls/LookAndFeelPopupMenu.h"
#include "controls/LookAndFeelPopupMenuPresets.h"
#include "controls/LookAndFeelPopupSliderLabelBig.h"
#include "controls/LookAndFeelPurpleTextButton.h"
#include "controls/LookAndFeelRoundedTextButton.h"
#include "controls/LookAndFeelVectorKnob.h"
#include "controls/LookAndFeelVectorToggleButton.h"
#include "controls/ChoiceSwitch.h"
#include "controls/Dropdown.h"
#include "controls/TextEntrySlider.h"
#include "ControlTestHelpers.h"

#include <cmath>

using ControlTest::argbAt;
using ControlTest::isTransparent;
using ControlTest::render;

namespace
{
// ARGB values compared with argbAt and the colour helpers.
constexpr juce::uint32 white = 0xffffffff;
constexpr juce::uint32 black = 0xff000000;
constexpr juce::uint32 buttonGrey = 0xff212121;
// Every pixel test runs at these two scales, rounded to 1 and 2 as coordinate multipliers.
constexpr float scales[] { 1.0f, 2.0f };

/** Sets a look-and-feel on a component for the scope. */
struct ScopedLookAndFeel
{
    // Must be declared after both the look-and-feel and the component, so it is destroyed first
    // and clears the pointer while both still exist.
    ScopedLookAndFeel (juce::Component& c, juce::LookAndFeel& lnf)
        : component (c)
    {
        component.setLookAndFeel (&lnf);
    }

    ~ScopedLookAndFeel() { component.setLookAndFeel (nullptr); }

    juce::Component& component;
};

/** The bounding box of the pixels that are not transparent, in device pixels. */
juce::Rectangle<int> paintedArea (const juce::Image& image)
{
    // An image with no non-transparent pixel returns this empty rectangle, which the value-text
    // test treats as nothing drawn.
    juce::Rectangle<int> area;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });

    return area;
}

/** The brightest opaque pixel: on a filled ground, text pixels that the glyphs cover wholly. */
juce::uint32 brightestPixel (const juce::Image& image)
{
    // Starts as transparent black, so an image whose opaque pixels are all black, or that has
    // none, returns 0.
    juce::Colour brightest (0x00000000);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getAlpha() == 255 && c.getPerceivedBrightness() > brightest.getPerceivedBrightness())
                brightest = c;

    return brightest.getARGB();
}

/** Whether text drawn on nothing, at or below `fromRow`, has the colour `expected`: its most
    opaque pixel shows the colour, since anti-aliasing changes only the alpha of one-coloured text
    (give or take the rounding of unpremultiplying). */
::testing::AssertionResult textHasColour (const juce::Image& image, juce::uint32 expected, int fromRow = 0)
{
    // Up to 3 per channel, to absorb the unpremultiply rounding.
    constexpr int channelTolerance = 3;
    juce::Colour mostOpaque (0x00000000);

    // Rows above fromRow are skipped, so a box drawn at the top can be left out of the search.
    for (int y = fromRow; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getAlpha() > mostOpaque.getAlpha())
                mostOpaque = c;

    const juce::Colour want (expected);
    const auto near = [] (int a, int b)
    { return std::abs (a - b) <= channelTolerance; };

    // At least half alpha, so that only faint edge pixels cannot pass. A later pixel replaces the
    // current one only when strictly more opaque, so ties keep the first found.
    if (mostOpaque.getAlpha() >= 128 && near (mostOpaque.getRed(), want.getRed()) && near (mostOpaque.getGreen(), want.getGreen())
        && near (mostOpaque.getBlue(), want.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "the most opaque text pixel is " << mostOpaque.toDisplayString (true).toStdString();
}
} // namespace

TEST (VectorLookAndFeel, MenusUseA15PixelFontAnd2PixelBorder)
{
    LookAndFeelPopupMenu menu;
    LookAndFeelPopupMenuPresets presets;

    // Both menu look-and-feels must give the same font and border.
    for (auto* lnf : std::initializer_list<juce::LookAndFeel_V4*> { &menu, &presets })
    {
        EXPECT_EQ (lnf->getPopupMenuFont().getHeight(), 15.0f) << "menu font";
        EXPECT_EQ (lnf->getPopupMenuBorderSize(), 2) << "menu border";
        EXPECT_EQ (lnf->getPopupMenuBorderSizeWithOptions (juce::PopupMenu::Options()), 2) << "the border JUCE asks for with options";
    }
}

TEST (VectorLookAndFeel, TextButtonsUseA15PixelFontAtAnyHeight)
{
    LookAndFeelPurpleTextButton purple;
    LookAndFeelRoundedTextButton rounded;
    LookAndFeelVectorToggleButton toggle;
    juce::TextButton button;

    // Heights 10, 24 and 60 check that the font does not follow the button's height.
    for (auto* lnf : std::initializer_list<juce::LookAndFeel_V4*> { &purple, &rounded, &toggle })
        for (const auto height : { 10, 24, 60 })
            EXPECT_EQ (lnf->getTextButtonFont (button, height).getHeight(), 15.0f) << "button height " << height;
}

namespace
{
// centre is the expected ARGB at (30, 14). cornerFilled says whether (2, 2) has that same colour.
struct ButtonCase
{
    const char* what;
    bool purple, down, highlighted, connectedLeft, connectedRight;
    juce::uint32 centre;
    bool cornerFilled;
};

void PrintTo (const ButtonCase& c, std::ostream* os)
{
    *os << c.what;
}

class TextButtonBackground : public ::testing::TestWithParam<ButtonCase>
{
};
} // namespace

TEST_P (TextButtonBackground, FillsTheBoxInTheButtonsColour)
{
    const auto c = GetParam();
    LookAndFeelPurpleTextButton purple;
    LookAndFeelRoundedTextButton rounded;
    juce::LookAndFeel_V4& lnf = c.purple ? static_cast<juce::LookAndFeel_V4&> (purple) : rounded;

    juce::TextButton button;
    button.setSize (60, 28);
    // Top and bottom are always connected; the cases expect the corners to follow the left and
    // right flags alone.
    button.setConnectedEdges ((c.connectedLeft ? juce::Button::ConnectedOnLeft : 0) | (c.connectedRight ? juce::Button::ConnectedOnRight : 0)
                              | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);

    for (const auto scale : scales)
    {
        const auto image = ControlTest::renderAt (60, 28, scale, [&] (juce::Graphics& g)
            { lnf.drawButtonBackground (g, button, juce::Colour (buttonGrey), c.highlighted, c.down); });
        const auto s = juce::roundToInt (scale);

        EXPECT_EQ (argbAt (image, 30 * s, 14 * s), c.centre) << "centre colour at scale " << scale;
        if (! c.connectedLeft)
        {
            // The empty corner pixel is checked only when the left edge is not connected, since a
            // connected left corner is square.
            EXPECT_EQ (argbAt (image, 0, 0), 0u) << "a rounded corner leaves the corner pixel empty at scale " << scale;
        }
        // (2, 2) matches the centre colour exactly when the case expects a square top-left corner,
        // and (57, 2) exactly when the right edge is connected.
        EXPECT_EQ (argbAt (image, 2 * s, 2 * s) == c.centre, c.cornerFilled) << "square corners only where connected, scale " << scale;
        EXPECT_EQ (argbAt (image, 57 * s, 2 * s) == c.centre, c.connectedRight) << "right corner, scale " << scale;
    }
}

INSTANTIATE_TEST_SUITE_P (VectorLookAndFeel, TextButtonBackground,
    ::testing::Values (ButtonCase { "rounded, up", false, false, false, false, false, buttonGrey, false },
        ButtonCase { "rounded, up and hovered", false, false, true, false, false, buttonGrey, false },
        ButtonCase { "rounded, down: brightness 0.2", false, true, false, false, false, 0xff333333, false },
        ButtonCase { "purple, down: brightness x 0.8", true, true, true, false, false, 0xff1a1a1a, false },
        ButtonCase { "purple, connected on the left", true, false, false, true, false, buttonGrey, true },
        ButtonCase { "rounded, connected on both sides", false, false, false, true, true, buttonGrey, true },
        ButtonCase { "rounded, connected on the right", false, false, false, false, true, buttonGrey, false }));

TEST (VectorLookAndFeel, ANarrowButtonGetsAnEmptyBox)
{
    LookAndFeelRoundedTextButton rounded;
    juce::TextButton button;
    button.setSize (1, 28);

    // A 4-wide render of a 1-wide button, so that anything drawn outside the button would also
    // show.
    const auto image = ControlTest::renderAt (4, 28, 1.0f, [&] (juce::Graphics& g)
        { rounded.drawButtonBackground (g, button, juce::Colour (buttonGrey), false, false); });
    EXPECT_TRUE (isTransparent (image, image.getBounds())) << "a box of width 0 draws nothing";
}

TEST (VectorLookAndFeel, VectorToggleShowsOnAndOff)
{
    LookAndFeelVectorToggleButton lnf;
    juce::ToggleButton toggle;
    toggle.setSize (60, 28);
    // Declared after the toggle and the look-and-feel, so it detaches first.
    ScopedLookAndFeel scoped (toggle, lnf);

    for (const auto on : { false, true })
    {
        toggle.setToggleState (on, juce::dontSendNotification);
        for (const auto scale : scales)
        {
            const auto image = render (toggle, scale);
            const auto s = juce::roundToInt (scale);
            // (4, 14) lies on the ground at the left, away from the text.
            EXPECT_EQ (argbAt (image, 4 * s, 14 * s), on ? 0xff54587au : black) << (on ? "on" : "off") << " ground, scale " << scale;
            EXPECT_EQ (brightestPixel (image), white) << "white text, scale " << scale;
            EXPECT_EQ (argbAt (image, 0, 0), 0u) << "rounded corners, scale " << scale;
        }
    }

    toggle.setToggleState (true, juce::dontSendNotification);
    const auto plain = render (toggle, 1.0f);
    // Draws directly with highlighted and down both true. The toggle is on in both renders, so
    // only those two flags differ.
    const auto highlightedDown = ControlTest::renderAt (60, 28, 1.0f, [&] (juce::Graphics& g)
        { lnf.drawToggleButton (g, toggle, true, true); });
    EXPECT_EQ (ControlTest::compareImages (highlightedDown, plain), "") << "highlighted and down look plain";
}

namespace
{
struct ValueTextCase
{
    const char* what;
    // A factory, because each instantiation needs a fresh look-and-feel.
    std::function<std::unique_ptr<juce::LookAndFeel>()> make;
    juce::uint32 colour;
    // True when the text's centre must lie within 3 pixels per scale of the image's middle; false
    // when its bottom must lie above the middle.
    bool centredVertically;
};

void PrintTo (const ValueTextCase& c, std::ostream* os)
{
    *os << c.what;
}

class ValueTextSlider : public ::testing::TestWithParam<ValueTextCase>
{
};
} // namespace

TEST_P (ValueTextSlider, DrawsOnlyTheValueTextInsideTheArea)
{
    const auto c = GetParam();
    const auto lnf = c.make();

    juce::Component window;
    window.setBounds (0, 0, 863, 445);
    TextEntrySlider slider;
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (-60.0, 12.0, 0.1);
    slider.setTextValueSuffix (" dB");
    slider.setValue (-4.5);
    // 46 x 44 near the bottom of the window, where the input slider sits.
    slider.setBounds (125, 400, 46, 44);
    window.addAndMakeVisible (slider);
    // Set after the slider joined the window, and detached before the look-and-feel is destroyed.
    ScopedLookAndFeel scoped (slider, *lnf);

    for (const auto scale : scales)
    {
        SCOPED_TRACE ("scale " + std::to_string (scale));
        const auto image = render (slider, scale);
        const auto text = paintedArea (image);

        ASSERT_FALSE (text.isEmpty()) << "the value text is drawn";
        EXPECT_TRUE (image.getBounds().contains (text)) << "inside the area";
        EXPECT_TRUE (textHasColour (image, c.colour)) << "in the text colour";

        const auto middle = (float) image.getHeight() * 0.5f;
        if (c.centredVertically)
            EXPECT_NEAR ((float) text.getCentreY(), middle, 3.0f * scale) << "centred vertically";
        else
            EXPECT_LT ((float) text.getBottom(), middle) << "at the top of the area";
    }

    // With a typed-value box above, the text keeps its place on screen below the box.
    slider.setBounds (105, 378, 86, 66);
    // A 22-pixel box above, so the colour check starts at row 22 and the box itself is left out.
    slider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 100, 22);
    const auto withBox = render (slider, 1.0f);
    // The text box is switched off again so the slider is back in its usual state.
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    EXPECT_TRUE (textHasColour (withBox, c.colour, 22)) << "the value text lies below the box";
}

INSTANTIATE_TEST_SUITE_P (VectorLookAndFeel, ValueTextSlider,
    ::testing::Values (ValueTextCase { "number slider", []
                           { return std::make_unique<LookAndFeelNumberSlider>(); },
                           white, true },
        ValueTextCase { "grey number slider at the top left", []
            { return std::make_unique<LookAndFeelNumberSliderGreyLeft>(); },
            0xff8c8c8d, false },
        ValueTextCase { "big popup label", []
            { return std::make_unique<LookAndFeelPopupSliderLabelBig>(); },
            white, true }));

TEST (VectorLookAndFeel, GreyLeftStartsAtTheLeftEdge)
{
    LookAndFeelNumberSliderGreyLeft lnf;
    TextEntrySlider slider;
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (0.0, 100.0, 1.0);
    slider.setValue (7.0);
    slider.setSize (80, 40);
    ScopedLookAndFeel scoped (slider, lnf);

    // Allows up to 2 pixels of anti-aliasing or side bearing before the first glyph.
    EXPECT_LE (paintedArea (render (slider, 1.0f)).getX(), 2) << "the text starts at the left edge";
}

TEST (VectorLookAndFeel, DropdownBoxIsBlackRoundedWithWhiteText)
{
    LookAndFeelDropdown dropdownLnf;
    LookAndFeelDropdownAllCaps allCapsLnf;

    Dropdown lower, upper;
    lower.choices = { "flat" };
    // Lower-case text under the all-caps look-and-feel, capitals under the plain one.
    upper.choices = { "FLAT" };

    for (auto* d : { &lower, &upper })
    {
        d->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        d->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // A one-step range over one choice.
        d->setRange (0.0, 1.0, 1.0);
        d->setSize (90, 28);
    }

    ScopedLookAndFeel scopedLower (lower, allCapsLnf);
    ScopedLookAndFeel scopedUpper (upper, dropdownLnf);

    for (const auto scale : scales)
    {
        SCOPED_TRACE ("scale " + std::to_string (scale));
        const auto image = render (upper, scale);
        const auto s = juce::roundToInt (scale);
        EXPECT_EQ (argbAt (image, 0, 0), 0u) << "rounded corners";
        EXPECT_EQ (argbAt (image, 6 * s, 14 * s), black) << "black box";
        EXPECT_EQ (brightestPixel (image), white) << "white text";
        // The two renders must match pixel for pixel, so the all-caps look-and-feel must draw
        // "flat" exactly as the plain one draws "FLAT".
        EXPECT_EQ (ControlTest::compareImages (render (lower, scale), image), "") << "capitals drawn as the plain dropdown draws the same capitals";
    }
}

TEST (VectorLookAndFeel, VectorKnobDrawsDiscAndPointer)
{
    LookAndFeelVectorKnob lnf;
    EXPECT_EQ (lnf.findColour (juce::Slider::thumbColourId).getARGB(), 0xffff0000u) << "the thumb colour is red";
    // -1 stands for no diameter remembered yet.
    EXPECT_EQ (lnf.knobDiameter, -1.0f) << "no diameter before the first paint";

    juce::Component window;
    window.setBounds (0, 0, 863, 445);
    TextEntrySlider knob;
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // A rotary span from -2.3562 to 2.3562, symmetric about straight up, so proportion 0.5 points
    // at angle 0.
    knob.setRotaryParameters (-2.3562f, 2.3562f, true);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.5);
    knob.setBounds (100, 100, 60, 60);
    window.addAndMakeVisible (knob);
    ScopedLookAndFeel scoped (knob, lnf);

    for (const auto scale : scales)
    {
        SCOPED_TRACE ("scale " + std::to_string (scale));
        const auto image = render (knob, scale);
        const auto s = juce::roundToInt (scale);
        EXPECT_EQ (argbAt (image, 45 * s, 30 * s), 0xff2e2f2au) << "dark disc";
        // At the top centre, x 30, the pointer covers y 5 and y 8 but not y 2 near the edge, and
        // the disc's colour is below the centre.
        EXPECT_EQ (argbAt (image, 30 * s, 8 * s), 0xffcccacbu) << "pointer straight up at proportion 0.5";
        EXPECT_EQ (argbAt (image, 30 * s, 40 * s), 0xff2e2f2au) << "no pointer below the centre";
        EXPECT_EQ (argbAt (image, 30 * s, 2 * s), 0xff2e2f2au) << "the pointer ends 4 pixels inside the disc's edge";
        EXPECT_EQ (argbAt (image, 30 * s, 5 * s), 0xffcccacbu) << "and reaches that far";
    }

    // The knob is 60 x 60 with no text box, so the whole width is remembered.
    EXPECT_EQ (lnf.knobDiameter, 60.0f) << "the diameter of a paint without a text box is remembered";

    // Proportion 0 points at the start angle, -2.3562 (lower left): the pixel whose centre lies
    // on that ray 20.5 pixels from the centre (30, 30) is wholly inside the 2-pixel bar.
    knob.setValue (0.0);
    const auto start = render (knob, 1.0f);
    EXPECT_EQ (argbAt (start, 15, 44), 0xffcccacbu) << "pointer towards the lower left at proportion 0";
    // The mirror pixel across the vertical axis must show only the disc.
    EXPECT_EQ (argbAt (start, 44, 44), 0xff2e2f2au) << "not towards the lower right";

    // A typed-value box widens the slider: the disc keeps the remembered size.
    knob.setBounds (80, 100, 100, 82);
    // The slider is 100 x 82 with a 22-pixel box; the remembered 60 must not be replaced by a size
    // taken from this area.
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 100, 22);
    render (knob, 1.0f);
    EXPECT_EQ (lnf.knobDiameter, 60.0f) << "unchanged while the slider has a text box";
    // The knob is returned to no text box.
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}

TEST (VectorLookAndFeel, VectorKnobFirstPaintedWithATextBoxFitsTheArea)
{
    LookAndFeelVectorKnob lnf;
    juce::Component window;
    window.setBounds (0, 0, 863, 445);
    TextEntrySlider knob;
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    // The text box is set before the first paint, so no diameter has been remembered yet.
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 100, 22);
    knob.setBounds (100, 100, 100, 82);
    window.addAndMakeVisible (knob);
    ScopedLookAndFeel scoped (knob, lnf);

    const auto image = render (knob, 1.0f);
    EXPECT_EQ (lnf.knobDiameter, -1.0f) << "nothing is remembered from a paint with a text box";
    // Even with nothing remembered, a disc is drawn inside the area left by the text box.
    EXPECT_EQ (argbAt (image, 50, 30), 0xff2e2f2au) << "a disc is still drawn";
}
