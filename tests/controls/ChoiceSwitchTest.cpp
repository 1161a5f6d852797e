/*
 * Tests ChoiceSwitch by calling its mouseDown and mouseUp directly with hand-built events, then
 * reading back its value, its remembered previous value and its text. SwitchInEditor puts a switch
 * at its editor position inside an 863 x 445 parent, and clickAt sends one matched press and
 * release at a chosen height. The parameterised SegmentClick suite maps heights to segments,
 * including dead zones and switches too low to hold their positions. The plain tests cover
 * clicking the lit segment, a double click, a release after a drag, ALT clicks and turning values
 * into text.
 */
#include <gtest/gtest.h>

#include "controls/ChoiceSwitch.h"
#include "ControlTestHelpers.h"

#include <limits>

using ControlTest::mouseEvent;
using namespace ControlTest::Mods;

namespace
{

/** A switch as the editor sets one up, in an editor-sized parent. */
struct SwitchInEditor
{
    // The range step of 1.0 makes the positions the whole numbers 0 to maximum, and the start
    // value is set without a notification before any click.
    SwitchInEditor (int width, int height, double maximum, double value)
    {
        window.setBounds (0, 0, 863, 445);
        choiceSwitch.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        choiceSwitch.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        choiceSwitch.setRange (0.0, maximum, 1.0);
        choiceSwitch.setValue (value, juce::dontSendNotification);
        choiceSwitch.setBounds (31, 309, width, height);
        window.addAndMakeVisible (choiceSwitch);
    }

    // Press and release share the position and the click count, and only the release carries the
    // dragged flag, which the drag test sets; x stays at 10 because the cases vary only the
    // height.
    void clickAt (int y, juce::ModifierKeys mods = left, int clicks = 1, bool dragged = false)
    {
        const juce::Point<float> at { 10.0f, (float) y };
        choiceSwitch.mouseDown (mouseEvent (choiceSwitch, at, mods, clicks));
        choiceSwitch.mouseUp (mouseEvent (choiceSwitch, at, mods, clicks, dragged));
    }

    juce::Component window;
    ChoiceSwitch choiceSwitch;
};

struct SegmentCase
{
    const char* what;
    int width, height;
    double maximum;
    // When true the order is turned round: on the two-position switch the dead zone selects 0 and
    // the lower segment selects 1.
    bool firstChoiceAtTop;
    // Traced on the 63 x 43 switch: rows 0 and 1 form the dead zone and still select the top
    // value, rows 2 to 22 make the 21-row top segment, so row 22 selects the maximum and row 23
    // starts the lower segment.
    int y;
    double start, expected;
};

void PrintTo (const SegmentCase& c, std::ostream* os)
{
    *os << c.what;
}

class SegmentClick : public ::testing::TestWithParam<SegmentCase>
{
};
} // namespace

TEST_P (SegmentClick, SelectsTheSegmentUnderTheMouse)
{
    const auto c = GetParam();
    SwitchInEditor fixture (c.width, c.height, c.maximum, c.start);
    fixture.choiceSwitch.firstChoiceAtTop = c.firstChoiceAtTop;

    fixture.clickAt (c.y);
    EXPECT_EQ (fixture.choiceSwitch.getValue(), c.expected) << "the clicked segment's value";
    // When the click keeps the value, the test makes no claim about valueBeforeReset.
    if (c.expected != c.start)
    {
        EXPECT_EQ (fixture.choiceSwitch.valueBeforeReset, c.start) << "the value before the change is kept";
    }
}

// 63 x 43, two positions: dead zone (int)(6 % of 43) = 2, segments of (int)(43 / 2) = 21.
// 59 x 75, four positions: dead zone 4, segments of 18.
INSTANTIATE_TEST_SUITE_P (ChoiceSwitch, SegmentClick,
    ::testing::Values (SegmentCase { "mode switch, dead zone at the top", 63, 43, 1.0, false, 1, 0.0, 1.0 },
        SegmentCase { "mode switch, top segment", 63, 43, 1.0, false, 22, 0.0, 1.0 },
        SegmentCase { "mode switch, first row of the lower segment", 63, 43, 1.0, false, 23, 1.0, 0.0 },
        SegmentCase { "mode switch, lower segment", 63, 43, 1.0, false, 30, 1.0, 0.0 },
        SegmentCase { "mode switch, bottom row", 63, 43, 1.0, false, 42, 1.0, 0.0 },
        SegmentCase { "first choice at the top, dead zone", 63, 43, 1.0, true, 1, 1.0, 0.0 },
        SegmentCase { "first choice at the top, lower segment", 63, 43, 1.0, true, 30, 0.0, 1.0 },
        SegmentCase { "four positions, top", 59, 75, 3.0, false, 4, 0.0, 3.0 },
        SegmentCase { "four positions, second", 59, 75, 3.0, false, 22, 0.0, 2.0 },
        SegmentCase { "four positions, third", 59, 75, 3.0, false, 40, 0.0, 1.0 },
        SegmentCase { "four positions, bottom", 59, 75, 3.0, false, 58, 3.0, 0.0 },
        SegmentCase { "four positions, below the last whole segment, limited to the range", 59, 75, 3.0, false, 74, 3.0, 0.0 },
        SegmentCase { "a switch lower than its positions selects nothing", 63, 1, 1.0, false, 0, 0.0, 0.0 },
        SegmentCase { "a four-position switch 3 pixels high selects nothing", 59, 3, 3.0, false, 2, 1.0, 1.0 },
        SegmentCase { "a switch of no height selects nothing", 63, 0, 1.0, false, 0, 1.0, 1.0 }));

// Starting at 0, y 5 lies in the top segment and selects 1; the same click again restores 0.
TEST (ChoiceSwitch, ClickingTheLitSegmentReturnsToThePreviousValue)
{
    SwitchInEditor fixture (63, 43, 1.0, 0.0);

    fixture.clickAt (5);
    ASSERT_EQ (fixture.choiceSwitch.getValue(), 1.0) << "the top segment is selected";
    fixture.clickAt (5);
    EXPECT_EQ (fixture.choiceSwitch.getValue(), 0.0) << "clicking it again returns to the value before";
    EXPECT_EQ (fixture.choiceSwitch.valueBeforeReset, 0.0) << "which stays remembered";
}

// The second press and release carry a click count of 2, and the switch must also not open a text
// box or change its bounds.
TEST (ChoiceSwitch, AFastDoubleClickOnTheUnlitSegmentEndsWhereItStarted)
{
    SwitchInEditor fixture (63, 43, 1.0, 0.0);

    fixture.clickAt (5, left, 1);
    fixture.clickAt (5, left, 2);

    EXPECT_EQ (fixture.choiceSwitch.getValue(), 0.0) << "selected and then returned";
    EXPECT_EQ (fixture.choiceSwitch.getTextBoxPosition(), juce::Slider::NoTextBox) << "a switch opens no value box";
    EXPECT_EQ (fixture.choiceSwitch.getBounds(), juce::Rectangle<int> (31, 309, 63, 43)) << "and keeps its bounds";
}

TEST (ChoiceSwitch, AMouseUpAfterADragSelectsNothing)
{
    SwitchInEditor fixture (63, 43, 1.0, 0.0);
    fixture.clickAt (5, left, 1, true);
    EXPECT_EQ (fixture.choiceSwitch.getValue(), 0.0) << "the drag decides, not the release point";
}

// Starting at 1, an ALT click goes to the reset value, 0 here, and a second ALT click restores 1.
TEST (ChoiceSwitch, AltClickTogglesTheResetValue)
{
    SwitchInEditor fixture (63, 43, 1.0, 1.0);

    fixture.clickAt (30, altLeft);
    EXPECT_EQ (fixture.choiceSwitch.getValue(), 0.0) << "jumps to the reset value, not to the clicked segment";
    fixture.clickAt (30, altLeft);
    EXPECT_EQ (fixture.choiceSwitch.getValue(), 1.0) << "and back";
}

// The value is truncated to a choice index, so 1.9 gives index 1 and -0.5 gives 0; 2.0, -1.0,
// 1e300 and NaN fall outside the two choices and give an empty string.
TEST (ChoiceSwitch, TextIsTheChoiceOfTheTruncatedValue)
{
    ChoiceSwitch choiceSwitch;
    choiceSwitch.choices = { "Classic", "Flat" };

    struct Case
    {
        double value;
        const char* text;
    };

    for (const auto& c : { Case { 0.0, "Classic" }, Case { 1.0, "Flat" }, Case { 1.9, "Flat" }, Case { -0.5, "Classic" },
             Case { 2.0, "" }, Case { -1.0, "" }, Case { 1.0e300, "" }, Case { std::numeric_limits<double>::quiet_NaN(), "" } })
        EXPECT_EQ (choiceSwitch.getTextFromValue (c.value), juce::String (c.text)) << "value " << c.value;

    // The suffix set on the slider is not appended to a choice's text.
    choiceSwitch.setTextValueSuffix (" x");
    EXPECT_EQ (choiceSwitch.getTextFromValue (1.0), "Flat") << "no suffix is added";
}
