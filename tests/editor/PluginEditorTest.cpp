/*
 * Checks the plug-in editor against a live processor held by EditorFixture. It covers the fixed
 * size and layout, tooltips, stacking order, slider setup and value texts, and two-way parameter
 * binding. It also covers the monitor-button state machine, the SHIFT link, the harmonics reset
 * and level ring, the meter, the promo choice, A/B preset slots, state kept across editors, the
 * version check, scaling and colours. Most tests open an editor with openEditor, act on the
 * message thread, then call pumpFor or pumpUntil so asynchronous updates land before asserting.
 * Host changes are simulated by setting a parameter on a separate std::thread and joining it
 * before pumping. processBlock or runBlock stands in for the audio thread, and fakes replace
 * randomness, network replies and URL opening.
 */
#include "EditorTestHelpers.h"

#include "editor/PanelTexts.h"

#include <cmath>
#include <thread>

using EditorTest::EditorFixture;

namespace
{
// One expected layout row: a trace name, the control, its exact bounds in editor coordinates, and
// the prefix its tooltip must start with.
struct Placement
{
    const char* name;
    juce::Component* component;
    juce::Rectangle<int> bounds;
    // Matched with startsWith, so a prefix is enough here; the long texts are compared whole in
    // LongTooltipsAreWordForWord.
    const char* tooltipStart; // empty: no tooltip
};

// Rows anchored to the right or bottom edge are computed from w and h, and the rest are absolute,
// so one table checks both editor sizes. At 863x445 the powerToggle sits at x = 863 - 48 = 815. At
// 1085x668 it sits at x = 1037, while abSwitch stays at (203, 6).
std::vector<Placement> placements (QenCorvantaAudioProcessorEditor& e, int w, int h)
{
    return {
        { "powerToggle", &e.powerToggle, { w - 48, 2, 36, 36 }, "Switches processing on and off." },
        { "supportToggle", &e.supportToggle, { 42, h - 34, 36, 36 }, "Disable tooltips like this one." },
        { "infoToggle", &e.infoToggle, { 14, h - 34, 36, 36 }, "Show plug-in info and settings." },
        { "abSwitch", &e.abSwitch, { 203, 6, 74, 28 }, "Click to toggle between A and B preset slots." },
        { "abCopyButton", &e.abCopyButton, { 277, 6, 39, 28 }, "Click to copy current A/B preset slot to opposite slot." },
        { "presetLabel", &e.presetLabel, { 334, 11, 226, 20 }, "" },
        { "loadButton", &e.loadButton, { 574, 6, 59, 29 }, "Load a preset from disk into current preset slot." },
        { "saveButton", &e.saveButton, { 642, 6, 59, 29 }, "Save current preset slot to disk." },
        { "presetNextButton", &e.presetNextButton, { 522, 11, 21, 18 }, "" },
        { "presetPrevButton", &e.presetPrevButton, { 502, 11, 21, 18 }, "" },
        { "inputSlider", &e.inputSlider, { 125, h - 31, 46, 30 }, "Adjust input level.\n\nHold SHIFT to link Input and Output." },
        { "outputSlider", &e.outputSlider, { w - 67, h - 31, 46, 30 }, "Adjust output level." },
        { "balanceMeter", &e.balanceMeter, { 140, 84, 580, 80 }, "" },
        { "freqSlider", &e.freqSlider, { 236, 281, 83, 83 }, "Sets the frequency for the lowpass filter.\n\nThe filtered signal" },
        { "widthSlider", &e.widthSlider, { 378, 249, 109, 109 }, "Sets the width of the filtered signal.\n\nAt 100% the signal in un-processed." },
        { "gainSlider", &e.gainSlider, { 545, 281, 83, 83 }, "Sets the make-up gain for the filtered frequency range." },
        { "modeSwitch", &e.modeSwitch, { 31, 309, 63, 43 }, "Sets the processing mode. CLASSIC is" },
        { "slopeSwitch", &e.slopeSwitch, { 125, 309, 40, 43 }, "Sets the filter slope used for the low frequency cutoff." },
        { "harmonicsRing", &e.harmonicsRing, { 727, 286, 73, 73 }, "" },
        { "harmonicsSlider", &e.harmonicsSlider, { 722, 281, 83, 83 }, "Sets the amount and intensity of side harmonics generated." },
        { "monStereoOutButton", &e.monStereoOutButton, { 760, 64, 75, 24 }, "Monitor processing output." },
        { "monPreButton", &e.monPreButton, { 760, 98, 38, 24 }, "Monitor pre-processing (bypass)." },
        { "monDeltaButton", &e.monDeltaButton, { 798, 98, 38, 24 }, "Monitor the difference between processed and original signal." },
        { "monMidButton", &e.monMidButton, { 760, 130, 38, 24 }, "Monitor the mid channel." },
        { "monSideButton", &e.monSideButton, { 798, 130, 38, 24 }, "Monitor the side channel." },
        { "monFocusButton", &e.monFocusButton, { 760, 164, 75, 24 }, "Monitor the filtered signal." },
        { "goProSlider", &e.goProSlider, { 17, 98, 100, 58 }, "Check out CORVANTA PRO which offers mastering grade" },
    };
}

// A component that does not implement juce::TooltipClient yields an empty string, so it counts as
// having no tooltip rather than failing the cast.
juce::String tooltipOf (juce::Component* c)
{
    if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
        return client->getTooltip();

    return {};
}
} // namespace

//==============================================================================
TEST_F (EditorFixture, TheHostGetsThisEditorAtItsFixedSize)
{
    // createEditor hands back an owning base-class pointer; the unique_ptr deletes it at the end
    // of the test, and the dynamic_cast checks the concrete editor type.
    std::unique_ptr<juce::AudioProcessorEditor> generic (processor.createEditor());
    auto* own = dynamic_cast<QenCorvantaAudioProcessorEditor*> (generic.get());
    ASSERT_NE (own, nullptr);
    EXPECT_TRUE (processor.hasEditor());

    // 863x445 is the base size that later tests reuse for the aboutBox bounds and the scaling
    // checks.
    EXPECT_EQ (own->getWidth(), 863);
    EXPECT_EQ (own->getHeight(), 445);
    EXPECT_TRUE (own->isOpaque());
    // The host gets no resize handle; the interface-size test below shows that scaling is applied
    // through the editor's transform instead.
    EXPECT_FALSE (own->isResizable());
}

TEST_F (EditorFixture, EveryControlSitsInItsPlaceWithItsTooltip)
{
    auto& e = openEditor();

    // For every row, the control must have these bounds, the editor itself as its direct parent,
    // and the expected tooltip.
    for (const auto& p : placements (e, 863, 445))
    {
        SCOPED_TRACE (p.name);
        EXPECT_EQ (p.component->getBounds(), p.bounds);
        EXPECT_EQ (p.component->getParentComponent(), &e);

        const auto tip = tooltipOf (p.component);

        // An empty prefix must mean an empty tooltip, because every string starts with the empty
        // string and a plain startsWith check would accept anything.
        if (juce::String (p.tooltipStart).isEmpty())
            EXPECT_TRUE (tip.isEmpty()) << tip;
        else
            EXPECT_TRUE (tip.startsWith (p.tooltipStart)) << tip;
    }

    // Five controls keep their distance from the right or bottom edge of a larger window.
    e.setSize (1085, 668);

    // Recomputing the table for 1085x668 moves only the edge-anchored rows. For example,
    // inputSlider goes to y = 668 - 31 = 637, while freqSlider must stay at (236, 281).
    for (const auto& p : placements (e, 1085, 668))
    {
        SCOPED_TRACE (p.name);
        EXPECT_EQ (p.component->getBounds(), p.bounds);
    }
}

TEST_F (EditorFixture, LongTooltipsAreWordForWord)
{
    auto& e = openEditor();

    // Each text is compared whole, character for character and line break for line break, so any
    // change to an editor string must be made here too.
    EXPECT_EQ (e.widthSlider.getTooltip(), "Sets the width of the filtered signal.\n\nAt 100% the signal in un-processed. At 0% the signal will be fully mono.");
    EXPECT_EQ (e.freqSlider.getTooltip(), "Sets the frequency for the lowpass filter.\n\nThe filtered signal can be manipulated using Width and Gain, and is also used as the source for harmonics generation.\n\nTIP: Use the Solo monitoring option to listen to the filtered signal.");
    EXPECT_EQ (e.modeSwitch.getTooltip(), "Sets the processing mode. CLASSIC is the algorithm from the original Corvanta plugin which adds a slight low frequency boost to maintain the energy of panned signals. FLAT offers a more precise algortithm with a flat frequency response.\n\nTIP: For best results in a mastering context it's recommended to use the linear phase mode available in Corvanta Pro.");
    EXPECT_EQ (e.harmonicsSlider.getTooltip(), "Sets the amount and intensity of side harmonics generated.\n\nThe side harmonics are upper harmonics generated from below the cutoff frequency. The side harmonics can be used to add bass related stereo width without actually widening the low-end. It can also be used creatively to add dimension and weight to tracks.\n\nTIP: Corvanta Pro offers additional controls allowing you to shape the tone, width, and dynamics of the added harmonics.");
    EXPECT_EQ (e.goProSlider.getTooltip(), "Check out CORVANTA PRO which offers mastering grade linear phase width manipulation, and unique features for crafting impressive low-end weight, dimension, and punch.");
}

TEST_F (EditorFixture, ChildrenStackInTheirOrderWithTheAboutBoxInFront)
{
    auto& e = openEditor();

    // Back to front: the controls in the order they were added, then the always-on-top ones.
    const std::vector<juce::Component*> expected {
        &e.powerToggle, &e.abSwitch, &e.abCopyButton, &e.presetLabel, &e.loadButton, &e.saveButton,
        &e.presetNextButton, &e.presetPrevButton, &e.inputSlider, &e.outputSlider, &e.balanceMeter,
        &e.freqSlider, &e.widthSlider, &e.gainSlider, &e.modeSwitch, &e.slopeSwitch, &e.harmonicsRing,
        &e.harmonicsSlider, &e.monStereoOutButton, &e.monPreButton, &e.monDeltaButton, &e.monMidButton,
        &e.monSideButton, &e.monFocusButton, &e.goProSlider, &e.supportToggle, &e.infoToggle, &e.aboutBox
    };

    // ASSERT rather than EXPECT: if the count differs, the loop below would index expected out of
    // range.
    ASSERT_EQ (e.getNumChildComponents(), (int) expected.size());

    for (int i = 0; i < e.getNumChildComponents(); ++i)
    {
        SCOPED_TRACE (i);
        // JUCE orders children back to front by index and keeps always-on-top children above the
        // rest, which is why those three end the list.
        EXPECT_EQ (e.getChildComponent (i), expected[(size_t) i]);
        // Exactly supportToggle, infoToggle and aboutBox must report always-on-top; every other
        // child must not.
        const auto onTop = expected[(size_t) i] == &e.supportToggle || expected[(size_t) i] == &e.infoToggle || expected[(size_t) i] == &e.aboutBox;
        EXPECT_EQ (e.getChildComponent (i)->isAlwaysOnTop(), onTop);
    }

    // The about box covers the full 863x445 editor area but starts hidden, so it hides nothing
    // until it is shown.
    EXPECT_FALSE (e.aboutBox.isVisible());
    EXPECT_EQ (e.aboutBox.getBounds(), juce::Rectangle<int> (0, 0, 863, 445));
    // The preset step arrows have bounds but start hidden, matching the empty presetList and
    // presetIndex 0 checked below.
    EXPECT_FALSE (e.presetNextButton.isVisible());
    EXPECT_FALSE (e.presetPrevButton.isVisible());
    // A disabled component gets no mouse events, so the ring under harmonicsSlider's larger bounds
    // cannot take clicks.
    EXPECT_FALSE (e.harmonicsRing.isEnabled());
    // These two sliders have no parent and so are never shown, yet
    // ControlsAndParametersMoveEachOther drives them both ways through their parameters.
    EXPECT_EQ (e.monSourceSlider.getParentComponent(), nullptr);
    EXPECT_EQ (e.monMsSlider.getParentComponent(), nullptr);
    EXPECT_TRUE (e.presetList.isEmpty());
    EXPECT_EQ (e.presetIndex, 0);
    // The component ID is pinned as the string "abToggle", which differs from the member name
    // abSwitch.
    EXPECT_EQ (e.abSwitch.getComponentID(), "abToggle");

    // Buttons, the preset label and the prompt never take the keyboard focus.
    for (auto* c : std::initializer_list<juce::Component*> { &e.powerToggle, &e.supportToggle, &e.infoToggle, &e.abSwitch, &e.abCopyButton, &e.presetLabel, &e.loadButton, &e.saveButton, &e.presetNextButton, &e.presetPrevButton, &e.monStereoOutButton, &e.monPreButton, &e.monDeltaButton, &e.monMidButton, &e.monSideButton, &e.monFocusButton, &e.goProSlider })
        EXPECT_FALSE (c->getWantsKeyboardFocus()) << c->getName();
}

//==============================================================================
TEST_F (EditorFixture, SlidersAreSetUpAsTheyShowAndReset)
{
    auto& e = openEditor();

    struct Row
    {
        const char* name;
        TextEntrySlider* slider;
        // True when the slider uses the custom rotary angle range checked below rather than JUCE's
        // default angles.
        bool rotaryRange;
        // JUCE's drag sensitivity is the pixel distance for the full range, so 50 lets a short
        // drag move the two switches between their choices.
        int sensitivity;
        // One value must match resetValue, valueBeforeReset and altResetValue, which all start out
        // equal.
        double reset;
        const char* suffix;
    };

    const Row rows[] {
        { "input", &e.inputSlider, false, 450, 0.0, " dB" },
        { "output", &e.outputSlider, false, 450, 0.0, " dB" },
        { "freq", &e.freqSlider, true, 450, 100.0, " Hz" },
        { "width", &e.widthSlider, true, 450, 100.0, "" },
        { "gain", &e.gainSlider, true, 450, 0.0, " dB" },
        { "mode", &e.modeSwitch, false, 50, 0.0, "" },
        { "slope", &e.slopeSwitch, false, 50, 0.0, "" },
        { "harmonics", &e.harmonicsSlider, true, 450, 0.0, "" },
    };

    // A default-constructed Slider supplies JUCE's stock rotary parameters for the rows without a
    // custom range.
    const juce::Slider defaults;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_EQ (row.slider->getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (row.slider->getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (row.slider->getMouseDragSensitivity(), row.sensitivity);
        // JUCE's own double-click return is off, and textEntryOnDoubleClick is expected on
        // instead.
        EXPECT_FALSE (row.slider->isDoubleClickReturnEnabled());
        EXPECT_TRUE (row.slider->textEntryOnDoubleClick);
        EXPECT_EQ (row.slider->resetValue, row.reset);
        EXPECT_EQ (row.slider->valueBeforeReset, row.reset);
        EXPECT_EQ (row.slider->altResetValue, row.reset);
        EXPECT_EQ (row.slider->getTextValueSuffix(), row.suffix);

        const auto rotary = row.slider->getRotaryParameters();
        // The custom range spans 2.3562 rad on each side, shifted by 2π so that both angles are
        // non-negative as Slider requires: start about 3.927, end about 8.639. stopAtEnd keeps the
        // knob from wrapping past its ends.
        const auto expected = row.rotaryRange ? juce::Slider::RotaryParameters { -2.3562f + juce::MathConstants<float>::twoPi, 2.3562f + juce::MathConstants<float>::twoPi, true } : defaults.getRotaryParameters();
        // Exact float comparison, so the editor must build the angles from the same float
        // expression.
        EXPECT_EQ (rotary.startAngleRadians, expected.startAngleRadians);
        EXPECT_EQ (rotary.endAngleRadians, expected.endAngleRadians);
        EXPECT_EQ (rotary.stopAtEnd, expected.stopAtEnd);
    }

    // The text box width is stored even though the position is NoTextBox, and both switches are
    // expected to carry 70.
    EXPECT_EQ (e.modeSwitch.getTextBoxWidth(), 70);
    EXPECT_EQ (e.slopeSwitch.getTextBoxWidth(), 70);
    // A switch's value indexes its choices: mode value 1.0 reads "Flat" in the text test below.
    EXPECT_EQ (e.modeSwitch.choices, juce::StringArray ({ "Classic", "Flat" }));
    EXPECT_EQ (e.slopeSwitch.choices, juce::StringArray ({ "6 dB/Oct", "12 dB/Oct" }));

    // The ring spans -70 to 0 and starts at its floor of -70, which is the value shown for silence
    // in TheRingShowsTheHarmonicsLevelInDecibels.
    EXPECT_EQ (e.harmonicsRing.getMinimum(), -70.0);
    EXPECT_EQ (e.harmonicsRing.getMaximum(), 0.0);
    EXPECT_EQ (e.harmonicsRing.getValue(), -70.0);

    // The prompt opens no typed-value box, and its reset members hold a defined value.
    EXPECT_FALSE (e.goProSlider.textEntryOnDoubleClick);
    // The prompt's reset value equals whatever value it opened with. The ring's reset value is 0,
    // the top of its range, not its starting -70.
    EXPECT_EQ (e.goProSlider.resetValue, e.goProSlider.getValue());
    EXPECT_EQ (e.harmonicsRing.resetValue, 0.0);
}

TEST_F (EditorFixture, KnobsShowTheirValuesAsTexts)
{
    auto& e = openEditor();

    struct Row
    {
        juce::Slider* slider;
        double value;
        const char* text;
    };

    // Frequency rounds to whole hertz (299.5 and 300.49 both give "300 Hz"). Width, gain and the
    // levels show one decimal (37.26 gives "37.3 %"). Harmonics at 0.001 read "Off", while 0.1
    // already shows "0.1 %".
    const Row rows[] {
        { &e.freqSlider, 299.5, "300 Hz" },
        { &e.freqSlider, 10.0, "10 Hz" },
        { &e.freqSlider, 2500.0, "2500 Hz" },
        { &e.freqSlider, 300.49, "300 Hz" },
        { &e.widthSlider, 0.0, "0.0 %" },
        { &e.widthSlider, 100.0, "100.0 %" },
        { &e.widthSlider, 37.26, "37.3 %" },
        { &e.harmonicsSlider, 0.0, "Off" },
        { &e.harmonicsSlider, 0.001, "Off" },
        { &e.harmonicsSlider, 0.1, "0.1 %" },
        { &e.harmonicsSlider, 50.0, "50.0 %" },
        { &e.gainSlider, 0.0, "0.0 dB" },
        { &e.gainSlider, -3.5, "-3.5 dB" },
        { &e.inputSlider, 12.0, "12.0 dB" },
        { &e.outputSlider, -20.0, "-20.0 dB" },
        { &e.modeSwitch, 1.0, "Flat" },
        { &e.slopeSwitch, 0.0, "6 dB/Oct" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (row.slider->getTextFromValue (row.value), row.text) << row.value;
}

TEST_F (EditorFixture, ControlsAndParametersMoveEachOther)
{
    auto& e = openEditor();

    struct Row
    {
        const char* id;
        juce::Slider* slider;
        double controlValue; // set on the control, read back from the parameter
        float parameterValue; // set on the parameter from another thread, read from the control
    };

    const Row rows[] {
        { ParameterIDs::input, &e.inputSlider, 6.5, -7.0f },
        { ParameterIDs::output, &e.outputSlider, -3.0, 11.0f },
        { ParameterIDs::freq, &e.freqSlider, 120.0, 900.0f },
        { ParameterIDs::width, &e.widthSlider, 25.0, 60.0f },
        { ParameterIDs::gain, &e.gainSlider, 4.5, -2.0f },
        { ParameterIDs::mode, &e.modeSwitch, 1.0, 0.0f },
        { ParameterIDs::slope, &e.slopeSwitch, 1.0, 0.0f },
        { ParameterIDs::harmDrive, &e.harmonicsSlider, 40.0, 12.5f },
        { ParameterIDs::monSource, &e.monSourceSlider, 2.0, 1.0f },
        { ParameterIDs::monMs, &e.monMsSlider, 1.0, 2.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        // A synchronous notification lets the attachment write the parameter before setValue
        // returns, so the parameter can be read at once.
        row.slider->setValue (row.controlValue, juce::sendNotificationSync);
        // Read back in plain units with a 1e-4 tolerance, allowing for the float round trip
        // through the normalised range.
        EXPECT_NEAR (ProcessorTestHelpers::getParameter (processor, row.id), row.controlValue, 1e-4);

        // A change from a non-message thread must reach the control asynchronously through the
        // attachment. Joining first and then pumping until the values match tests exactly that
        // path.
        std::thread host ([&]
            { ProcessorTestHelpers::setParameter (processor, row.id, row.parameterValue); });
        host.join();
        // pumpUntil reports whether the condition came true, so a row whose control never follows
        // fails here.
        EXPECT_TRUE (EditorTest::pumpUntil ([&]
            { return std::abs (row.slider->getValue() - row.parameterValue) < 1e-4; }));
    }

    // The buttons with attachments.
    e.powerToggle.setToggleState (true, juce::sendNotificationSync);
    // Switching the power toggle on writes the bypass parameter as 1.0 through its attachment.
    EXPECT_EQ (ProcessorTestHelpers::getParameter (processor, ParameterIDs::bypass), 1.0f);

    // The same host-thread path must light monFocusButton once monFocus is set to 1.0.
    std::thread host ([&]
        { ProcessorTestHelpers::setParameter (processor, ParameterIDs::monFocus, 1.0f); });
    host.join();
    EXPECT_TRUE (EditorTest::pumpUntil ([&]
        { return e.monFocusButton.getToggleState(); }));
}

//==============================================================================
TEST_F (EditorFixture, MonitorButtonsFollowTheirStateMachine)
{
    auto& e = openEditor();

    // Expected toggle states of five monitor buttons; monFocusButton is checked on its own below.
    struct Lit
    {
        bool stereoOut, pre, delta, mid, side;
    };

    const auto expectLit = [&] (Lit lit, const char* when)
    {
        SCOPED_TRACE (when);
        EXPECT_EQ (e.monStereoOutButton.getToggleState(), lit.stereoOut);
        // Stereo Out must be disabled exactly when it is lit, so it can only be clicked to leave
        // another monitor mode.
        EXPECT_EQ (e.monStereoOutButton.isEnabled(), ! lit.stereoOut);
        EXPECT_EQ (e.monPreButton.getToggleState(), lit.pre);
        EXPECT_EQ (e.monDeltaButton.getToggleState(), lit.delta);
        EXPECT_EQ (e.monMidButton.getToggleState(), lit.mid);
        EXPECT_EQ (e.monSideButton.getToggleState(), lit.side);
    };

    const auto click = [&] (juce::Button& b)
    {
        b.triggerClick();
        // Each click is followed by a pump, so queued parameter and button updates land before the
        // next check.
        EditorTest::pumpFor (20);
    };

    // These read normalised values. monSource has three choices, so Pre, as choice 1 of 0 to 2,
    // reads 0.5 and Delta reads 1.0.
    const auto source = [&]
    { return parameter (ParameterIDs::monSource).getValue(); };
    const auto ms = [&]
    { return parameter (ParameterIDs::monMs).getValue(); };
    const auto focus = [&]
    { return parameter (ParameterIDs::monFocus).getValue(); };

    expectLit ({ true, false, false, false, false }, "at the start");

    click (e.monPreButton);
    EXPECT_EQ (source(), 0.5f);
    expectLit ({ false, true, false, false, false }, "Pre");

    // Pre and Delta share one parameter, so Delta replaces Pre instead of adding to it.
    click (e.monDeltaButton);
    EXPECT_EQ (source(), 1.0f);
    expectLit ({ false, false, true, false, false }, "Delta while Pre is lit");

    // Clicking a lit Delta turns it off, returning source to 0 and relighting Stereo Out.
    click (e.monDeltaButton);
    EXPECT_EQ (source(), 0.0f);
    expectLit ({ true, false, false, false, false }, "Delta again");

    // Mid and Side also share one parameter: after both clicks only Side is lit and ms reads 1.0.
    click (e.monMidButton);
    click (e.monSideButton);
    EXPECT_EQ (ms(), 1.0f);
    expectLit ({ false, false, false, false, true }, "Side after Mid");

    // Clicking the lit Side clears ms back to 0.
    click (e.monSideButton);
    EXPECT_EQ (ms(), 0.0f);

    // Solo alone unlights Stereo Out; Stereo Out then returns all three to their first choice.
    click (e.monFocusButton);
    // Focus is a separate parameter, and monFocusButton is not in Lit, so the row shows all five
    // of those buttons dark.
    EXPECT_EQ (focus(), 1.0f);
    expectLit ({ false, false, false, false, false }, "Solo");

    click (e.monPreButton);
    // Stereo Out clears source, ms and focus together, even with Pre and Solo both lit before the
    // click.
    click (e.monStereoOutButton);
    EXPECT_EQ (source(), 0.0f);
    EXPECT_EQ (ms(), 0.0f);
    EXPECT_EQ (focus(), 0.0f);
    EXPECT_FALSE (e.monFocusButton.getToggleState());
    expectLit ({ true, false, false, false, false }, "Stereo Out");

    // A lit Stereo Out cannot be clicked.
    click (e.monStereoOutButton);
    // The disabled, lit Stereo Out leaves every state as it was after the click.
    expectLit ({ true, false, false, false, false }, "Stereo Out clicked while lit");

    // A monitor click marks the preset as modified, like any parameter change.
    processor.timerCallback();
    // The "*" prefix on slot 0's name is the modified mark, as the A/B tests below also show with
    // "*Default".
    click (e.monMidButton);
    EXPECT_TRUE (processor.presetSlots.getName (0).startsWith ("*"));
}

TEST_F (EditorFixture, MonitorButtonsFollowTheHost)
{
    auto& e = openEditor();

    // A plain monSource value of 2.0 selects Delta, so Delta lights up and Stereo Out becomes
    // unlit and clickable again.
    std::thread host ([&]
        { ProcessorTestHelpers::setParameter (processor, ParameterIDs::monSource, 2.0f); });
    host.join();
    EXPECT_TRUE (EditorTest::pumpUntil ([&]
        { return e.monDeltaButton.getToggleState(); }));
    EXPECT_FALSE (e.monStereoOutButton.getToggleState());
    EXPECT_TRUE (e.monStereoOutButton.isEnabled());

    // Returning monSource to 0 relights Stereo Out and disables it again.
    std::thread back ([&]
        { ProcessorTestHelpers::setParameter (processor, ParameterIDs::monSource, 0.0f); });
    back.join();
    EXPECT_TRUE (EditorTest::pumpUntil ([&]
        { return e.monStereoOutButton.getToggleState(); }));
    EXPECT_FALSE (e.monStereoOutButton.isEnabled());
}

TEST_F (EditorFixture, ShiftLinksTheOutputOppositeToTheInput)
{
    auto& e = openEditor();

    // What the input slider writes while SHIFT is held.
    e.inputOutputLinkActive = true;
    // Setting the flag directly stands in for holding SHIFT, so no key event is needed.
    e.inputSlider.setValue (3.0, juce::sendNotificationSync);
    EditorTest::pumpFor (10);
    // The output moves by the negative of the input's change: input 0 to 3 takes output 0 to -3,
    // and the output parameter follows.
    EXPECT_NEAR (e.outputSlider.getValue(), -3.0, 1e-9);
    EXPECT_NEAR (ProcessorTestHelpers::getParameter (processor, ParameterIDs::output), -3.0f, 1e-5);

    // At its end the output stays there, and comes back step by step.
    e.outputSlider.setValue (-20.0, juce::sendNotificationSync);
    // The input rises by 1 from 3 to 4, but the output is held at -20. The next step, 4 to 3.5,
    // moves it to -19.5, so each change applies from the held value rather than from a kept
    // offset.
    e.inputSlider.setValue (4.0, juce::sendNotificationSync);
    EditorTest::pumpFor (10);
    EXPECT_EQ (e.outputSlider.getValue(), -20.0);
    e.inputSlider.setValue (3.5, juce::sendNotificationSync);
    EditorTest::pumpFor (10);
    EXPECT_NEAR (e.outputSlider.getValue(), -19.5, 1e-9);

    // Without the link the output stays.
    e.inputOutputLinkActive = false;
    // With the link off, the input drop from 3.5 to 0 leaves the output at -19.5.
    e.inputSlider.setValue (0.0, juce::sendNotificationSync);
    EditorTest::pumpFor (10);
    EXPECT_NEAR (e.outputSlider.getValue(), -19.5, 1e-9);
}

//==============================================================================
TEST_F (EditorFixture, TurningHarmonicsOffResetsTheGeneratorAndEmptiesTheRing)
{
    auto& e = openEditor();

    // Dropping from 1.0 to 0.1 stays above the off point, so no reset is queued; 0.1 reads "0.1 %"
    // in the text test.
    e.harmonicsSlider.setValue (1.0, juce::sendNotificationSync);
    e.harmonicsSlider.setValue (0.1, juce::sendNotificationSync);
    EXPECT_FALSE (processor.isHarmonicsResetPending()) << "0.1 % is not off";

    // Drive the generator so that it has something to reset.
    ProcessorTestHelpers::setParameter (processor, ParameterIDs::harmDrive, 50.0f);
    // Twenty 512-sample stereo blocks of a 0.5-amplitude sine with the right channel inverted,
    // making a pure side signal. The phase index block * 512 + i keeps the sine continuous across
    // blocks.
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (int block = 0; block < 20; ++block)
    {
        for (int i = 0; i < 512; ++i)
        {
            buffer.setSample (0, i, 0.5f * std::sin (0.01f * (float) (block * 512 + i)));
            buffer.setSample (1, i, -buffer.getSample (0, i));
        }

        processor.processBlock (buffer, midi);
    }

    // ASSERT stops the test here if the generator produced no level, since the reset checks below
    // would then prove nothing.
    ASSERT_GT (processor.harmonics.harmonicsLevel.load(), 0.0f);
    EditorTest::pumpFor (40);
    // Pumping lets the editor's updates carry the nonzero level into the ring before turning the
    // slider off.
    ASSERT_GT (e.harmonicsRing.getValue(), -70.0) << "the ring shows the level";

    e.harmonicsSlider.setValue (0.0, juce::sendNotificationSync);
    // Setting the slider to 0 only queues the reset; the generator itself is not touched from the
    // message thread.
    EXPECT_TRUE (processor.isHarmonicsResetPending());
    // The return value is unused here; the EXPECT_EQ that follows reports whether the ring reached
    // -70.
    EditorTest::pumpUntil ([&]
        { return e.harmonicsRing.getValue() == -70.0; });
    EXPECT_EQ (e.harmonicsRing.getValue(), -70.0);

    // The audio thread carries out the reset at its next block.
    buffer.clear();
    // After one silent block the reset has run: the level is 0, the wet gain is already at 0
    // rather than ramping, and the dry gain's target is 1.
    processor.processBlock (buffer, midi);
    EXPECT_FALSE (processor.isHarmonicsResetPending());
    EXPECT_EQ (processor.harmonics.harmonicsLevel.load(), 0.0f);
    EXPECT_EQ (processor.harmonics.harmonicsMixer.wetGain.getCurrentValue(), 0.0f);
    EXPECT_EQ (processor.harmonics.harmonicsMixer.dryGain.getTargetValue(), 1.0f);
}

TEST_F (EditorFixture, TheRingShowsTheHarmonicsLevelInDecibels)
{
    auto& e = openEditor();

    struct Row
    {
        float level;
        double shown;
    };

    // The ring shows 20·log10(level), held between -70 and 0. So 0.5 shows about -6.02; 0 and 1e-5
    // (which would be -100) show -70; and 2.0 (about +6.02) shows 0. 0.1f is widened to double so
    // the expected value matches the float level exactly within 1e-9.
    const Row rows[] { { 0.5f, 20.0 * std::log10 (0.5) }, { 0.0f, -70.0 }, { 1.0e-5f, -70.0 }, { 2.0f, 0.0 }, { 0.1f, 20.0 * std::log10 ((double) 0.1f) } };

    for (const auto& row : rows)
    {
        // The level is written straight into the processor, and the editor picks it up on its own
        // updates, hence pumpUntil.
        processor.harmonics.harmonicsLevel = row.level;
        EXPECT_TRUE (EditorTest::pumpUntil ([&]
            { return std::abs (e.harmonicsRing.getValue() - row.shown) < 1e-9; }))
            << row.level << " shows " << e.harmonicsRing.getValue();
    }
}

TEST_F (EditorFixture, TheMeterReadsTheProcessorWithItsSmoothing)
{
    auto& e = openEditor();
    auto& meter = e.balanceMeter.meter;

    // Compared exactly: the first two coefficients sum to 1, and the third is the negation of the
    // first.
    EXPECT_EQ (meter.smoothingCoefficients[0], 0.9196374107777484);
    EXPECT_EQ (meter.smoothingCoefficients[1], 0.08036258922225159);
    EXPECT_EQ (meter.smoothingCoefficients[2], -0.9196374107777484);
    // The meter holds a pointer into the processor's meterFeed, not a copy of the value.
    EXPECT_EQ (meter.valueSource, &processor.meterFeed.correlationBalanceValue);
    // Both history buffers start filled with the same values as smoothedPosition and the zero
    // reading, so smoothing begins from rest.
    EXPECT_EQ (meter.smoothedPosition, 290.0);

    for (auto x : meter.positionHistory)
        EXPECT_EQ (x, 290.0f);

    for (auto v : meter.valueHistory)
        EXPECT_EQ (v, 0.0f);
}

//==============================================================================
TEST (PromoChoice, PicksThePictureFromTheSettingsAndChance)
{
    struct Row
    {
        float harmonics, mode, width;
        // Returned by every draw of the fake random source; draws counts how many times the
        // chooser asked for one.
        float random;
        int expected;
        int draws;
    };

    // Harmonics above 10 decide first (1 at 0.5, 3 at 0.2), then mode 1 (2 at 0.5, 3 at 0.38),
    // then width below 100 (3 at 0.5, 0 at 0.1). Width 99 with a random draw would be a third
    // branch, yet it takes no draw, as the defaults do.
    const Row rows[] {
        { 50.0f, 0.0f, 100.0f, 0.5f, 1, 1 },
        { 50.0f, 0.0f, 100.0f, 0.2f, 3, 1 },
        { 50.0f, 1.0f, 100.0f, 0.5f, 1, 1 }, // the harmonics test comes first
        { 10.0f, 1.0f, 100.0f, 0.5f, 2, 1 }, // exactly 10 is not above 10
        { 10.0f, 1.0f, 100.0f, 0.38f, 3, 1 },
        { 0.0f, 0.0f, 50.0f, 0.5f, 3, 1 },
        { 0.0f, 0.0f, 50.0f, 0.1f, 0, 1 },
        { 0.0f, 0.0f, 99.0f, 0.9f, 0, 0 }, // width 99 takes no chance
        { 0.0f, 0.0f, 100.0f, 0.9f, 0, 0 }, // the defaults
    };

    for (const auto& row : rows)
    {
        int draws = 0;
        // The random source is passed in as a callable, so the test fixes its number and counts
        // its calls.
        const auto chosen = PanelTexts::choosePromo (row.harmonics, row.mode, row.width, [&]
            {
                ++draws;
                return row.random; });
        EXPECT_EQ (chosen, row.expected) << row.harmonics << " " << row.mode << " " << row.width << " " << row.random;
        // Checking draws proves that the rows with 0 take no random number at all, not merely that
        // they return 0.
        EXPECT_EQ (draws, row.draws);
    }
}

TEST_F (EditorFixture, ThePromptShowsItsChoiceAndOpensTheProductPageOncePerPress)
{
    // Harmonics is set to 50 and one fake random number is queued before the editor opens, because
    // the promo is chosen while the editor is built.
    ProcessorTestHelpers::setParameter (processor, ParameterIDs::harmDrive, 50.0f);
    fakes.randomNumbers = { 0.9f };
    auto& e = openEditor();

    // The prompt's value carries the chosen picture index, 1 here, and construction takes exactly
    // one draw.
    EXPECT_EQ (e.goProSlider.getValue(), 1.0);
    EXPECT_EQ (fakes.randomDraws, 1);

    ASSERT_NE (e.goProSlider.onDragStart, nullptr);
    // Calling the drag-start callback once stands in for one press and must open exactly one URL
    // through the fakes.
    e.goProSlider.onDragStart();
    ASSERT_EQ (fakes.openedUrls.size(), 1u);
    EXPECT_EQ (fakes.openedUrls[0].toString (false), "https://velkaro.audio/corvanta-pro.html");
}

//==============================================================================
TEST_F (EditorFixture, ABSwitchAndCopyKeepEachSlotsSettingsUnderItsName)
{
    auto& e = openEditor();
    // Renders the editor at scale 1; the label and A/B state checked below are refreshed during
    // painting.
    const auto paint = [&]
    { ControlTest::render (e, 1.0f); };

    // Slot A, with abSwitch off, starts under the name "Default".
    EXPECT_EQ (e.presetLabel.getText(), "Default");
    EXPECT_FALSE (e.abSwitch.getToggleState());

    // Into the empty slot B: the label empties at once, the settings stay, A keeps them.
    ProcessorTestHelpers::setParameter (processor, ParameterIDs::width, 40.0f);
    processor.timerCallback();
    e.abSwitch.triggerClick();
    EditorTest::pumpFor (10);
    // The empty slot B shows an empty name at once, the live settings stay, and slot A's tree is
    // stored as valid.
    EXPECT_EQ (e.presetLabel.getText(), "");
    EXPECT_TRUE (e.abSwitch.getToggleState());
    // runBlock lets the audio side serve the switch, after which width still reads 40.
    ProcessorTestHelpers::runBlock (processor);
    EXPECT_EQ (ProcessorTestHelpers::getParameter (processor, ParameterIDs::width), 40.0f);
    ASSERT_TRUE (processor.presetSlots.getTree (0).isValid());

    // Change B, then back to A: A's settings and name come back.
    ProcessorTestHelpers::setParameter (processor, ParameterIDs::width, 70.0f);
    e.abSwitch.triggerClick();
    EditorTest::pumpFor (10);
    ProcessorTestHelpers::runBlock (processor);
    EditorTest::pumpFor (10);
    // Back on A, width returns to A's stored 40 and the label reads "*Default", since A was
    // changed before the first switch.
    EXPECT_EQ (ProcessorTestHelpers::getParameter (processor, ParameterIDs::width), 40.0f);
    paint();
    EXPECT_EQ (e.presetLabel.getText(), "*Default");
    EXPECT_FALSE (e.abSwitch.getToggleState());
    EXPECT_EQ (e.widthSlider.getValue(), 40.0);

    // Copy A (marked) to B: B's stored settings and name follow A; the live state stays.
    e.abCopyButton.triggerClick();
    EditorTest::pumpFor (10);
    EXPECT_EQ (processor.presetSlots.getName (1), "*Default");
    // Stored values are text in the slot's tree, so width 40 is kept as "40.0".
    EXPECT_EQ (processor.presetSlots.getTree (1).getChildWithProperty ("id", ParameterIDs::width).getProperty ("value").toString(), "40.0");
    // The copy leaves slot A active; only slot B's stored settings and name change.
    EXPECT_EQ (processor.activePresetSlot.load(), 0);

    // A name changed behind the editor's back shows at the next paint, the mark included.
    processor.presetSlots.setName (0, "Bass Tight");
    // markModified adds the "*" prefix, which the next paint shows.
    processor.presetSlots.markModified (0);
    paint();
    EXPECT_EQ (e.presetLabel.getText(), "*Bass Tight");

    // The host's state making B active lights B at the next paint.
    processor.activePresetSlot = 1;
    paint();
    EXPECT_TRUE (e.abSwitch.getToggleState());
    EXPECT_EQ (e.presetLabel.getText(), "*Default");
    processor.activePresetSlot = 0;
}

TEST_F (EditorFixture, ACopyWhileASwitchWaitsCopiesTheSettingsOfTheShownSlot)
{
    auto& e = openEditor();

    // Fill B with its own settings and name.
    ProcessorTestHelpers::setParameter (processor, ParameterIDs::width, 10.0f);
    processor.timerCallback();
    e.abSwitch.triggerClick();
    EditorTest::pumpFor (10);
    ProcessorTestHelpers::runBlock (processor);
    ProcessorTestHelpers::setParameter (processor, ParameterIDs::width, 90.0f);
    e.presetLabel.setText ("Wide", juce::sendNotification);
    e.abSwitch.triggerClick();
    EditorTest::pumpFor (10);
    ProcessorTestHelpers::runBlock (processor);
    ASSERT_EQ (ProcessorTestHelpers::getParameter (processor, ParameterIDs::width), 10.0f);

    // Switch to B and copy before the audio thread has served the switch (no block runs):
    // A must receive B's settings under B's name, and B stays B.
    e.abSwitch.triggerClick();
    EditorTest::pumpFor (10);
    // The label shows B's name before any block has run.
    EXPECT_EQ (e.presetLabel.getText(), "Wide");
    e.abCopyButton.triggerClick();
    EditorTest::pumpFor (10);

    // Width already reads 90 before any block runs.
    EXPECT_EQ (ProcessorTestHelpers::getParameter (processor, ParameterIDs::width), 90.0f);
    // The copy goes to slot 0, opposite the shown B, taking B's settings and name even though no
    // block has served the switch.
    EXPECT_EQ (processor.presetSlots.getName (0), "Wide");
    EXPECT_EQ (processor.presetSlots.getTree (0).getChildWithProperty ("id", ParameterIDs::width).getProperty ("value").toString(), "90.0");
    // After the block, B is still the live slot with width 90, and its name is still "Wide".
    ProcessorTestHelpers::runBlock (processor);
    EXPECT_EQ (ProcessorTestHelpers::getParameter (processor, ParameterIDs::width), 90.0f);
    EXPECT_EQ (processor.presetSlots.getName (1), "Wide");
}

//==============================================================================
TEST_F (EditorFixture, ANewEditorTakesOverWhatTheProcessorKept)
{
    {
        // The first editor lives in its own scope, so it is destroyed before the second opens;
        // tooltips start off.
        auto first = makeEditor();
        EXPECT_FALSE (first->supportToggle.getToggleState());
        EXPECT_FALSE (first->tooltipWindow.tipsEnabled);

        // Toggling the support button stores tooltipsEnabled on the processor, which outlives the
        // editor.
        first->supportToggle.triggerClick();
        EditorTest::pumpFor (10);
        EXPECT_TRUE (processor.tooltipsEnabled);
        EXPECT_TRUE (first->tooltipWindow.tipsEnabled);
    }

    // These changes are made while no editor is open, so the second editor can only learn them
    // from the processor.
    processor.presetSlots.setName (1, "Sub Focus");
    processor.presetSlots.markModified (1);
    processor.activePresetSlot = 1;
    processor.settings.updateAvailable = true;
    ProcessorTestHelpers::setParameter (processor, ParameterIDs::monMs, 1.0f);

    // The new editor lights tooltips, the info toggle from updateAvailable, and Mid from a plain
    // monMs of 1.0, and shows slot B's marked name.
    auto& second = openEditor();
    EXPECT_TRUE (second.supportToggle.getToggleState());
    EXPECT_TRUE (second.tooltipWindow.tipsEnabled);
    EXPECT_EQ (second.presetLabel.getText(), "*Sub Focus");
    EXPECT_EQ (processor.presetSlots.getName (1), "*Sub Focus") << "the refresh neither adds nor removes the mark";
    EXPECT_TRUE (second.infoToggle.getToggleState());
    EXPECT_TRUE (second.monMidButton.getToggleState());
    EXPECT_FALSE (second.monStereoOutButton.getToggleState());

    // A click on the info button never lights or unlights it by itself.
    processor.activePresetSlot = 0;
}

TEST_F (EditorFixture, TheVersionCheckRunsOncePerProcessorOffTheMessageThread)
{
    // The fake reply is newer than lastSeenUpdate, which should end with updateAvailable set.
    fakes.reply = "1.0.4";
    processor.settings.lastSeenUpdate = "1.0.3";

    auto& first = openEditor();
    // updateCheckDone is already set when openEditor returns, but the result arrives later on the
    // message thread, hence pumpUntil.
    EXPECT_TRUE (processor.settings.updateCheckDone);
    EXPECT_TRUE (EditorTest::pumpUntil ([&]
        { return first.infoToggle.getToggleState(); }));
    EXPECT_EQ (processor.settings.latestVersion, "1.0.4");
    EXPECT_TRUE (processor.settings.updateAvailable);

    // Destroying the first editor does not start another fetch: the count stays at 1 because the
    // done flag lives on the processor.
    editor.reset();
    auto& second = openEditor();
    EditorTest::pumpFor (20);
    EXPECT_EQ (fakes.fetches.load(), 1);
    // The second editor lights the info toggle from the stored updateAvailable.
    EXPECT_TRUE (second.infoToggle.getToggleState());
}

TEST_F (EditorFixture, AReplyForAClosedEditorIsDropped)
{
    fakes.reply = "1.0.4";
    processor.settings.lastSeenUpdate = "1.0.3";

    // The editor is destroyed before any pumping, so the reply arrives with no editor open.
    editor = makeEditor();
    editor.reset();
    EditorTest::pumpFor (50);

    // Only the done flag is set; the reply changes neither updateAvailable nor latestVersion.
    EXPECT_TRUE (processor.settings.updateCheckDone);
    EXPECT_FALSE (processor.settings.updateAvailable);
    EXPECT_TRUE (processor.settings.latestVersion.isEmpty());
}

//==============================================================================
TEST_F (EditorFixture, TheInterfaceSizeScalesTheEditorAndMultipliesWithTheHostsScale)
{
    struct Row
    {
        int uiScale;
        float hostScale;
        float expected;
    };

    // The scale is uiScale percent times the host scale, so 150 at host scale 2 gives 3.0. A
    // uiScale of 0, -50 or 100000 is treated as 100 (hence -50 at host scale 2 gives 2.0). A NaN
    // host scale is treated as 1.
    const Row rows[] {
        { 100, 1.0f, 1.0f },
        { 150, 1.0f, 1.5f },
        { 75, 1.0f, 0.75f },
        { 90, 1.0f, 0.9f },
        { 150, 2.0f, 3.0f },
        { 0, 1.0f, 1.0f },
        { -50, 2.0f, 2.0f },
        { 100000, 1.0f, 1.0f },
        { 100, std::numeric_limits<float>::quiet_NaN(), 1.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.uiScale);
        processor.settings.uiScale = row.uiScale;
        auto& e = openEditor();
        // setScaleFactor is what a host calls to pass its display scale to the editor.
        e.setScaleFactor (row.hostScale);

        // Every wrapper sizes the host window from the editor's transform.
        const auto onScreen = e.localAreaToGlobal (e.getLocalBounds());
        // The editor's own size stays 863x445; the scale lives in the transform, whose mat00 is
        // the x scale.
        EXPECT_EQ (e.getWidth(), 863);
        EXPECT_EQ (e.getHeight(), 445);
        EXPECT_NEAR (e.getTransform().mat00, row.expected, 1e-6);
        // Screen width must be within 1 px of the scaled width: at 1.5 that is 863 × 1.5 = 1294.5.
        EXPECT_NEAR ((float) onScreen.getWidth(), 863.0f * row.expected, 1.0f);
        // Scaling must not touch the process-wide factor, which other windows in the host share.
        EXPECT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f) << "the process-wide factor stays";
    }

    processor.settings.uiScale = 100;
}

TEST_F (EditorFixture, LooksAndFeelsCarryTheirColours)
{
    auto& e = openEditor();
    const juce::LookAndFeel_V4 plain;

    for (auto id : { juce::BubbleComponent::backgroundColourId, juce::BubbleComponent::outlineColourId })
    {
        // Bubble background and outline are black on these components' looks and feels, including
        // the tooltip window.
        for (auto* c : std::initializer_list<juce::Component*> { &e.inputSlider, &e.harmonicsRing, &e.widthSlider, &e.freqSlider, &e.tooltipWindow })
            EXPECT_EQ (c->getLookAndFeel().findColour (id), juce::Colours::black);

        // The mode switch keeps LookAndFeel_V4's stock bubble colours rather than the black ones.
        EXPECT_EQ (e.modeSwitch.getLookAndFeel().findColour (id), plain.findColour (id));
    }

    editor.reset();
    auto& defaults = juce::LookAndFeel::getDefaultLookAndFeel();
    // Checked after the editor is gone, so these black colours on the default look and feel must
    // remain after the editor is destroyed.
    EXPECT_EQ (defaults.findColour (juce::AlertWindow::backgroundColourId), juce::Colours::black);
    EXPECT_EQ (defaults.findColour (juce::TextButton::buttonColourId), juce::Colours::black);
    EXPECT_EQ (defaults.findColour (juce::Label::textColourId), juce::Colours::black);
}
