/*
 * Checks TextEntrySlider through handlers called directly: the start values of its reset and link
 * fields, how typed text is parsed, the Alt or right-click reset toggle, the double-click value
 * box that enlarges the slider and then restores it, and how SHIFT-held gestures feed a shared
 * link flag and delta. Most tests build the slider through SliderInEditor. That fixture puts it in
 * an 863 x 445 parent with no text box and the number-slider look-and-feel, then sends mouse,
 * wheel and drag callbacks by hand. Entries ended with Return need pumpMessages afterwards,
 * because the box is removed only when the message loop runs.
 */
#include <gtest/gtest.h>

#include "controls/LookAndFeelNumberSlider.h"
#include "controls/TextEntrySlider.h"
#include "ControlTestHelpers.h"

#include <cstring>
#include <new>

using ControlTest::mouseEvent;
using namespace ControlTest::Mods;
using ControlTest::pumpMessages;

namespace
{

/** A slider as the editor sets one up, in an editor-sized parent. */
struct SliderInEditor
{
    // The range is set before the value, so setValue is not clamped by the slider's default range.
    // For example, 300 on the freq knob would not survive a 0 to 10 range.
    SliderInEditor (juce::Rectangle<int> bounds, double minimum, double maximum, double value, const juce::String& suffix = {})
    {
        // The parent has the editor's size, so whether the value box opens above or below can
        // depend on where the slider sits inside it.
        window.setBounds (0, 0, 863, 445);
        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        // There is no text box at rest, so the tests can check that one appears only during a
        // typed entry and is gone afterwards.
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (minimum, maximum);
        slider.setTextValueSuffix (suffix);
        // No notification is sent, so building the fixture fires no value-change callback.
        slider.setValue (value, juce::dontSendNotification);
        slider.setLookAndFeel (&lookAndFeel);
        slider.setBounds (bounds);
        window.addAndMakeVisible (slider);
    }

    // Detaches the look-and-feel before any member is destroyed, so the slider never points at a
    // destroyed look-and-feel.
    ~SliderInEditor() { slider.setLookAndFeel (nullptr); }

    /** A full click: mouse-down and mouse-up at the slider's centre. */
    void click (juce::ModifierKeys mods, int clicks = 1)
    {
        // Both events go to the centre in slider-local coordinates. `clicks` sets the click count,
        // so a double-click is sent as a click with count 1 followed by one with count 2.
        const auto centre = slider.getLocalBounds().getCentre().toFloat();
        slider.mouseDown (mouseEvent (slider, centre, mods, clicks));
        slider.mouseUp (mouseEvent (slider, centre, mods, clicks));
    }

    // Takes the slider's first Label child as the value box. Returns nullptr while no box is open.
    juce::Label* box() const
    {
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;

        return nullptr;
    }

    // Declared before the slider, so it is destroyed after it.
    LookAndFeelNumberSlider lookAndFeel;
    juce::Component window;
    TextEntrySlider slider;
};

// Ends an entry the way Return does. The editor's text is replaced without a change notification,
// then the modal-input hook goes through Component, where it is public, and reaches Label's own
// override, which ends the edit with that text.
void typeAndPressReturn (juce::Label& box, const juce::String& text)
{
    box.getCurrentTextEditor()->setText (text, false);
    static_cast<juce::Component&> (box).inputAttemptWhenModal();
}
} // namespace

TEST (TextEntrySlider, EveryResetAndLinkFieldStartsDefined)
{
    // Constructed over memory full of a non-zero pattern, so that a field left without a start
    // value would show the pattern rather than a lucky zero.
    alignas (TextEntrySlider) unsigned char storage[sizeof (TextEntrySlider)];
    std::memset (storage, 0x5a, sizeof (storage));
    // Placement new runs the constructor over the patterned bytes. No delete applies to the
    // buffer, so the destructor is called by hand at the end.
    auto* slider = new (storage) TextEntrySlider();

    EXPECT_EQ (slider->resetValue, 0.0) << "resetValue";
    EXPECT_EQ (slider->valueBeforeReset, 0.0) << "valueBeforeReset";
    EXPECT_EQ (slider->altResetValue, 0.0) << "altResetValue";
    EXPECT_TRUE (slider->textEntryOnDoubleClick) << "textEntryOnDoubleClick";
    EXPECT_EQ (slider->linkFlag, nullptr) << "linkFlag";
    EXPECT_EQ (slider->linkDelta, nullptr) << "linkDelta";
    // Compared with getValue rather than a constant, so linkLastValue must be taken from the
    // slider's own value when it is constructed.
    EXPECT_EQ (slider->linkLastValue, slider->getValue()) << "linkLastValue starts at the value on construction";

    slider->~TextEntrySlider();
}

TEST (TextEntrySlider, AnUnsetResetJumpsToZeroAndBack)
{
    // The promotional slider is never given reset values: its toggle must still be defined.
    juce::Component window;
    window.setBounds (0, 0, 863, 445);
    // No reset field is assigned here, so the toggle runs on the constructor's defaults alone.
    TextEntrySlider slider;
    slider.setRange (0.0, 3.0, 1.0);
    slider.setValue (2.0, juce::dontSendNotification);
    slider.setBounds (17, 98, 100, 58);
    window.addAndMakeVisible (slider);

    const auto centre = slider.getLocalBounds().getCentre().toFloat();
    // Only mouseUp is sent, so the test expects the right-click reset to act on release.
    slider.mouseUp (mouseEvent (slider, centre, right));
    EXPECT_EQ (slider.getValue(), 0.0) << "the first right-click goes to the default reset value 0";
    slider.mouseUp (mouseEvent (slider, centre, right));
    EXPECT_EQ (slider.getValue(), 2.0) << "the second returns";
}

namespace
{
// parsed is what getValueFromText returns; onFreqKnob is the value after setValue clamps it to 10
// to 2500.
struct TextCase
{
    const char* text;
    const char* suffix;
    double parsed;
    double onFreqKnob; // after the 10-2500 slider limits it
};

// Lets gtest print a failing case as its text and suffix.
void PrintTo (const TextCase& c, std::ostream* os)
{
    *os << "\"" << c.text << "\" with suffix \"" << c.suffix << "\"";
}

class TypedText : public ::testing::TestWithParam<TextCase>
{
};
} // namespace

TEST_P (TypedText, ReadsCommaDecimalsThousandsAndSuffixes)
{
    const auto c = GetParam();
    // The freq-knob fixture with the case's suffix, so that stripping the suffix is part of what
    // is parsed.
    SliderInEditor fixture ({ 236, 281, 83, 83 }, 10.0, 2500.0, 300.0, c.suffix);

    EXPECT_EQ (fixture.slider.getValueFromText (c.text), c.parsed) << "the text's value";

    // setValue clamps to the range. For example, "1000k" parses to 1.0e6 but lands at 2500, and
    // every parse below 10, including the 0 from text with no digits, lands at 10.
    fixture.slider.setValue (fixture.slider.getValueFromText (c.text));
    EXPECT_EQ (fixture.slider.getValue(), c.onFreqKnob) << "limited to the slider's range";
}

// The cases expect a comma to act as the decimal point and k or K to multiply by 1000, so "1,5k"
// gives 1500 and "-0,5k" gives -500. A k followed by a trailing space is ignored ("2k " gives 2).
// Leading spaces, spaces after the sign and one or more plus signs are skipped. Text with no
// digits, including a bare suffix or an empty string, gives 0.
INSTANTIATE_TEST_SUITE_P (TextEntrySlider, TypedText,
    ::testing::Values (TextCase { "1,5k", " Hz", 1500.0, 1500.0 },
        TextCase { "2K", " Hz", 2000.0, 2000.0 },
        TextCase { "2k ", " Hz", 2.0, 10.0 },
        TextCase { "  750 Hz", " Hz", 750.0, 750.0 },
        TextCase { "+ 3 dB", " dB", 3.0, 10.0 },
        TextCase { "++ 4", "", 4.0, 10.0 },
        TextCase { "-4.5dB", " dB", -4.5, 10.0 },
        TextCase { "2,5 dB", " dB", 2.5, 10.0 },
        TextCase { "50 %", "", 50.0, 50.0 },
        TextCase { "-0,5k", "", -500.0, 10.0 },
        TextCase { "1000k", " Hz", 1.0e6, 2500.0 },
        TextCase { "k", "", 0.0, 10.0 },
        TextCase { "abc", " Hz", 0.0, 10.0 },
        TextCase { " Hz", " Hz", 0.0, 10.0 },
        TextCase { "", " Hz", 0.0, 10.0 }));

namespace
{
// resetValue is the plain target and altResetValue the SHIFT target. afterEachClick lists the
// expected value after each click, in order.
struct ResetCase
{
    const char* what;
    double minimum, maximum, start, resetValue, altResetValue;
    juce::ModifierKeys mods;
    std::vector<double> afterEachClick;
};

void PrintTo (const ResetCase& c, std::ostream* os)
{
    *os << c.what;
}

class ResetToggle : public ::testing::TestWithParam<ResetCase>
{
};
} // namespace

TEST_P (ResetToggle, JumpsToTheTargetAndBack)
{
    const auto c = GetParam();
    SliderInEditor fixture ({ 378, 249, 109, 109 }, c.minimum, c.maximum, c.start);
    // valueBeforeReset starts at the target too. A click already at the target therefore returns
    // to the target itself, as the 0.001 cases show.
    fixture.slider.resetValue = fixture.slider.valueBeforeReset = c.resetValue;
    fixture.slider.altResetValue = c.altResetValue;

    // Each click toggles. Away from the target it jumps there; at the target it returns to the
    // value it left.
    for (size_t i = 0; i < c.afterEachClick.size(); ++i)
    {
        fixture.click (c.mods);
        EXPECT_EQ (fixture.slider.getValue(), c.afterEachClick[i]) << "after click " << i + 1;
    }

    // Checked after all clicks: resetting must never switch on a text box.
    EXPECT_EQ (fixture.slider.getTextBoxPosition(), juce::Slider::NoTextBox) << "no click opens a value box";
}

// Tolerance trace: starting at 100.0009 counts as being at 100, so the click returns to
// valueBeforeReset, which is also 100. Starting at 100.0011 jumps to 100 and then back to
// 100.0011. A Control-click at the centre with no drag leaves 37 unchanged.
INSTANTIATE_TEST_SUITE_P (TextEntrySlider, ResetToggle,
    ::testing::Values (ResetCase { "Alt-click on the width knob at 37", 0.0, 100.0, 37.0, 100.0, 100.0, altLeft, { 100.0, 37.0, 100.0 } },
        ResetCase { "right-click on the width knob at 37", 0.0, 100.0, 37.0, 100.0, 100.0, right, { 100.0, 37.0, 100.0 } },
        ResetCase { "Alt-click on the freq knob goes to 100 Hz", 10.0, 2500.0, 300.0, 100.0, 100.0, altLeft, { 100.0, 300.0 } },
        ResetCase { "SHIFT+Alt uses the other target", 0.0, 100.0, 37.0, 100.0, 50.0, shiftAltLeft, { 50.0, 37.0, 50.0 } },
        ResetCase { "SHIFT+right uses the other target", 0.0, 100.0, 37.0, 100.0, 50.0, shiftRight, { 50.0, 37.0 } },
        ResetCase { "within 0.001 of the target counts as there", 0.0, 200.0, 100.0009, 100.0, 100.0, altLeft, { 100.0 } },
        ResetCase { "just over 0.001 away jumps", 0.0, 200.0, 100.0011, 100.0, 100.0, altLeft, { 100.0, 100.0011 } },
        ResetCase { "a Control-click is a plain click", 0.0, 100.0, 37.0, 100.0, 100.0, ctrlLeft, { 37.0, 37.0 } }));

// The first Alt click (count 1) jumps from 37 to 100. The second, with count 2, toggles back to 37
// rather than opening a value box.
TEST (TextEntrySlider, AnAltDoubleClickIsTwoResetToggles)
{
    SliderInEditor fixture ({ 378, 249, 109, 109 }, 0.0, 100.0, 37.0);
    fixture.slider.resetValue = fixture.slider.valueBeforeReset = 100.0;

    fixture.click (altLeft, 1);
    fixture.click (altLeft, 2);

    EXPECT_EQ (fixture.slider.getValue(), 37.0) << "the slider ends where it started";
    EXPECT_EQ (fixture.box(), nullptr) << "no value box";
    EXPECT_EQ (fixture.slider.getBounds(), juce::Rectangle<int> (378, 249, 109, 109)) << "not enlarged";
}

namespace
{
// bounds is the slider before and after the entry, enlarged is the slider while the box is open,
// and boxWidth is the box's expected width.
struct EntryCase
{
    const char* what;
    juce::Rectangle<int> bounds, enlarged;
    double minimum, maximum, start;
    const char* suffix;
    int boxWidth;
    const char* typed;
    double expected;
};

void PrintTo (const EntryCase& c, std::ostream* os)
{
    *os << c.what;
}

class TypedEntry : public ::testing::TestWithParam<EntryCase>
{
};
} // namespace

// The cases pin where the box goes. A knob at y 332 keeps its top and grows 22 pixels down, while
// one at y 333 moves up 22 to 311. Sliders at y 414 near the bottom also move up to 392.
TEST_P (TypedEntry, GrowsAroundTheBoxAndShrinksBackAfterwards)
{
    const auto c = GetParam();
    SliderInEditor fixture (c.bounds, c.minimum, c.maximum, c.start, c.suffix);

    // A click with count 1 must not open the box; only the count-2 click of a double-click does.
    fixture.click (left, 1);
    EXPECT_EQ (fixture.box(), nullptr) << "a single click opens nothing";

    fixture.click (left, 2);
    auto* box = fixture.box();
    ASSERT_NE (box, nullptr) << "a double-click opens a value box";
    EXPECT_TRUE (box->isBeingEdited()) << "with its editor open";
    EXPECT_EQ (fixture.slider.getBounds(), c.enlarged) << "20 pixels more on each side, 22 on the box's side";
    // The box is 100 wide or as wide as the enlarged slider, whichever is smaller. For example,
    // the 46-wide input slider grows by 40 to 86, so its box is 86, while the 83 knob grows to 123
    // and keeps a 100 box.
    EXPECT_EQ (box->getWidth(), c.boxWidth) << "the box is at most as wide as the enlarged slider";
    EXPECT_EQ (fixture.slider.getChildren().size(), 1) << "one box";

    typeAndPressReturn (*box, c.typed);
    // Lets the message loop remove the box and restore the bounds before they are checked.
    pumpMessages();

    EXPECT_EQ (fixture.slider.getValue(), c.expected) << "the typed value, limited to the range";
    EXPECT_EQ (fixture.slider.getBounds(), c.bounds) << "the bounds from before the entry";
    EXPECT_EQ (fixture.slider.getChildren().size(), 0) << "the box is gone";
    EXPECT_EQ (fixture.slider.getTextBoxPosition(), juce::Slider::NoTextBox) << "no text box afterwards";
}

// In an 863 x 445 editor. The last two sit where the box opens below but a test against the
// enlarged slider's height would think it had opened above.
INSTANTIATE_TEST_SUITE_P (TextEntrySlider, TypedEntry,
    ::testing::Values (EntryCase { "freq knob, 2k", { 236, 281, 83, 83 }, { 216, 281, 123, 105 }, 10.0, 2500.0, 300.0, " Hz", 100, "2k", 2000.0 },
        EntryCase { "freq knob, 1000k limited", { 236, 281, 83, 83 }, { 216, 281, 123, 105 }, 10.0, 2500.0, 300.0, " Hz", 100, "1000k", 2500.0 },
        EntryCase { "width knob, 50 %", { 378, 249, 109, 109 }, { 358, 249, 149, 131 }, 0.0, 100.0, 100.0, "", 100, "50 %", 50.0 },
        EntryCase { "input slider near the bottom opens above", { 125, 414, 46, 30 }, { 105, 392, 86, 52 }, -60.0, 12.0, 0.0, " dB", 86, "-4,5", -4.5 },
        EntryCase { "output slider, + 3 dB", { 796, 414, 46, 30 }, { 776, 392, 86, 52 }, -60.0, 12.0, 0.0, " dB", 86, "+ 3 dB", 3.0 },
        EntryCase { "knob 320 down opens below", { 236, 320, 83, 83 }, { 216, 320, 123, 105 }, 10.0, 2500.0, 300.0, " Hz", 100, "400", 400.0 },
        EntryCase { "knob 332 down opens below", { 236, 332, 83, 83 }, { 216, 332, 123, 105 }, 10.0, 2500.0, 300.0, " Hz", 100, "400", 400.0 },
        EntryCase { "knob 333 down opens above", { 236, 333, 83, 83 }, { 216, 311, 123, 105 }, 10.0, 2500.0, 300.0, " Hz", 100, "400", 400.0 }));

TEST (TextEntrySlider, NoValueBoxWhenTypedEntryIsOff)
{
    SliderInEditor fixture ({ 17, 98, 100, 58 }, 0.0, 3.0, 1.0);
    // With this flag off, a double-click must neither open the box nor resize the slider.
    fixture.slider.textEntryOnDoubleClick = false;
    fixture.click (left, 2);

    EXPECT_EQ (fixture.box(), nullptr) << "a double-click opens nothing";
    EXPECT_EQ (fixture.slider.getBounds(), juce::Rectangle<int> (17, 98, 100, 58)) << "the slider keeps its bounds";
}

TEST (TextEntrySlider, WheelWhileTheBoxIsOpenChangesNothing)
{
    // JUCE's wheel handling would close the box without discarding it and keep using the box
    // after its hide notification: AddressSanitizer reports that as a use after free.
    SliderInEditor fixture ({ 236, 281, 83, 83 }, 10.0, 2500.0, 300.0, " Hz");
    fixture.click (left, 2);
    auto* box = fixture.box();
    ASSERT_NE (box, nullptr);
    // The text is set but not committed, so the wheel arrives in the middle of an entry.
    box->getCurrentTextEditor()->setText ("2k", false);

    juce::MouseWheelDetails wheel {};
    // A positive deltaY, which the end of the test expects to raise the value once no box is open.
    wheel.deltaY = 0.5f;
    fixture.slider.mouseWheelMove (mouseEvent (fixture.slider, { 40.0f, 40.0f }, {}), wheel);
    pumpMessages();

    // The wheel event is ignored while the box is open: no value change, no closing of the box.
    EXPECT_EQ (fixture.slider.getValue(), 300.0) << "the wheel does not move the slider";
    ASSERT_EQ (fixture.box(), box) << "the box is still there";
    EXPECT_TRUE (box->isBeingEdited()) << "and still open";

    typeAndPressReturn (*box, "2k");
    pumpMessages();
    EXPECT_EQ (fixture.slider.getValue(), 2000.0) << "the entry ends normally afterwards";
    EXPECT_EQ (fixture.slider.getBounds(), juce::Rectangle<int> (236, 281, 83, 83)) << "and the slider is restored";

    // The same wheel event, now with no box, must move the value above 2000.
    fixture.slider.mouseWheelMove (mouseEvent (fixture.slider, { 40.0f, 40.0f }, {}), wheel);
    EXPECT_GT (fixture.slider.getValue(), 2000.0) << "without a box the wheel works again";
}

TEST (TextEntrySlider, ASecondDoubleClickBeforeTheEntryHasEndedOpensNoSecondBox)
{
    SliderInEditor fixture ({ 236, 281, 83, 83 }, 10.0, 2500.0, 300.0, " Hz");
    fixture.click (left, 2);
    ASSERT_NE (fixture.box(), nullptr);
    // Committed, but the box has not yet been removed by the message loop.
    typeAndPressReturn (*fixture.box(), "500");

    fixture.click (left, 2); // before the message loop has removed the first box
    pumpMessages();

    // The second double-click arrives while the first box is still a child, so it must not start a
    // second entry or enlarge the slider again.
    EXPECT_EQ (fixture.slider.getValue(), 500.0) << "the first entry's value";
    EXPECT_EQ (fixture.slider.getBounds(), juce::Rectangle<int> (236, 281, 83, 83)) << "enlarged once, restored once";
    EXPECT_EQ (fixture.box(), nullptr) << "no box is left";
}

namespace
{
/** The input slider linked to two fields, as the editor links it. */
struct LinkedInput : SliderInEditor
{
    // Points the slider's link pointers at this fixture's own fields, so the tests read what the
    // slider writes through them.
    LinkedInput()
        : SliderInEditor ({ 125, 414, 46, 30 }, -60.0, 12.0, 0.0, " dB")
    {
        slider.linkFlag = &linkActive;
        slider.linkDelta = &linkDelta;
    }

    bool linkActive = false;
    double linkDelta = 0.0;
};
} // namespace

TEST (TextEntrySlider, LinkFlagFollowsShiftWithoutAltOrRightButton)
{
    LinkedInput fixture;
    auto& slider = fixture.slider;
    // The centre of the 46 x 30 input slider, in its own coordinates.
    const juce::Point<float> centre { 23.0f, 15.0f };

    struct Step
    {
        const char* what;
        std::function<void()> action;
        bool linked;
    };

    // The steps run in order, each reading the flag the previous step left. SHIFT alone sets it;
    // adding Alt or the right button clears it. A modifier change and a wheel event also set it
    // from SHIFT, while leaving the slider or a plain press clears it.
    const Step steps[] {
        { "mouse-down with SHIFT", [&]
            { slider.mouseDown (mouseEvent (slider, centre, shiftLeft)); },
            true },
        { "mouse-down with SHIFT and Alt", [&]
            { slider.mouseDown (mouseEvent (slider, centre, shiftAltLeft)); },
            false },
        { "modifier change to SHIFT", [&]
            { slider.modifierKeysChanged (shiftOnly); },
            true },
        { "mouse-down with SHIFT and the right button", [&]
            { slider.mouseDown (mouseEvent (slider, centre, shiftRight)); },
            false },
        { "wheel with SHIFT", [&]
            { slider.mouseWheelMove (mouseEvent (slider, centre, shiftOnly), {}); },
            true },
        { "the mouse leaves", [&]
            { slider.mouseExit (mouseEvent (slider, centre, {})); },
            false },
        { "a plain mouse-down", [&]
            { slider.mouseDown (mouseEvent (slider, centre, left)); },
            false },
    };

    for (const auto& step : steps)
    {
        step.action();
        EXPECT_EQ (fixture.linkActive, step.linked) << step.what;
    }
}

TEST (TextEntrySlider, LinkDeltaReportsEachChangeAndZeroAtTheGestureEnd)
{
    LinkedInput fixture;
    auto& slider = fixture.slider;

    // Starts a gesture from 0, the value the fixture built.
    slider.startedDragging();
    slider.setValue (2.0, juce::sendNotificationSync);
    // Trace of the reported deltas: 0 to 2 gives 2, then 2 to 1.5 gives -0.5, the drag's end gives
    // 0, and 1.5 to -3 after the drag gives -4.5.
    EXPECT_EQ (fixture.linkDelta, 2.0) << "the change since the drag started";

    slider.setValue (1.5, juce::sendNotificationSync);
    EXPECT_EQ (fixture.linkDelta, -0.5) << "the change since the last change";

    slider.stoppedDragging();
    EXPECT_EQ (fixture.linkDelta, 0.0) << "the gesture end adds nothing that was already reported";

    slider.setValue (-3.0, juce::sendNotificationSync);
    EXPECT_EQ (fixture.linkDelta, -4.5) << "changes outside a drag count from the last one";
}

TEST (TextEntrySlider, AnUnlinkedSliderNeverWritesItsDelta)
{
    SliderInEditor fixture ({ 796, 414, 46, 30 }, -60.0, 12.0, 0.0, " dB");
    double delta = 99.0;
    // Only linkDelta is set; linkFlag stays null, and the test expects no write through linkDelta
    // without it.
    fixture.slider.linkDelta = &delta;

    fixture.slider.startedDragging();
    fixture.slider.setValue (5.0, juce::sendNotificationSync);
    fixture.slider.stoppedDragging();

    EXPECT_EQ (delta, 99.0) << "linkFlag is null: the slider is not linked";
}
