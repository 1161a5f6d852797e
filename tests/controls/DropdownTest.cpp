/*
 * Tests Dropdown through direct mouseDown and mouseUp calls and, when a popup menu opens, through
 * keypresses sent straight to that menu. DropdownInEditor sets the range to one step per choice
 * and puts the control in an editor-sized parent. openMenu reads the topmost modal component, and
 * the tests use it to see whether a menu is showing. The menu tests press keys and then pump
 * messages, so that the menu can close and its result can reach the dropdown before the value is
 * read.
 */
#include <gtest/gtest.h>

#include "controls/Dropdown.h"
#include "ControlTestHelpers.h"

using ControlTest::mouseEvent;
using namespace ControlTest::Mods;
using ControlTest::pumpMessages;

namespace
{

struct DropdownInEditor
{
    explicit DropdownInEditor (juce::StringArray choices)
    {
        ControlTest::ignoreXErrors(); // the menu is a desktop window
        window.setBounds (0, 0, 863, 445);
        dropdown.choices = choices;
        // jmax keeps the range from being empty with fewer than two choices: three choices give 0
        // to 2, and one choice still gives 0 to 1.
        dropdown.setRange (0.0, (double) juce::jmax (1, choices.size() - 1), 1.0);
        dropdown.setBounds (100, 100, 120, 28);
        window.addAndMakeVisible (dropdown);
    }

    // Press and release are separate so that a test can exercise mouseDown or mouseUp alone; both
    // use the point (10, 10).
    void press (juce::ModifierKeys mods) { dropdown.mouseDown (mouseEvent (dropdown, { 10.0f, 10.0f }, mods)); }
    void release (juce::ModifierKeys mods) { dropdown.mouseUp (mouseEvent (dropdown, { 10.0f, 10.0f }, mods)); }

    juce::Component window;
    Dropdown dropdown;
};

/** The popup menu that is open, if any. */
juce::Component* openMenu()
{
    // Index 0 is the most recently shown modal component; the tests take null to mean that no menu
    // is open.
    return juce::ModalComponentManager::getInstance()->getModalComponent (0);
}

// Calls keyPressed directly, so the keys reach the menu without needing keyboard focus.
void pressKey (juce::Component& menu, int keyCode, int times = 1)
{
    for (int i = 0; i < times; ++i)
        menu.keyPressed (juce::KeyPress (keyCode));
}
} // namespace

TEST (Dropdown, TwoChoicesToggleOnALeftPress)
{
    DropdownInEditor fixture ({ "Off", "On" });

    fixture.press (left);
    EXPECT_EQ (fixture.dropdown.getValue(), 1.0) << "below the maximum: to the maximum";
    fixture.press (left);
    EXPECT_EQ (fixture.dropdown.getValue(), 0.0) << "at the maximum: to the minimum";
    fixture.press (right);
    EXPECT_EQ (fixture.dropdown.getValue(), 0.0) << "the right button does not toggle";
    EXPECT_EQ (openMenu(), nullptr) << "no menu for two choices";
}

TEST (Dropdown, ALeftClickHandlerReplacesTheMenu)
{
    DropdownInEditor fixture ({ "a", "b", "c" });
    int calls = 0;
    fixture.dropdown.onLeftClick = [&calls]
    { ++calls; };

    fixture.press (left);
    fixture.press (right);

    EXPECT_EQ (calls, 1) << "called for the left button only";
    EXPECT_EQ (fixture.dropdown.getValue(), 0.0) << "the value is unchanged";
    EXPECT_EQ (openMenu(), nullptr) << "no menu";
}

// Traced with reset 1 and ALT reset 2, starting from 3: ALT goes to 1 remembering 3, ALT again
// returns to 3 remembering 1, right goes to 1 remembering 3, SHIFT+ALT goes to 2 remembering 1,
// and a plain left release changes nothing.
TEST (Dropdown, AltReleaseAlternatesTargetAndPreviousValue)
{
    DropdownInEditor fixture ({ "a", "b", "c", "d" });
    fixture.dropdown.setValue (3.0, juce::dontSendNotification);
    fixture.dropdown.resetValue = 1.0;
    fixture.dropdown.altResetValue = 2.0;

    struct Step
    {
        juce::ModifierKeys mods;
        double value, before;
        const char* what;
    };

    for (const auto& step : { Step { altLeft, 1.0, 3.0, "away from the target: to the target" },
             Step { altLeft, 3.0, 1.0, "at the target: back, remembering the target" },
             Step { right, 1.0, 3.0, "a right release does the same" },
             Step { shiftAltLeft, 2.0, 1.0, "SHIFT takes the other target" },
             Step { left, 2.0, 1.0, "a plain release does nothing" } })
    {
        fixture.release (step.mods);
        EXPECT_EQ (fixture.dropdown.getValue(), step.value) << step.what;
        EXPECT_EQ (fixture.dropdown.valueBeforeReset, step.before) << step.what;
    }
}

TEST (Dropdown, TextIsTheChoiceOfTheTruncatedValue)
{
    Dropdown dropdown;
    dropdown.choices = { "Stereo", "Mid", "Side" };

    EXPECT_EQ (dropdown.getTextFromValue (2.7), "Side") << "truncated";
    EXPECT_EQ (dropdown.getTextFromValue (3.0), "") << "beyond the choices";
    EXPECT_EQ (dropdown.getTextFromValue (-1.0), "") << "below the choices";
}

TEST (Dropdown, TheMenuAppliesTheChosenItemWhenItCloses)
{
    DropdownInEditor fixture ({ "one", "two", "three" });

    fixture.press (left);
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr) << "more than two choices show a menu";
    EXPECT_EQ (menu->getLookAndFeel().getPopupMenuFont().getHeight(), 15.0f) << "drawn with the menu look-and-feel";
    EXPECT_EQ (fixture.dropdown.getValue(), 0.0) << "nothing is chosen yet";

    // Two downs and a return choose the item that the test expects to have the value 1.
    pressKey (*menu, juce::KeyPress::downKey, 2);
    pressKey (*menu, juce::KeyPress::returnKey);
    pumpMessages();

    EXPECT_EQ (fixture.dropdown.getValue(), 1.0) << "the second item has the value 1";
    EXPECT_EQ (openMenu(), nullptr) << "the menu is gone";
}

TEST (Dropdown, ADismissedMenuChangesNothing)
{
    DropdownInEditor fixture ({ "one", "two" });
    // Forces a menu even for two choices, where a left press would otherwise toggle.
    fixture.dropdown.alwaysShowMenu = true;
    fixture.dropdown.setValue (1.0, juce::dontSendNotification);

    fixture.press (left);
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr) << "alwaysShowMenu shows the menu for two choices";

    pressKey (*menu, juce::KeyPress::escapeKey);
    pumpMessages();

    EXPECT_EQ (fixture.dropdown.getValue(), 1.0) << "the value stays";
    EXPECT_EQ (openMenu(), nullptr) << "the menu is gone";
}

TEST (Dropdown, ADropdownDeletedWhileItsMenuIsOpenIsLeftAlone)
{
    auto fixture = std::make_unique<DropdownInEditor> (juce::StringArray { "one", "two", "three" });
    fixture->press (left);
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);

    // Destroys the dropdown and its parent while the menu, a separate desktop window, is still
    // open; the menu pointer is used afterwards.
    fixture.reset();
    pressKey (*menu, juce::KeyPress::downKey);
    pressKey (*menu, juce::KeyPress::returnKey);
    pumpMessages(); // the callback must not touch the deleted dropdown (AddressSanitizer watches)

    EXPECT_EQ (openMenu(), nullptr) << "the menu is gone";
}
