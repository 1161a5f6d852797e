/*
 * Checks that each two-picture button draws exactly one of its bundled images at densities 1 and
 * 2. The image is chosen by toggle state or by the button being held down. A case's factory builds
 * either a button class of its own or a plain ToggleButton with a look-and-feel attached, and
 * returns both in a Control. Each test renders the button and compares pixels with the image
 * fetched from the case's DensityPair for that state. The static_asserts fix the JUCE base of each
 * button class, which showSecondPicture's calls rely on.
 */
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "ControlTestHelpers.h"
#include "controls/ABcopyButton.h"
#include "controls/ABswitch.h"
#include "controls/ImageDrawing.h"
#include "controls/InfoToggle.h"
#include "controls/LookAndFeelMonDelta.h"
#include "controls/LookAndFeelMonFocus.h"
#include "controls/LookAndFeelMonMid.h"
#include "controls/LookAndFeelMonPre.h"
#include "controls/LookAndFeelMonSide.h"
#include "controls/LookAndFeelMonStereoOut.h"
#include "controls/LookAndFeelTinyTurButton.h"
#include "controls/PowerToggle.h"
#include "controls/SupportToggle.h"

#include <functional>
#include <memory>
#include <type_traits>

using ControlTest::compareImages;
using ControlTest::render;

static_assert (std::is_base_of_v<juce::ImageButton, ABcopyButton>);
static_assert (std::is_base_of_v<juce::ToggleButton, ABswitch>);
static_assert (std::is_base_of_v<juce::ToggleButton, InfoToggle>);
static_assert (std::is_base_of_v<juce::ToggleButton, SupportToggle>);
static_assert (std::is_base_of_v<juce::ToggleButton, PowerToggle>);

namespace
{
/** A button as the editor builds it: a button class of its own, or a plain toggle button
    drawn by a look-and-feel, which is declared first so that it outlives the button. */
struct Control
{
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;
    // Null is never expected here; only lookAndFeel is null, for buttons that draw themselves.
    std::unique_ptr<juce::Button> button;
};

/** Whether the button shows its second picture for being switched on or for being held down. */
enum class ShownBy
{
    toggleState,
    downState
};

struct ButtonCase
{
    const char* what;
    std::function<Control()> create;
    ImageDrawing::DensityPair off, on; // off: toggle off or not pressed
    // The picture's size in logical pixels. Renders at density 2 are twice as wide and high.
    int width, height;
    ShownBy shownBy;
};

void PrintTo (const ButtonCase& c, std::ostream* os)
{
    *os << c.what;
}

// No look-and-feel is made; the button class draws its own pictures.
template <typename Button>
std::function<Control()> ownButton()
{
    return []
    { return Control { nullptr, std::make_unique<Button>() }; };
}

// The look-and-feel is attached inside the factory. Moving the two unique_ptrs into the returned
// Control keeps the objects' addresses, so the pointer the button holds stays valid.
template <typename LookAndFeel>
std::function<Control()> toggleDrawnBy()
{
    return []
    {
        Control control { std::make_unique<LookAndFeel>(), std::make_unique<juce::ToggleButton>() };
        control.button->setLookAndFeel (control.lookAndFeel.get());
        return control;
    };
}

// Density 2 selects the double-density image; any other value selects the normal one.
juce::Image fetchAt (const ImageDrawing::DensityPair& pair, int density)
{
    return ImageDrawing::fetch (density == 2 ? pair.doubleDensity : pair.normal);
}

/** Puts the button in the state that shows its second picture, or takes it out of it. */
void showSecondPicture (juce::Button& button, ShownBy shownBy, bool second)
{
    // Toggle-shown buttons change only their toggle state, and press-shown buttons only their
    // button state, so each case moves one input at a time.
    if (shownBy == ShownBy::toggleState)
        button.setToggleState (second, juce::dontSendNotification);
    else
        button.setState (second ? juce::Button::buttonDown : juce::Button::buttonNormal);
}

class TwoStateImage : public ::testing::TestWithParam<ButtonCase>
{
};

TEST_P (TwoStateImage, TheStateChoosesThePictureAtBothDensities)
{
    const auto c = GetParam();
    auto control = c.create();
    control.button->setSize (c.width, c.height);

    // The off, on, off order checks that leaving the second state brings the first picture back,
    // not only that each state draws once.
    for (const auto density : { 1, 2 })
        for (const auto second : { false, true, false })
        {
            SCOPED_TRACE ("density " + std::to_string (density) + (second ? ", on or down" : ", off or up"));
            showSecondPicture (*control.button, c.shownBy, second);
            // compareImages returns an empty string when the images match.
            EXPECT_EQ (compareImages (render (*control.button, (float) density), fetchAt (second ? c.on : c.off, density)), "")
                << "the button shows exactly its picture for the state";
        }
}

TEST_P (TwoStateImage, HoverPressDisablingAndTheOtherStateChangeNothing)
{
    const auto c = GetParam();
    auto control = c.create();
    auto& button = *control.button;
    button.setSize (c.width, c.height);

    for (const auto density : { 1, 2 })
        for (const auto second : { false, true })
        {
            SCOPED_TRACE ("density " + std::to_string (density) + (second ? ", on or down" : ", off or up"));
            showSecondPicture (button, c.shownBy, second);
            const auto expected = fetchAt (second ? c.on : c.off, density);

            // For toggle-shown buttons, hovering and pressing must not alter the picture, and
            // neither must disabling. The button is set back to normal and re-enabled before the
            // next round.
            if (c.shownBy == ShownBy::toggleState)
            {
                for (const auto state : { juce::Button::buttonOver, juce::Button::buttonDown })
                {
                    button.setState (state);
                    EXPECT_EQ (compareImages (render (button, (float) density), expected), "") << "button state " << (int) state << " is not shown";
                }

                button.setState (juce::Button::buttonNormal);
                button.setEnabled (false);
                EXPECT_EQ (compareImages (render (button, (float) density), expected), "") << "a disabled button looks like an enabled one";
                button.setEnabled (true);
            }
            else
            {
                // For press-shown buttons the toggle state must be ignored. Hovering is checked
                // only when not held, because setState(buttonOver) would replace the held-down
                // state under test.
                button.setToggleState (true, juce::dontSendNotification);
                EXPECT_EQ (compareImages (render (button, (float) density), expected), "") << "the toggle state is not shown";
                button.setToggleState (false, juce::dontSendNotification);

                if (! second)
                {
                    button.setState (juce::Button::buttonOver);
                    EXPECT_EQ (compareImages (render (button, (float) density), expected), "") << "hovering is not shown";
                    button.setState (juce::Button::buttonNormal);
                }
            }
        }
}

TEST_P (TwoStateImage, TheImageKeepsItsBoxAtTheTopLeft)
{
    // Logical pixels added to each side of the picture's size for the larger render.
    constexpr int grow = 12;
    const auto c = GetParam();
    auto control = c.create();
    auto& button = *control.button;
    // The second picture is used at both sizes and densities.
    showSecondPicture (button, c.shownBy, true);

    for (const auto density : { 1, 2 })
    {
        SCOPED_TRACE ("density " + std::to_string (density));
        const auto picture = fetchAt (c.on, density);

        button.setSize (c.width + grow, c.height + grow);
        const auto larger = render (button, (float) density);
        EXPECT_EQ (ControlTest::compareRegion (larger, 0, 0, picture), "") << "a larger button has its picture at the top left, unscaled";
        // The strips right of and below the picture's box are measured in device pixels. For
        // example, the 36 x 36 power button grown to 48 x 48 at density 2 leaves a 24-pixel strip
        // starting at x 72.
        EXPECT_TRUE (ControlTest::isTransparent (larger, { c.width * density, 0, grow * density, larger.getHeight() })) << "nothing right of the box";
        EXPECT_TRUE (ControlTest::isTransparent (larger, { 0, c.height * density, larger.getWidth(), grow * density })) << "nothing below the box";

        // Integer halving, for example 75 x 24 becomes 37 x 12.
        button.setSize (c.width / 2, c.height / 2);
        const auto smaller = render (button, (float) density);
        // The expected image is the picture cut to the render's bounds, so any scaling down would
        // fail the match.
        EXPECT_EQ (compareImages (smaller, picture.getClippedImage (smaller.getBounds())), "")
            << "a smaller button clips its picture rather than shrinking it";
    }
}

// Sizes match each picture. The A/B copy button is the only case shown by being held down; every
// other case is shown by toggle state.
INSTANTIATE_TEST_SUITE_P (TwoStateImage, TwoStateImage,
    ::testing::Values (ButtonCase { "Stereo Out monitor button", toggleDrawnBy<LookAndFeelMonStereoOut>(), CORVANTA_DENSITY_PAIR (monStereoOutOff), CORVANTA_DENSITY_PAIR (monStereoOutOn), 75, 24, ShownBy::toggleState },
        ButtonCase { "Pre monitor button", toggleDrawnBy<LookAndFeelMonPre>(), CORVANTA_DENSITY_PAIR (monPreOff), CORVANTA_DENSITY_PAIR (monPreOn), 38, 24, ShownBy::toggleState },
        ButtonCase { "Delta monitor button", toggleDrawnBy<LookAndFeelMonDelta>(), CORVANTA_DENSITY_PAIR (monDeltaOff), CORVANTA_DENSITY_PAIR (monDeltaOn), 38, 24, ShownBy::toggleState },
        ButtonCase { "Mid monitor button", toggleDrawnBy<LookAndFeelMonMid>(), CORVANTA_DENSITY_PAIR (monMidOff), CORVANTA_DENSITY_PAIR (monMidOn), 38, 24, ShownBy::toggleState },
        ButtonCase { "Side monitor button", toggleDrawnBy<LookAndFeelMonSide>(), CORVANTA_DENSITY_PAIR (monSideOff), CORVANTA_DENSITY_PAIR (monSideOn), 38, 24, ShownBy::toggleState },
        ButtonCase { "Solo monitor button", toggleDrawnBy<LookAndFeelMonFocus>(), CORVANTA_DENSITY_PAIR (monFocusOff), CORVANTA_DENSITY_PAIR (monFocusOn), 75, 24, ShownBy::toggleState },
        ButtonCase { "tiny lamp", toggleDrawnBy<LookAndFeelTinyTurButton>(), CORVANTA_DENSITY_PAIR (ledTinyOff), CORVANTA_DENSITY_PAIR (ledTinyOn), 22, 23, ShownBy::toggleState },
        ButtonCase { "A/B copy button: down", ownButton<ABcopyButton>(), CORVANTA_DENSITY_PAIR (abCopy), CORVANTA_DENSITY_PAIR (abCopyDown), 39, 28, ShownBy::downState },
        ButtonCase { "A/B switch: on is slot B", ownButton<ABswitch>(), CORVANTA_DENSITY_PAIR (abSwitchA), CORVANTA_DENSITY_PAIR (abSwitchB), 74, 28, ShownBy::toggleState },
        ButtonCase { "info: on is an update", ownButton<InfoToggle>(), CORVANTA_DENSITY_PAIR (infoOff), CORVANTA_DENSITY_PAIR (infoOn), 36, 36, ShownBy::toggleState },
        ButtonCase { "support: on is tooltips shown", ownButton<SupportToggle>(), CORVANTA_DENSITY_PAIR (supportOff), CORVANTA_DENSITY_PAIR (supportOn), 36, 36, ShownBy::toggleState },
        ButtonCase { "power: on is bypassed", ownButton<PowerToggle>(), CORVANTA_DENSITY_PAIR (powerActive), CORVANTA_DENSITY_PAIR (powerBypassed), 36, 36, ShownBy::toggleState }));
} // namespace
