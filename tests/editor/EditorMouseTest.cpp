// Real mouse input through the window's peer: needs the display that the test command starts.
#include "EditorTestHelpers.h"

using EditorTest::EditorFixture;

namespace
{
// Keeps a component on the desktop for its lifetime so it has a native peer; events sent through
// that peer go through JUCE's own hit-testing, enter, exit and drag handling instead of calling
// the handlers directly.
class OnDesktop
{
public:
    explicit OnDesktop (juce::Component& c)
        : component (c)
    {
        ControlTest::ignoreXErrors();
        component.addToDesktop (0);
        component.setVisible (true);
        // Lets the messages from creating and showing the window run before the first event is
        // sent.
        EditorTest::pumpFor (30);
    }

    // Each test declares this after openEditor, so it is destroyed first and takes the window down
    // while the fixture still owns the editor.
    ~OnDesktop() { component.removeFromDesktop(); }

    bool hasPeer() const { return component.getPeer() != nullptr; }

    // JUCE tells a move, press, drag or release apart by comparing the button flags with those of
    // the previous event; the global modifiers are set first so code reading them during handling
    // sees the same flags.
    void send (juce::Point<float> at, juce::ModifierKeys mods)
    {
        juce::ModifierKeys::currentModifiers = mods;
        component.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods, juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
        ControlTest::pumpMessages();
    }

    /** Presses at `from`, drags to `to` in steps and releases there, holding `held` throughout. */
    void drag (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys held)
    {
        // A buttonless event first, so the pointer has entered at from and the held keys are
        // already down when the press arrives.
        send (from, held);
        const auto down = held.withFlags (juce::ModifierKeys::leftButtonModifier);
        send (from, down);

        // Ten drag events along the line: from (148, 429) to 45 pixels up, step 5 lands at (148,
        // 406.5).
        for (int step = 1; step <= 10; ++step)
            send (from + (to - from) * ((float) step / 10.0f), down);

        // Dropping the button flag at to makes this the release.
        send (to, held);
        EditorTest::pumpFor (20);
    }

private:
    juce::Component& component;
};

const juce::Point<float> inputCentre { 148.0f, 429.0f };
} // namespace

TEST_F (EditorFixture, ShiftDragOnTheInputMovesTheOutputTheOtherWay)
{
    auto& e = openEditor();
    OnDesktop desktop (e);
    ASSERT_TRUE (desktop.hasPeer());

    // 450 pixels cover the 40 dB range: 45 pixels up are about +4 dB.
    desktop.drag (inputCentre, inputCentre.translated (0.0f, -45.0f), juce::ModifierKeys::shiftModifier);
    const auto input = e.inputSlider.getValue();
    EXPECT_GT (input, 3.0);
    // The output follows as the exact negative of the input, both on the slider and in the
    // processor's parameter.
    EXPECT_NEAR (e.outputSlider.getValue(), -input, 1e-9);
    EXPECT_NEAR (ProcessorTestHelpers::getParameter (processor, ParameterIDs::output), (float) -input, 1e-4);

    // Leaving the slider ends the link; a plain drag moves the input alone.
    desktop.send ({ 400.0f, 200.0f }, {});
    EXPECT_FALSE (e.inputOutputLinkActive);
    // With the link gone, dragging 20 pixels down lowers the input while the output keeps the
    // value the linked drag gave it.
    desktop.drag (inputCentre, inputCentre.translated (0.0f, 20.0f), {});
    EXPECT_LT (e.inputSlider.getValue(), input);
    EXPECT_NEAR (e.outputSlider.getValue(), -input, 1e-9);
}

TEST_F (EditorFixture, AltShiftAndRightClicksOnTheInputDoNotLink)
{
    auto& e = openEditor();
    OnDesktop desktop (e);
    ASSERT_TRUE (desktop.hasPeer());

    e.inputSlider.setValue (5.0, juce::sendNotificationSync);
    e.outputSlider.setValue (-2.0, juce::sendNotificationSync);

    const juce::ModifierKeys altShift (juce::ModifierKeys::altModifier | juce::ModifierKeys::shiftModifier);
    // Move, press and release at one point with alt and shift held, so no drag happens.
    desktop.send (inputCentre, altShift);
    desktop.send (inputCentre, altShift.withFlags (juce::ModifierKeys::leftButtonModifier));
    desktop.send (inputCentre, altShift);
    EditorTest::pumpFor (20);

    EXPECT_FALSE (e.inputOutputLinkActive);
    EXPECT_EQ (e.inputSlider.getValue(), 0.0) << "the reset click jumps to 0 dB";
    EXPECT_EQ (e.outputSlider.getValue(), -2.0);

    const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);
    desktop.send (inputCentre, shift.withFlags (juce::ModifierKeys::rightButtonModifier));
    desktop.send (inputCentre, shift);
    EditorTest::pumpFor (20);
    EXPECT_EQ (e.inputSlider.getValue(), 5.0) << "a second reset click returns";
    EXPECT_EQ (e.outputSlider.getValue(), -2.0);
}

TEST_F (EditorFixture, ThePresetLabelIsLeftOnlyOutsideItsRectangle)
{
    auto& e = openEditor();
    OnDesktop desktop (e);
    ASSERT_TRUE (desktop.hasPeer());

    int entered = 0, exited = 0, arrowExited = 0;
    e.presetLabel.onMouseEnter = [&]
    { ++entered; };
    e.presetLabel.onMouseExit = [&]
    { ++exited; };
    e.presetNextButton.onMouseExit = [&]
    { ++arrowExited; };
    // The arrow is shown so that the pointer can reach it inside the label's area.
    e.presetNextButton.setVisible (true);

    // Starting outside the label and moving onto it gives one enter.
    desktop.send ({ 400.0f, 200.0f }, {});
    desktop.send ({ 400.0f, 20.0f }, {});
    EXPECT_EQ (entered, 1);

    // Onto the arrow, which lies inside the label: not a leave.
    desktop.send ({ 530.0f, 20.0f }, {});
    EXPECT_EQ (exited, 0);

    // Off the arrow, the arrow tells its own leave.
    desktop.send ({ 400.0f, 200.0f }, {});
    EXPECT_EQ (exited, 0);
    EXPECT_EQ (arrowExited, 1);

    desktop.send ({ 400.0f, 20.0f }, {});
    desktop.send ({ 400.0f, 200.0f }, {});
    // Going straight from the label to outside counts as its one leave.
    EXPECT_EQ (entered, 2);
    EXPECT_EQ (exited, 1);
}
