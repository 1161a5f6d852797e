/*
 * Tests LookAndFeelKnobBase: its bubble and tooltip colours and shapes, the text box it makes for
 * typing a value, and how a typed entry ends. SliderInWindow puts a rotary slider with a 10 to
 * 2500 Hz range in an 863 by 445 parent. Its openBox mimics an entry by enlarging the slider,
 * giving it a text box above or below and showing that box; box() finds the Label among the
 * slider's children. The entry tests close the box by Return, Escape, a value set from elsewhere,
 * hideTextBox or deleting the slider. They then pump messages so deferred work runs, and check the
 * value, the restored bounds and that the box is gone.
 */
#include <gtest/gtest.h>

#include "controls/LookAndFeelKnobBase.h"
#include "controls/SliderLabelCompQEN.h"
#include "ControlTestHelpers.h"

using ControlTest::argbAt;
using ControlTest::pumpMessages;
using ControlTest::renderAt;

namespace
{
constexpr juce::uint32 opaqueBlack = 0xff000000;
// The exact tooltip fill. The tooltip test relies on its red channel, 0x54, being below the 0x80
// threshold it uses to find the text.
constexpr juce::uint32 tooltipBackground = 0xff54587a;

/** A bubble with nothing inside, to paint its outline alone. */
class EmptyBubble : public juce::BubbleComponent
{
public:
    // With zero content, drawBubble paints only the bubble's own shape.
    void getContentSize (int& w, int& h) override { w = h = 0; }
    void paintContent (juce::Graphics&, int, int) override {}
};

/** A window-sized parent holding one slider drawn by the look-and-feel under test. */
struct SliderInWindow
{
    explicit SliderInWindow (juce::LookAndFeel& lnf, juce::Rectangle<int> bounds)
    {
        // Its height of 445 is the parent height the entry cases are placed against.
        window.setBounds (0, 0, 863, 445);
        slider = std::make_unique<juce::Slider> (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        slider->setRange (10.0, 2500.0);
        slider->setTextValueSuffix (" Hz");
        slider->setValue (300.0, juce::dontSendNotification);
        slider->setLookAndFeel (&lnf);
        slider->setBounds (bounds);
        window.addAndMakeVisible (*slider);
    }

    // A test may already have reset the slider, hence the null check before detaching the
    // look-and-feel.
    ~SliderInWindow()
    {
        if (slider != nullptr)
            slider->setLookAndFeel (nullptr);
    }

    /** Enlarges the slider as a typed entry does and opens its box on the given side. */
    juce::Label* openBox (juce::Rectangle<int> enlarged, bool above)
    {
        // The bounds are set before the text box style and before showing it, matching the order
        // of a typed entry.
        slider->setBounds (enlarged);
        slider->setTextBoxStyle (above ? juce::Slider::TextBoxAbove : juce::Slider::TextBoxBelow, false, 100, 22);
        slider->showTextBox();
        return box();
    }

    // Returns the first Label child, or nullptr once the box has been removed; the entry tests
    // check removal this way.
    juce::Label* box() const
    {
        for (auto* child : slider->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;

        return nullptr;
    }

    juce::Component window;
    std::unique_ptr<juce::Slider> slider;
};

/** Closes an open box as the Return key does. */
void pressReturn (juce::Label& box)
{
    // The call goes through Component, where inputAttemptWhenModal is public, and reaches the
    // Label's override.
    static_cast<juce::Component&> (box).inputAttemptWhenModal();
}
} // namespace

TEST (LookAndFeelKnobBase, SetsBlackBubbleColoursAndKeepsTheSchemeOtherwise)
{
    LookAndFeelKnobBase lnf;
    juce::LookAndFeel_V4 plain;

    EXPECT_EQ (lnf.findColour (juce::BubbleComponent::backgroundColourId).getARGB(), opaqueBlack) << "bubble background";
    EXPECT_EQ (lnf.findColour (juce::BubbleComponent::outlineColourId).getARGB(), opaqueBlack) << "bubble outline";
    // Checking that the default scheme differs makes the two black equalities above meaningful.
    EXPECT_NE (plain.findColour (juce::BubbleComponent::backgroundColourId).getARGB(), opaqueBlack) << "the plain scheme differs, so the setting shows";
    EXPECT_EQ (lnf.findColour (juce::TooltipWindow::textColourId).getARGB(), 0xffffffffu) << "tooltip text keeps the dark scheme's white";
    EXPECT_EQ (lnf.getSliderPopupPlacement (*std::make_unique<juce::Slider>()), (int) juce::BubbleComponent::below) << "the bubble shows below the knob";
}

TEST (LookAndFeelKnobBase, ValueTextBoxIsSetUpForTypedEntry)
{
    LookAndFeelKnobBase lnf;
    SliderInWindow fixture (lnf, { 236, 281, 83, 83 });
    // A distinctive colour, so the label background can be seen to come from the slider.
    fixture.slider->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff123456));

    // The look-and-feel returns a new label. The unique_ptr owns it because no slider takes it.
    std::unique_ptr<juce::Label> box (lnf.createSliderTextBox (*fixture.slider));
    ASSERT_NE (dynamic_cast<SliderLabelCompQEN*> (box.get()), nullptr) << "the box is the plug-in's own label class";
    EXPECT_EQ (box->getJustificationType().getFlags(), 36) << "centred both ways";

    struct ColourCase
    {
        int id;
        juce::uint32 argb;
        const char* what;
    };

    for (const auto& c : { ColourCase { juce::Label::textColourId, 0xff000000, "label text" },
             ColourCase { juce::Label::backgroundColourId, 0xff123456, "label background, from the slider's text-box background" },
             ColourCase { juce::Label::outlineColourId, 0x00ffffff, "label outline" },
             ColourCase { juce::TextEditor::textColourId, 0xff000000, "editor text" },
             ColourCase { juce::TextEditor::backgroundColourId, 0xffffffff, "editor background" },
             ColourCase { juce::TextEditor::outlineColourId, 0x00ffffff, "editor outline" },
             ColourCase { juce::TextEditor::highlightColourId, 0xff000000, "editor highlight" },
             ColourCase { juce::Label::textWhenEditingColourId, 0xff000000, "label text while editing" } })
        EXPECT_EQ (box->findColour (c.id).getARGB(), c.argb) << c.what;

    fixture.window.addAndMakeVisible (*box);
    box->showEditor();
    ASSERT_NE (box->getCurrentTextEditor(), nullptr);
    EXPECT_EQ (box->getCurrentTextEditor()->getKeyboardType(), juce::TextInputTarget::decimalKeyboard) << "a numeric virtual keyboard";
    // Any onEditorHide callback is cleared before hiding, so closing the editor of this standalone
    // box triggers nothing else.
    box->onEditorHide = nullptr;
    box->hideEditor (true);
}

TEST (LookAndFeelKnobBase, BubbleIsARoundedBoxReachingFivePixelsLeftOfTheBody)
{
    LookAndFeelKnobBase lnf;
    EmptyBubble bubble;
    bubble.setLookAndFeel (&lnf);

    // The tip point is at (30, 20) and the body rectangle spans x 10 to 50 and y 50 to 70. The
    // probes below check fill from x 5, nothing past x 50 and nothing above y 48.
    const auto image = renderAt (100, 100, 1.0f, [&] (juce::Graphics& g)
        { lnf.drawBubble (g, bubble, { 30.0f, 20.0f }, { 10.0f, 50.0f, 40.0f, 20.0f }); });
    // The bubble is detached right after rendering, before the local look-and-feel goes out of
    // scope.
    bubble.setLookAndFeel (nullptr);

    EXPECT_EQ (argbAt (image, 7, 60), opaqueBlack) << "filled black from x = 5";
    EXPECT_EQ (argbAt (image, 30, 60), opaqueBlack) << "filled black inside the body";
    EXPECT_EQ (argbAt (image, 3, 60), 0u) << "nothing left of x = 5";
    EXPECT_EQ (argbAt (image, 52, 60), 0u) << "nothing right of the body";
    EXPECT_TRUE (ControlTest::isTransparent (image, { 0, 0, 100, 48 })) << "no arrow towards the tip point";
}

TEST (LookAndFeelKnobBase, TooltipFillsItsWindowAndStartsTheTextAtSevenTwo)
{
    LookAndFeelKnobBase lnf;
    const juce::String tip ("Switches processing on and off.");
    // The tip is placed at the origin inside a 2000-pixel area, so placement does not clip the
    // returned size.
    const auto bounds = lnf.getTooltipBounds (tip, { 0, 0 }, { 0, 0, 2000, 2000 });

    const auto image = renderAt (bounds.getWidth(), bounds.getHeight(), 1.0f, [&] (juce::Graphics& g)
        { lnf.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight()); });

    EXPECT_EQ (argbAt (image, 1, 1), tooltipBackground) << "square corners, no outline";
    EXPECT_EQ (argbAt (image, bounds.getWidth() - 2, bounds.getHeight() - 2), tooltipBackground) << "the whole window is filled";

    // Starting at the image size lets std::min find the first bright pixel. If none is found, left
    // stays at the width and the at-most-9 check fails.
    int left = image.getWidth(), top = image.getHeight();

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getRed() > 0x80) // white text over the 0x54 red of the ground
            {
                left = std::min (left, x);
                top = std::min (top, y);
            }

    EXPECT_GE (left, 7) << "the text starts 7 pixels from the left edge";
    EXPECT_LE (left, 9) << "and is not centred";
    EXPECT_GE (top, 2) << "the text starts 2 pixels from the top";
}

TEST (LookAndFeelKnobBase, LongTipsBreakIntoBalancedLeftAlignedLines)
{
    LookAndFeelKnobBase lnf;
    const juce::String tip ("Sets the frequency below which the stereo width is narrowed. "
                            "Double-click to type a value, Alt-click to jump to 100 Hz and back.");
    // The layout's lines are checked directly, without drawing.
    const auto layout = lnf.layoutTooltipText (tip, juce::Colours::white);

    ASSERT_GE (layout.getNumLines(), 2) << "a tip wider than 400 pixels is broken";
    EXPECT_LE (layout.getWidth(), 400.0f) << "no line is wider than 400 pixels";

    for (int i = 0; i < layout.getNumLines(); ++i)
        EXPECT_EQ (layout.getLine (i).lineOrigin.x, 0.0f) << "line " << i << " is left-aligned";

    ASSERT_GT (layout.getLine (0).runs.size(), 0);
    const auto font = layout.getLine (0).runs.getFirst()->font;
    EXPECT_EQ (font.getHeight(), 13.0f) << "13-pixel font";
    EXPECT_TRUE (font.isBold()) << "bold";
}

namespace
{
// before is the slider's bounds at the start, enlarged is what openBox sets, and above chooses the
// side of the box.
struct EntryCase
{
    const char* what;
    juce::Rectangle<int> before, enlarged;
    bool above;
};

void PrintTo (const EntryCase& c, std::ostream* os)
{
    *os << c.what;
}

class ValueEntryEnd : public ::testing::TestWithParam<EntryCase>
{
};
} // namespace

TEST_P (ValueEntryEnd, AppliesTheTextOnceAndRestoresTheSlider)
{
    const auto c = GetParam();
    LookAndFeelKnobBase lnf;
    SliderInWindow fixture (lnf, c.before);

    auto* box = fixture.openBox (c.enlarged, c.above);
    ASSERT_NE (box, nullptr) << "the box exists while the entry is open";
    ASSERT_TRUE (box->isBeingEdited()) << "its editor is open";

    int changes = 0;
    // The callback is attached after opening, so only changes from closing the box are counted.
    fixture.slider->onValueChange = [&changes]
    { ++changes; };
    // Passing false sends no change message, so only the close applies the text.
    box->getCurrentTextEditor()->setText ("2000 Hz", false);
    pressReturn (*box);
    // The value is already applied at the moment of closing, before any messages are pumped.
    EXPECT_EQ (fixture.slider->getValue(), 2000.0) << "the typed value is applied when the box closes";

    // Deferred work runs here; counting afterwards shows whether it applied the value a second
    // time.
    pumpMessages();
    EXPECT_EQ (changes, 1) << "the value is applied once";
    EXPECT_EQ (fixture.slider->getBounds(), c.before) << "the slider is back where it was before the entry";
    EXPECT_EQ (fixture.slider->getTextBoxPosition(), juce::Slider::NoTextBox) << "no text box afterwards";
    EXPECT_EQ (fixture.box(), nullptr) << "the box is gone";
}

// Parent height 445. The last case sits where a test of the enlarged slider against the parent's
// height would take a box below for one above and leave the slider 22 pixels low.
INSTANTIATE_TEST_SUITE_P (LookAndFeelKnobBase, ValueEntryEnd,
    ::testing::Values (EntryCase { "freq knob, box below", { 236, 281, 83, 83 }, { 216, 281, 123, 105 }, false },
        EntryCase { "input slider, box above", { 125, 414, 46, 30 }, { 105, 392, 86, 52 }, true },
        EntryCase { "knob just above the threshold, box above", { 236, 333, 83, 83 }, { 216, 311, 123, 105 }, true },
        EntryCase { "knob 320 down, box below", { 236, 320, 83, 83 }, { 216, 320, 123, 105 }, false }));

TEST (LookAndFeelKnobBase, EscapeSetsTheValueOfTheOpeningText)
{
    LookAndFeelKnobBase lnf;
    SliderInWindow fixture (lnf, { 236, 281, 83, 83 });
    // With zero decimals the displayed text is "123 Hz", so the value expected below is 123 rather
    // than 123.4.
    fixture.slider->setNumDecimalPlacesToDisplay (0);
    fixture.slider->setValue (123.4, juce::dontSendNotification);

    auto* box = fixture.openBox ({ 216, 281, 123, 105 }, false);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getText(), "123 Hz") << "the box opens with the displayed text";

    // keyPressed returns true only when the editor handled the key.
    ASSERT_TRUE (box->getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    pumpMessages();

    EXPECT_EQ (fixture.slider->getValue(), 123.0) << "Escape is not a cancel: the displayed text is parsed and set";
    EXPECT_EQ (fixture.slider->getBounds(), juce::Rectangle<int> (236, 281, 83, 83)) << "the slider is restored";
    EXPECT_EQ (fixture.box(), nullptr) << "the box is gone";
}

TEST (LookAndFeelKnobBase, WheelOverTheOpenBoxChangesNothing)
{
    LookAndFeelKnobBase lnf;
    SliderInWindow fixture (lnf, { 236, 281, 83, 83 });
    auto* box = fixture.openBox ({ 216, 281, 123, 105 }, false);
    ASSERT_NE (box, nullptr);
    box->getCurrentTextEditor()->setText ("777", false);

    // One step upward on the wheel, sent to the box at (5, 5) in its own coordinates.
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    box->mouseWheelMove (ControlTest::mouseEvent (*box, { 5.0f, 5.0f }, {}), wheel);
    pumpMessages();

    EXPECT_TRUE (box->isBeingEdited()) << "the box stays open";
    EXPECT_EQ (box->getCurrentTextEditor()->getText(), "777") << "the typed text stays";
    EXPECT_EQ (fixture.slider->getValue(), 300.0) << "the slider keeps its value";
    // Closes the editor with its text discarded and lets any pending messages run before the
    // fixture goes away.
    box->hideEditor (true);
    pumpMessages();
}

TEST (LookAndFeelKnobBase, AValueFromElsewhereWhileTheBoxIsOpenWinsAndEndsTheEntry)
{
    LookAndFeelKnobBase lnf;
    SliderInWindow fixture (lnf, { 236, 281, 83, 83 });
    ASSERT_NE (fixture.openBox ({ 216, 281, 123, 105 }, false), nullptr);

    // Sent synchronously, as a host change would arrive while the box is open.
    fixture.slider->setValue (500.0, juce::sendNotificationSync);
    pumpMessages();

    EXPECT_EQ (fixture.slider->getValue(), 500.0) << "the host's value is kept";
    EXPECT_EQ (fixture.slider->getBounds(), juce::Rectangle<int> (236, 281, 83, 83)) << "the slider is restored";
    EXPECT_EQ (fixture.box(), nullptr) << "the box is gone";
}

TEST (LookAndFeelKnobBase, ASliderDeletedBeforeTheBoxIsRemovedIsLeftAlone)
{
    LookAndFeelKnobBase lnf;
    SliderInWindow fixture (lnf, { 236, 281, 83, 83 });
    auto* box = fixture.openBox ({ 216, 281, 123, 105 }, false);
    ASSERT_NE (box, nullptr);

    pressReturn (*box);
    // The look-and-feel is detached and the slider destroyed while the removal queued by Return is
    // still pending.
    fixture.slider->setLookAndFeel (nullptr);
    fixture.slider.reset();
    pumpMessages(); // the pending removal must find nothing to do (AddressSanitizer watches)
    SUCCEED();
}

TEST (LookAndFeelKnobBase, ClosingWithoutDiscardingKeepsTheBoxAliveWhileItsCodeRuns)
{
    // JUCE's label goes on using itself after its editor-hide notification when the box is
    // closed without discarding (the slider's wheel handling does so): removing the box inside
    // the notification is a use after free that AddressSanitizer reports.
    LookAndFeelKnobBase lnf;
    SliderInWindow fixture (lnf, { 236, 281, 83, 83 });
    ASSERT_NE (fixture.openBox ({ 216, 281, 123, 105 }, false), nullptr);

    // false closes without discarding the text, the path the comment above describes.
    fixture.slider->hideTextBox (false);
    pumpMessages();

    EXPECT_EQ (fixture.slider->getBounds(), juce::Rectangle<int> (236, 281, 83, 83)) << "the slider is restored";
    EXPECT_EQ (fixture.box(), nullptr) << "the box is gone";
}
