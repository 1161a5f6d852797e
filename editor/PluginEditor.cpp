/*
 * Builds the plug-in's main panel, wiring each control to the parameter tree through attachments,
 * laying the controls out at fixed pixel positions and routing clicks to the processor, the preset
 * files and the about box. A 25 ms timer feeds the harmonics level ring. The monitoring buttons
 * are not attached to parameters; they write the monitoring parameters, and
 * handleMonitorButtonStates redraws them from those values. Preset dialogs, the preset menu and
 * the version check answer through callbacks holding a SafePointer, so an answer that arrives
 * after the editor is gone is dropped. presetList keeps a placeholder at entry 0, so menu ids and
 * presetIndex index it directly.
 */
#include "PluginEditor.h"

#include "editor/PanelTexts.h"
#include "editor/PresetFile.h"
#include "editor/PresetFolderScan.h"
#include "editor/VersionCheck.h"

#include "BinaryData.h"
#include "controls/ImageDrawing.h"
#include "controls/LookAndFeelPopupMenuPresets.h"

#include <cmath>

namespace
{
// 135 degrees either side of the top. JUCE wants non-negative angles, so a full turn is added:
// the knobs point the same way.
constexpr float rotaryStart = -2.3562f + juce::MathConstants<float>::twoPi;
constexpr float rotaryEnd = 2.3562f + juce::MathConstants<float>::twoPi;
// How long a knob's value bubble stays up, in milliseconds, passed to setPopupDisplayEnabled.
constexpr int bubbleTimeoutMs = 2000;

namespace Tips
{
    // Tooltip texts, each handed once to setTooltip in setUpControls.
    const char* const power = "Switches processing on and off.";
    const char* const support = "Disable tooltips like this one.";
    const char* const info = "Show plug-in info and settings.";
    const char* const abSwitch = "Click to toggle between A and B preset slots.";
    const char* const abCopy = "Click to copy current A/B preset slot to opposite slot.";
    const char* const load = "Load a preset from disk into current preset slot.";
    const char* const save = "Save current preset slot to disk.";
    const char* const input = "Adjust input level.\n\nHold SHIFT to link Input and Output.";
    const char* const output = "Adjust output level.";
    const char* const freq = "Sets the frequency for the lowpass filter.\n\nThe filtered signal can be manipulated using Width and Gain, and is also used as the source for harmonics generation.\n\nTIP: Use the Solo monitoring option to listen to the filtered signal.";
    const char* const width = "Sets the width of the filtered signal.\n\nAt 100% the signal in un-processed. At 0% the signal will be fully mono.";
    const char* const gain = "Sets the make-up gain for the filtered frequency range.";
    const char* const mode = "Sets the processing mode. CLASSIC is the algorithm from the original Corvanta plugin which adds a slight low frequency boost to maintain the energy of panned signals. FLAT offers a more precise algortithm with a flat frequency response.\n\nTIP: For best results in a mastering context it's recommended to use the linear phase mode available in Corvanta Pro.";
    const char* const slope = "Sets the filter slope used for the low frequency cutoff.";
    const char* const harmonics = "Sets the amount and intensity of side harmonics generated.\n\nThe side harmonics are upper harmonics generated from below the cutoff frequency. The side harmonics can be used to add bass related stereo width without actually widening the low-end. It can also be used creatively to add dimension and weight to tracks.\n\nTIP: Corvanta Pro offers additional controls allowing you to shape the tone, width, and dynamics of the added harmonics.";
    const char* const monStereoOut = "Monitor processing output.";
    const char* const monPre = "Monitor pre-processing (bypass).";
    const char* const monDelta = "Monitor the difference between processed and original signal.";
    const char* const monMid = "Monitor the mid channel.";
    const char* const monSide = "Monitor the side channel.";
    const char* const monFocus = "Monitor the filtered signal.";
    const char* const promo = "Check out CORVANTA PRO which offers mastering grade linear phase width manipulation, and unique features for crafting impressive low-end weight, dimension, and punch.";
} // namespace Tips

// Fill of the rounded preset-name field drawn in paint.
const juce::Colour presetFieldColour { 0xff212121 };
} // namespace

//==============================================================================
QenCorvantaAudioProcessorEditor::QenCorvantaAudioProcessorEditor (QenCorvantaAudioProcessor& p, juce::AudioProcessorValueTreeState& vts)
    : AudioProcessorEditor (&p)
    , audioProcessor (p)
    , valueTreeState (vts)
    , aboutBox (p.settings, p.services)
{
    // setOpaque promises that paint covers every pixel. While the about box is up, paint draws
    // nothing, and the box, always on top and with the editor sized to match, covers the area
    // instead.
    setOpaque (true);

    // Base size in unscaled pixels. The interface scale acts as a transform through
    // setScaleFactor, so every layout number below stays as written.
    editorWidth = 863;
    editorHeight = 445;

    applyInterfaceScale();

    // Resizing is switched on only around this setSize call and switched off right after, so the
    // user cannot drag the window to another size.
    setResizable (true, false);
    setSize (editorWidth, editorHeight);
    setResizable (false, false);

    // These colours go on the editor's default look, which children without a look of their own
    // inherit.
    auto& defaultLookAndFeel = getLookAndFeel();
    defaultLookAndFeel.setColour (juce::AlertWindow::backgroundColourId, juce::Colours::black);
    defaultLookAndFeel.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
    defaultLookAndFeel.setColour (juce::Label::textColourId, juce::Colours::black);

    // Tooltips use the knob look and appear after a 400 ms hover.
    tooltipWindow.setLookAndFeel (&lookAndFeelKnobBase);
    tooltipWindow.setMillisecondsBeforeTipAppears (400);

    setUpControls();

    // Added last and kept above every sibling; it stays hidden until the info button opens it.
    aboutBox.setAlwaysOnTop (true);
    aboutBox.setSize (editorWidth, editorHeight);
    aboutBox.setVisible (false);
    addChildComponent (aboutBox);

    // A tick every 25 ms gives 40 updates a second of the harmonics ring in timerCallback.
    startTimer (25);

    // Brings the tooltips, preset name, monitoring buttons and meter smoothing into line with the
    // processor, and may start the version check.
    updateAfterLoadingPreset();
}

QenCorvantaAudioProcessorEditor::~QenCorvantaAudioProcessorEditor()
{
    // With the timer stopped first, no timerCallback runs while the members it reads are being
    // destroyed.
    stopTimer();
}

//==============================================================================
void QenCorvantaAudioProcessorEditor::setUpKnob (TextEntrySlider& slider, float start, float end, bool showBubble, int dragSensitivity)
{
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);

    // A start equal to the end, as in 0 and 0, keeps the style's default rotary angles. The input,
    // output and choice switches are set up this way.
    if (start != end)
        slider.setRotaryParameters (start, end, true);

    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // When showBubble is set, the value bubble appears both while dragging and on hover, attached
    // to the editor.
    slider.setPopupDisplayEnabled (showBubble, showBubble, this, bubbleTimeoutMs);
    // Pixels of drag for the full range: 450 for knobs, and 50 for the choice switches so that a
    // short drag steps between choices.
    slider.setMouseDragSensitivity (dragSensitivity);
}

void QenCorvantaAudioProcessorEditor::attachSlider (TextEntrySlider& slider, std::unique_ptr<SliderAttachment>& attachment, const juce::String& parameterID, double resetTo)
{
    // The attachment is made first because it turns reset behaviour on, which the following lines
    // then override.
    attachment = std::make_unique<SliderAttachment> (valueTreeState, parameterID, slider);

    // The attachment turns JUCE's double-click reset on; the double-click belongs to typed entry.
    slider.setDoubleClickReturnValue (false, 0.0);
    // All three reset fields get the same value, for example 100 for freq and width and 0 dB for
    // gain.
    slider.resetValue = resetTo;
    slider.valueBeforeReset = resetTo;
    slider.altResetValue = resetTo;
}

void QenCorvantaAudioProcessorEditor::setUpControls()
{
    // Every control is made visible and kept out of keyboard focus unless wantsFocus is passed;
    // the sliders pass true.
    const auto addControl = [this] (juce::Component& c, bool wantsFocus = false)
    {
        if (! wantsFocus)
            c.setWantsKeyboardFocus (false);

        addAndMakeVisible (c);
    };

    // 1 power
    powerAttachment = std::make_unique<ButtonAttachment> (valueTreeState, ParameterIDs::bypass, powerToggle);
    // The power toggle is bound to the bypass parameter through the attachment made above.
    powerToggle.setTooltip (Tips::power);
    powerToggle.addListener (this);
    addControl (powerToggle);

    // 2 tooltips switch
    supportToggle.setToggleState (audioProcessor.tooltipsEnabled, juce::dontSendNotification);
    // The state goes both to the tooltip window and to the processor, and updateAfterLoadingPreset
    // restores it from the processor when an editor opens.
    supportToggle.onClick = [this]
    {
        tooltipWindow.tipsEnabled = supportToggle.getToggleState();
        audioProcessor.tooltipsEnabled = supportToggle.getToggleState();
    };
    supportToggle.setTooltip (Tips::support);
    supportToggle.addListener (this);
    supportToggle.setAlwaysOnTop (true);
    addControl (supportToggle);

    // 3 info
    infoToggle.setClickingTogglesState (false);
    infoToggle.onClick = [this]
    { showAboutBox(); };
    infoToggle.setTooltip (Tips::info);
    infoToggle.addListener (this);
    infoToggle.setAlwaysOnTop (true);
    addControl (infoToggle);

    // 4, 5 A/B
    abSwitch.setComponentID ("abToggle");
    abSwitch.setTooltip (Tips::abSwitch);
    abSwitch.addListener (this);
    addControl (abSwitch);

    abCopyButton.setTooltip (Tips::abCopy);
    abCopyButton.addListener (this);
    addControl (abCopyButton);

    // 6 preset name
    presetLabel.setBorderSize ({ 5, 5, 5, 15 });
    presetLabel.setColour (juce::Label::textColourId, juce::Colour (0xff8b8b8b));
    presetLabel.setFont (juce::Font (14.0f, juce::Font::plain));
    presetLabel.setJustificationType (juce::Justification::left);
    presetLabel.setEditable (false, false, false);
    // Fires whenever setText is called with sendNotification and stores the text as the shown
    // slot's name; the label itself is not user-editable.
    presetLabel.onTextChange = [this]
    { audioProcessor.presetSlots.setName (shownSlot(), presetLabel.getText()); };
    // The label doubles as the preset menu's button, and hovering over it shows the step arrows.
    presetLabel.onMouseDown = [this]
    { showPresetMenu(); };
    presetLabel.onMouseEnter = [this]
    { showPresetArrows(); };
    presetLabel.onMouseExit = [this]
    { hidePresetArrows(); };
    addControl (presetLabel);

    // 7, 8 load and save
    for (auto* button : { &loadButton, &saveButton })
    {
        button->setLookAndFeel (&lookAndFeelRoundedTextButton);
        button->setButtonText (button == &loadButton ? "Load" : "Save");
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff212121));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (0xff8b8b8b));
        button->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        button->setTooltip (button == &loadButton ? Tips::load : Tips::save);
        button->addListener (this);
        addControl (*button);
    }

    // 9, 10 arrows, shown by the preset browser
    for (auto* arrow : { static_cast<PresetArrowButton*> (&presetNextButton), static_cast<PresetArrowButton*> (&presetPrevButton) })
    {
        // The arrows start hidden, and leaving either one hides both again.
        arrow->setWantsKeyboardFocus (false);
        arrow->onMouseExit = [this]
        { hidePresetArrows(); };
        arrow->addListener (this);
        addChildComponent (*arrow);
    }

    // 11, 12 input and output
    for (auto* slider : { &inputSlider, &outputSlider })
    {
        slider->setLookAndFeel (&lookAndFeelNumberSlider);
        setUpKnob (*slider, 0.0f, 0.0f, false, 450);
        // Both level knobs reset to 0 dB.
        attachSlider (*slider, slider == &inputSlider ? inputAttachment : outputAttachment, slider == &inputSlider ? ParameterIDs::input : ParameterIDs::output, 0.0);
        slider->setTextValueSuffix (" dB");
        slider->setTooltip (slider == &inputSlider ? Tips::input : Tips::output);
        slider->addListener (this);

        if (slider == &inputSlider)
        {
            // Only the input slider gets these pointers. sliderValueChanged reads the same flag
            // and delta to move the output along with the input.
            inputSlider.linkFlag = &inputOutputLinkActive;
            inputSlider.linkDelta = &inputOutputLinkDelta;
        }

        addControl (*slider, true);
    }

    // 13 balance meter
    addControl (balanceMeter, true);
    // Seeds the meter's history and smoothing and points it at the processor's balance value.
    hookUpMeter();

    // 14 freq
    freqSlider.setLookAndFeel (&lookAndFeelBigMed);
    setUpKnob (freqSlider, rotaryStart, rotaryEnd, true, 450);
    attachSlider (freqSlider, freqAttachment, ParameterIDs::freq, 100.0);
    freqSlider.setTextValueSuffix (" Hz");
    freqSlider.textFromValueFunction = PanelTexts::freqText;
    freqSlider.setTooltip (Tips::freq);
    freqSlider.addListener (this);
    addControl (freqSlider, true);

    // 15 width
    widthSlider.setLookAndFeel (&lookAndFeelBigKnob);
    setUpKnob (widthSlider, rotaryStart, rotaryEnd, true, 450);
    attachSlider (widthSlider, widthAttachment, ParameterIDs::width, 100.0);
    widthSlider.textFromValueFunction = PanelTexts::widthText;
    widthSlider.setTooltip (Tips::width);
    widthSlider.addListener (this);
    addControl (widthSlider, true);

    // 16 gain
    gainSlider.setLookAndFeel (&lookAndFeelBigMed);
    setUpKnob (gainSlider, rotaryStart, rotaryEnd, true, 450);
    attachSlider (gainSlider, gainAttachment, ParameterIDs::gain, 0.0);
    gainSlider.setTextValueSuffix (" dB");
    gainSlider.setTooltip (Tips::gain);
    gainSlider.addListener (this);
    addControl (gainSlider, true);

    // 17, 18 mode and slope switches
    for (auto* choiceSwitch : { &modeSwitch, &slopeSwitch })
    {
        const auto isMode = choiceSwitch == &modeSwitch;
        // mode and slope share one setup and differ only in look, parameter id and tooltip.
        const auto& id = isMode ? ParameterIDs::mode : ParameterIDs::slope;

        choiceSwitch->setLookAndFeel (isMode ? static_cast<juce::LookAndFeel*> (&lookAndFeelChoiceSwitchMode) : &lookAndFeelChoiceSwitchSlope);
        setUpKnob (*choiceSwitch, 0.0f, 0.0f, false, 50);
        choiceSwitch->setTextBoxStyle (juce::Slider::NoTextBox, false, 70, 0);

        // The switch shows the parameter's own choice names; if the parameter is not an
        // AudioParameterChoice, choices stays unset.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (valueTreeState.getParameter (id)))
            choiceSwitch->choices = choice->getAllValueStrings();

        attachSlider (*choiceSwitch, isMode ? modeAttachment : slopeAttachment, id, 0.0);
        choiceSwitch->setTooltip (isMode ? Tips::mode : Tips::slope);
        choiceSwitch->addListener (this);
        addControl (*choiceSwitch, true);
    }

    // 19 harmonics level ring, under the harmonics knob
    harmonicsRing.setLookAndFeel (&lookAndFeelSmallRingMeter);
    harmonicsRing.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    harmonicsRing.setRotaryParameters (rotaryStart, rotaryEnd, true);
    harmonicsRing.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // A display only: it covers -70 to 0 dB, starts at the floor and is disabled so it cannot be
    // dragged.
    harmonicsRing.setRange (-70.0, 0.0, 0.0);
    harmonicsRing.setValue (-70.0, juce::dontSendNotification);
    harmonicsRing.setEnabled (false);
    addControl (harmonicsRing, true);

    // 20 harmonics
    harmonicsSlider.setLookAndFeel (&lookAndFeelBigMed);
    setUpKnob (harmonicsSlider, rotaryStart, rotaryEnd, true, 450);
    attachSlider (harmonicsSlider, harmonicsAttachment, ParameterIDs::harmDrive, 0.0);
    harmonicsSlider.textFromValueFunction = PanelTexts::harmonicsText;
    harmonicsSlider.setTooltip (Tips::harmonics);
    harmonicsSlider.addListener (this);
    addControl (harmonicsSlider, true);

    // 21 to 25 monitor buttons, driven by the editor
    const std::pair<juce::ToggleButton*, std::pair<juce::LookAndFeel*, const char*>> monitorButtons[] {
        { &monStereoOutButton, { &lookAndFeelMonStereoOut, Tips::monStereoOut } },
        { &monPreButton, { &lookAndFeelMonPre, Tips::monPre } },
        { &monDeltaButton, { &lookAndFeelMonDelta, Tips::monDelta } },
        { &monMidButton, { &lookAndFeelMonMid, Tips::monMid } },
        { &monSideButton, { &lookAndFeelMonSide, Tips::monSide } },
    };

    // None of these five is attached to a parameter; their clicks go to buttonClicked, which
    // writes the monitoring parameters.
    for (const auto& [button, style] : monitorButtons)
    {
        button->setLookAndFeel (style.first);
        button->setTooltip (style.second);
        button->addListener (this);
        addControl (*button);
    }

    // 26 Solo
    monFocusButton.setLookAndFeel (&lookAndFeelMonFocus);
    // Unlike the other monitoring buttons, Solo is attached directly, and any state change also
    // redraws the rest of the group.
    monFocusAttachment = std::make_unique<ButtonAttachment> (valueTreeState, ParameterIDs::monFocus, monFocusButton);
    monFocusButton.onStateChange = [this]
    { handleMonitorButtonStates(); };
    monFocusButton.setTooltip (Tips::monFocus);
    monFocusButton.addListener (this);
    addControl (monFocusButton);

    // The two hidden sliders carry every change of the monitoring choices to the editor.
    monSourceAttachment = std::make_unique<SliderAttachment> (valueTreeState, ParameterIDs::monSource, monSourceSlider);
    // Listening to the hidden sliders is how a host or preset change to the monitoring parameters
    // reaches handleMonitorButtonStates.
    monSourceSlider.addListener (this);
    monMsAttachment = std::make_unique<SliderAttachment> (valueTreeState, ParameterIDs::monMs, monMsSlider);
    monMsSlider.addListener (this);

    // 27 upgrade prompt
    goProSlider.setLookAndFeel (&lookAndFeelGoPro);
    goProSlider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    goProSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    goProSlider.setPopupDisplayEnabled (false, false, this, bubbleTimeoutMs);
    goProSlider.setTooltip (Tips::promo);

    // The picture is chosen once per editor, from the processor's raw parameter values and the
    // services' random source.
    const auto promo = PanelTexts::choosePromo (audioProcessor.rawHarmDrive->load(), audioProcessor.rawMode->load(), audioProcessor.rawWidth->load(), audioProcessor.services.random01);
    // The slider's value selects which picture its look draws.
    goProSlider.setValue (promo, juce::sendNotificationAsync);

    // A press opens the page once; a double-click is two presses, never a typed-value box.
    goProSlider.textEntryOnDoubleClick = false;
    // Every reset value is the chosen picture, so a reset keeps the same picture.
    goProSlider.resetValue = goProSlider.valueBeforeReset = goProSlider.altResetValue = promo;
    goProSlider.onDragStart = [this]
    { audioProcessor.services.openUrl (PanelTexts::productPage()); };
    goProSlider.addListener (this);
    addControl (goProSlider);
}

void QenCorvantaAudioProcessorEditor::setMeterSmoothing()
{
    // One-pole smoothing at meterSmoothingHz for 60 paints a second.
    auto& meter = balanceMeter.meter;
    // a is recomputed each time this runs, at setup and after every preset load, so a changed
    // meterSmoothingHz takes effect then.
    const auto a = std::exp (meter.minusTwoPi * (double) audioProcessor.meterSmoothingHz / 60.0);
    // With a = 0.9, the three coefficients are 0.9, 0.1 and -0.9.
    meter.smoothingCoefficients[0] = a;
    meter.smoothingCoefficients[1] = 1.0 - a;
    meter.smoothingCoefficients[2] = -a;
}

void QenCorvantaAudioProcessorEditor::hookUpMeter()
{
    setMeterSmoothing();

    auto& meter = balanceMeter.meter;

    // Centre of the meter's width at the moment of the call. Both the history and the smoothed
    // position start there, with zero values.
    const auto centre = (float) meter.getWidth() * 0.5f;
    std::fill (meter.positionHistory.begin(), meter.positionHistory.end(), centre);
    std::fill (meter.valueHistory.begin(), meter.valueHistory.end(), 0.0f);
    meter.smoothedPosition = centre;
    // From here on the meter reads the processor's correlation-balance value through this pointer.
    meter.valueSource = &audioProcessor.meterFeed.correlationBalanceValue;
}

//==============================================================================
void QenCorvantaAudioProcessorEditor::setScaleFactor (float newScale)
{
    // A non-finite or non-positive host scale is ignored and the previous one kept, but the
    // combined scale is still reapplied.
    if (std::isfinite (newScale) && newScale > 0.0f)
        hostScale = newScale;

    applyInterfaceScale();
}

void QenCorvantaAudioProcessorEditor::applyInterfaceScale()
{
    // Host scale times interface size. Host 1.5 with uiScale 150 gives 2.25, while uiScale 300
    // falls back to factor 1 and gives 1.5.
    AudioProcessorEditor::setScaleFactor (hostScale * PanelTexts::interfaceScale (audioProcessor.settings.uiScale));
}

//==============================================================================
void QenCorvantaAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The about box covers the editor, so nothing underneath is drawn.
    if (aboutBox.isVisible())
        return;

    ImageDrawing::drawInBox (g, CORVANTA_DENSITY_PAIR (editorBackground), { 0.0f, 0.0f, (float) editorWidth, (float) editorHeight });

    g.setColour (presetFieldColour);
    g.fillRoundedRectangle (326.0f, 6.0f, 239.0f, 29.0f, 14.0f);
    g.setOpacity (1.0f);

    // The menu arrow sits at the right end of the preset-name field.
    ImageDrawing::drawInBox (g, ImageDrawing::fetch ({ BinaryData::menuArrow_png, BinaryData::menuArrow_pngSize }), { 548.0f, 18.0f, 8.0f, 6.0f });

    // Follow the active slot and its name, whatever changed them.
    const auto slot = shownSlot();
    // Keeping the switch and label in step during paint means they catch up on slot changes made
    // by the processor or the host.
    abSwitch.setToggleState (slot == 1, juce::dontSendNotification);
    presetLabel.setText (audioProcessor.presetSlots.getName (slot), juce::dontSendNotification);
}

void QenCorvantaAudioProcessorEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // The about box always keeps its full fixed size; showAboutBox grows the editor to match.
    aboutBox.setBounds (0, 0, aboutBox.boxWidth, aboutBox.boxHeight);

    // Only the controls on the right and bottom edges follow w and h; every other position is
    // fixed.
    powerToggle.setBounds (w - 48, 2, 36, 36);
    supportToggle.setBounds (42, h - 34, 36, 36);
    infoToggle.setBounds (14, h - 34, 36, 36);
    abSwitch.setBounds (203, 6, 74, 28);
    abCopyButton.setBounds (277, 6, 39, 28);
    presetLabel.setBounds (334, 11, 226, 20);
    loadButton.setBounds (574, 6, 59, 29);
    saveButton.setBounds (642, 6, 59, 29);
    presetNextButton.setBounds (522, 11, 21, 18);
    presetPrevButton.setBounds (502, 11, 21, 18);
    inputSlider.setBounds (125, h - 31, 46, 30);
    outputSlider.setBounds (w - 67, h - 31, 46, 30);
    balanceMeter.setBounds (140, 84, 580, 80);
    freqSlider.setBounds (236, 281, 83, 83);
    widthSlider.setBounds (378, 249, 109, 109);
    gainSlider.setBounds (545, 281, 83, 83);
    modeSwitch.setBounds (31, 309, 63, 43);
    slopeSwitch.setBounds (125, 309, 40, 43);
    // The ring is inset by 5 pixels on each side of the harmonics knob (722 + 5, 83 - 10), so it
    // is centred under it.
    harmonicsRing.setBounds (727, 286, 73, 73);
    harmonicsSlider.setBounds (722, 281, 83, 83);
    monStereoOutButton.setBounds (760, 64, 75, 24);
    monPreButton.setBounds (760, 98, 38, 24);
    monDeltaButton.setBounds (798, 98, 38, 24);
    monMidButton.setBounds (760, 130, 38, 24);
    monSideButton.setBounds (798, 130, 38, 24);
    monFocusButton.setBounds (760, 164, 75, 24);
    goProSlider.setBounds (17, 98, 100, 58);
}

//==============================================================================
void QenCorvantaAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    // While the link is on and the output is not being handled directly, each input change moves
    // the output by the recorded delta. With delta 2 and output -1 dB, the output becomes -3 dB.
    if (slider == &inputSlider && inputOutputLinkActive && ! outputSlider.isMouseOverOrDragging (false))
        outputSlider.setValue (outputSlider.getValue() - inputOutputLinkDelta, juce::sendNotificationAsync);

    if (slider == &monSourceSlider || slider == &monMsSlider)
        handleMonitorButtonStates();

    // Below 0.001 the knob reads "Off", and that is the point at which the harmonics are reset.
    if (slider == &harmonicsSlider && harmonicsSlider.getValue() < 0.001)
    {
        // The audio thread resets the generator and mutes its wet path at its next block.
        audioProcessor.requestHarmonicsReset();
        // The ring drops to its floor at once instead of waiting for the next timer tick.
        harmonicsRing.setValue (-70.0, juce::sendNotificationAsync);
    }
}

void QenCorvantaAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == &abSwitch)
    {
        // The switch is only requested here. paint brings the switch and label into line once the
        // processor has changed slot.
        audioProcessor.requestSlotSwitch();
        presetLabel.setText (audioProcessor.presetSlots.getName (shownSlot()), juce::sendNotification);
    }
    else if (button == &abCopyButton)
    {
        audioProcessor.copyActiveSlotToInactive();
    }
    else if (button == &loadButton)
    {
        loadPresetWithDialog();
    }
    else if (button == &saveButton)
    {
        savePreset();
    }
    else if (button == &presetNextButton)
    {
        stepPreset (1);
    }
    else if (button == &presetPrevButton)
    {
        stepPreset (-1);
    }
    else if (button == &monStereoOutButton)
    {
        // Plain output clears all three monitoring parameters, Solo included.
        writeMonitorParameter (ParameterIDs::monSource, 0.0f);
        writeMonitorParameter (ParameterIDs::monMs, 0.0f);
        writeMonitorParameter (ParameterIDs::monFocus, 0.0f);
    }
    else if (button == &monPreButton || button == &monDeltaButton)
    {
        const auto on = button->getToggleState();
        // Pre and Delta share monSource, with Pre at 0.5, Delta at 1 and off at 0. Turning Delta
        // on while Pre is lit writes 1, which unlights Pre.
        writeMonitorParameter (ParameterIDs::monSource, on ? (button == &monPreButton ? 0.5f : 1.0f) : 0.0f);
    }
    else if (button == &monMidButton || button == &monSideButton)
    {
        const auto on = button->getToggleState();
        // Mid and Side share monMs in the same way, with Mid at 0.5 and Side at 1.
        writeMonitorParameter (ParameterIDs::monMs, on ? (button == &monMidButton ? 0.5f : 1.0f) : 0.0f);
    }
}

void QenCorvantaAudioProcessorEditor::writeMonitorParameter (const juce::String& parameterID, float normalisedValue)
{
    if (auto* parameter = valueTreeState.getParameter (parameterID))
    {
        // setValue alone tells no listeners. The explicit message reaches the attachments, which
        // move the hidden sliders, whose change redraws the buttons.
        parameter->setValue (normalisedValue);
        parameter->sendValueChangedMessageToListeners (normalisedValue);
    }
}

void QenCorvantaAudioProcessorEditor::handleMonitorButtonStates()
{
    const auto valueOf = [this] (const juce::String& id)
    {
        auto* parameter = valueTreeState.getParameter (id);
        // A missing parameter counts as 0, which is the off position.
        return parameter != nullptr ? parameter->getValue() : 0.0f;
    };

    const auto s = valueOf (ParameterIDs::monSource);
    const auto m = valueOf (ParameterIDs::monMs);
    const auto f = valueOf (ParameterIDs::monFocus);

    // Exact comparison works because 0.5 and 1.0 are the only non-zero values buttonClicked
    // writes.
    monPreButton.setToggleState (s == 0.5f, juce::dontSendNotification);
    monDeltaButton.setToggleState (s == 1.0f, juce::dontSendNotification);
    monMidButton.setToggleState (m == 0.5f, juce::dontSendNotification);
    monSideButton.setToggleState (m == 1.0f, juce::dontSendNotification);

    // When all three are zero the plain-output button is lit and disabled. It becomes clickable
    // only while some other monitoring mode is on.
    const auto sum = s + m + f;
    monStereoOutButton.setToggleState (sum == 0.0f, juce::dontSendNotification);
    monStereoOutButton.setEnabled (sum != 0.0f);
}

void QenCorvantaAudioProcessorEditor::timerCallback()
{
    const auto level = audioProcessor.harmonics.harmonicsLevel.load();
    // A level of 0 becomes -144 dB instead of log10(0). A level of 0.5 gives about -6 dB, and
    // anything below -70 dB sits at the ring's floor.
    const auto dB = level == 0.0f ? -144.0 : 20.0 * std::log10 ((double) level);
    harmonicsRing.setValue (dB, juce::sendNotificationAsync);
}

//==============================================================================
int QenCorvantaAudioProcessorEditor::shownSlot() const noexcept
{
    // Any value other than 1 is shown as slot 0.
    return audioProcessor.activePresetSlot.load() == 1 ? 1 : 0;
}

void QenCorvantaAudioProcessorEditor::updateAfterLoadingPreset()
{
    tooltipWindow.tipsEnabled = audioProcessor.tooltipsEnabled;

    presetLabel.setText (audioProcessor.presetSlots.getName (shownSlot()), juce::sendNotification);

    // The check runs at most once per settings object, however many editors open.
    if (! audioProcessor.settings.updateCheckDone)
        startVersionCheck();

    // Only turns the indicator on; clearing it is left to showAboutBox.
    if (audioProcessor.settings.updateAvailable)
        infoToggle.setToggleState (true, juce::dontSendNotification);

    handleMonitorButtonStates();
    setMeterSmoothing();
}

void QenCorvantaAudioProcessorEditor::startVersionCheck()
{
    // Counted as done from the start, so a second editor asks no second time.
    audioProcessor.settings.updateCheckDone = true;

    // The host's message thread never waits for the network: the reply comes back as a
    // message, and only an editor that still exists takes it up.
    juce::Component::SafePointer<QenCorvantaAudioProcessorEditor> safeThis (this);
    // Only the fetch function and the safe pointer are captured, so the background job touches
    // nothing of the editor. A missing fetch gives an empty reply.
    audioProcessor.services.runInBackground ([fetch = audioProcessor.services.fetchText, safeThis]
        {
            const auto reply = fetch != nullptr ? fetch (VersionCheck::getEndpoint()) : juce::String();

            juce::MessageManager::callAsync ([safeThis, reply]
                {
                    if (auto* editor = safeThis.getComponent())
                        editor->versionReplyArrived (reply);
                }); });
}

void QenCorvantaAudioProcessorEditor::versionReplyArrived (const juce::String& reply)
{
    // applyReply decides from the reply whether an update is available, and the indicator is only
    // ever switched on here.
    VersionCheck::applyReply (audioProcessor.settings, reply);

    if (audioProcessor.settings.updateAvailable)
        infoToggle.setToggleState (true, juce::dontSendNotification);
}

//==============================================================================
void QenCorvantaAudioProcessorEditor::showAboutBox()
{
    auto& settings = audioProcessor.settings;

    // The editor's size is saved so that onClose can shrink it back.
    aboutBox.savedEditorWidth = editorWidth;
    aboutBox.savedEditorHeight = editorHeight;
    setSize (aboutBox.boxWidth, aboutBox.boxHeight);

    infoToggle.setToggleState (false, juce::dontSendNotification);
    // Opening the box counts as seeing the notice, so the indicator and the flag are both cleared.
    settings.updateAvailable = false;

    // Only a version-shaped text is remembered as seen.
    if (VersionCheck::looksLikeVersion (settings.latestVersion))
        settings.writeKey ("lastSeenUpdate", settings.latestVersion);

    // Set before setVisible, because the box reads it in visibilityChanged.
    aboutBox.latestVersion = settings.latestVersion;
    aboutBox.uiSizeButton.setButtonText (AboutBox::sizeButtonText (settings.uiScale));

    juce::Component::SafePointer<QenCorvantaAudioProcessorEditor> safeThis (this);

    // Restores the saved size and repaints, since paint drew nothing while the box was up.
    aboutBox.onClose = [safeThis]
    {
        if (auto* editor = safeThis.getComponent())
        {
            editor->setSize (editor->aboutBox.savedEditorWidth, editor->aboutBox.savedEditorHeight);
            editor->repaint();
        }
    };

    // Reapplies the new scale and keeps the editor at the box's size while the box stays open.
    aboutBox.onScaleChange = [safeThis]
    {
        if (auto* editor = safeThis.getComponent())
        {
            editor->applyInterfaceScale();
            editor->setSize (editor->aboutBox.boxWidth, editor->aboutBox.boxHeight);
        }
    };

    // Done last, so visibilityChanged sees the version and callbacks set above.
    aboutBox.setVisible (true);
}

bool QenCorvantaAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray&)
{
    // Every drag is accepted; filesDropped does the filtering.
    return true;
}

void QenCorvantaAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    // Only the first file counts, and only with the extension exactly as the program writes it.
    const auto file = PresetFile::fromPath (files[0]);

    if (file.getFileExtension() == PresetFile::extension)
        loadPresetFromFile (file, false);
}

//==============================================================================
void QenCorvantaAudioProcessorEditor::loadPresetFromFile (juce::File file, bool rememberFolder)
{
    // Nothing in the state changes when the file cannot be read.
    if (const auto root = PresetFile::read (file, valueTreeState))
    {
        // The preset goes into the slot the label shows, not the one a waiting switch leaves.
        audioProcessor.servePendingSlotSwitch();
        audioProcessor.presetJustLoaded = true;
        // The state is replaced with the tree as returned by the processor's
        // sanitisedParameterTree, not with the file's raw tree.
        valueTreeState.replaceState (audioProcessor.sanitisedParameterTree (*root));
        audioProcessor.startTimer (500);

        const auto name = root->getStringAttribute ("PresetName");
        // With sendNotification, onTextChange also stores the name in the shown slot, and the next
        // line stores it in the active slot.
        presetLabel.setText (name, juce::sendNotification);
        audioProcessor.presetSlots.setName (audioProcessor.activePresetSlot.load() == 0 ? 0 : 1, name);
    }

    // Runs even when the read failed, so the view is brought back in line with the processor
    // either way.
    updateAfterLoadingPreset();

    // Only loads from the file dialog remember their folder; menu, arrow and drop loads do not.
    if (rememberFolder)
        rememberPresetFolder (file.getParentDirectory());
}

void QenCorvantaAudioProcessorEditor::rememberPresetFolder (const juce::File& folder)
{
    auto& settings = audioProcessor.settings;
    settings.latestPresetDir = folder.getFullPathName();
    // Kept both in the live settings and in the stored key.
    settings.writeKey ("latestPresetDir", settings.latestPresetDir);
}

void QenCorvantaAudioProcessorEditor::loadPresetWithDialog()
{
    juce::Component::SafePointer<QenCorvantaAudioProcessorEditor> safeThis (this);
    // The dialog opens in the last remembered preset folder; the final false makes it an open
    // dialog, not a save dialog.
    const PlatformServices::FileDialog dialog { "Load preset", PresetFile::fromPath (audioProcessor.settings.latestPresetDir), PresetFile::wildcard, false };

    audioProcessor.services.chooseFile (dialog, [safeThis] (const juce::File& chosen)
        {
            auto* editor = safeThis.getComponent();

            // A cancelled dialog returns a default File, which is ignored.
            if (editor == nullptr || chosen == juce::File())
                return;

            editor->loadPresetFromFile (chosen, true);
            // The list is refilled from the loaded file's folder, so the arrows then step through
            // its neighbours.
            editor->fillPresetListAround (chosen); });
}

void QenCorvantaAudioProcessorEditor::fillPresetListAround (const juce::File& chosen)
{
    presetList.clearQuick();
    // The placeholder keeps real entries starting at index 1.
    presetList.add ("zero");

    for (const auto& file : PresetFolderScan().list (chosen.getParentDirectory()).presets)
    {
        presetList.add (file.getFullPathName());

        // Matched case-insensitively; if no entry matches, presetIndex keeps its old value.
        if (file.getFullPathName().equalsIgnoreCase (chosen.getFullPathName()))
            presetIndex = presetList.size() - 1;
    }
}

void QenCorvantaAudioProcessorEditor::savePreset()
{
    const auto userFolder = PresetFile::fromPath (audioProcessor.settings.userPresetDir);

    // The user folder is created only when its path gives a non-default File.
    if (userFolder != juce::File())
        userFolder.createDirectory();

    auto proposed = presetLabel.getText();

    // A leading "*" is dropped from the proposed name, so "*Warm" becomes "Warm".
    if (proposed.startsWith ("*"))
        proposed = proposed.substring (1);

    // The name may come from a file or a host state: it never leads the dialog out of the folder.
    const PlatformServices::FileDialog dialog { "Save preset", PresetFile::proposedFile (userFolder, proposed), PresetFile::wildcard, true };
    juce::Component::SafePointer<QenCorvantaAudioProcessorEditor> safeThis (this);

    audioProcessor.services.chooseFile (dialog, [safeThis] (const juce::File& chosen)
        {
            auto* editor = safeThis.getComponent();

            if (editor == nullptr || chosen == juce::File())
                return;

            // target may differ from chosen when the preset extension is added.
            const auto target = PresetFile::withExtension (chosen);

            // The dialog asked before replacing the file it returned, not one with the extension added.
            if (target == chosen || ! target.exists())
            {
                editor->writePreset (target);
                return;
            }

            // The confirmation answers later, so its callback checks the safe pointer again before
            // writing.
            editor->audioProcessor.services.askToConfirm ("Replace preset", "\"" + target.getFileName() + "\" already exists. Do you want to replace it?", "Replace", [safeThis, target] (bool replace)
                {
                    if (auto* e = safeThis.getComponent(); e != nullptr && replace)
                        e->writePreset (target); }); });
}

void QenCorvantaAudioProcessorEditor::writePreset (const juce::File& target)
{
    // The file holds the settings of the slot whose name it takes.
    audioProcessor.servePendingSlotSwitch();

    // The slot takes the file name without its extension.
    const auto name = target.getFileNameWithoutExtension();
    const auto slot = audioProcessor.activePresetSlot.load();
    // Only slots 0 and 1 are named; for any other value the document is written without a name.
    const auto namesSlot = slot == 0 || slot == 1;

    const auto document = PresetFile::makeDocument (valueTreeState.copyState(), audioProcessor.services.now(), namesSlot ? &name : nullptr);

    // On a failed build or write, the label, the slot name and the remembered folder all stay as
    // they were.
    if (document == nullptr || ! PresetFile::write (*document, target))
    {
        audioProcessor.services.showMessage ("Preset not saved", "The preset could not be written to " + target.getFullPathName() + ".");
        return;
    }

    // Sent without notification, so onTextChange does not write into shownSlot; the active slot is
    // named explicitly below.
    presetLabel.setText (name, juce::dontSendNotification);

    if (namesSlot)
        audioProcessor.presetSlots.setName (slot, name);

    // Saving inside the user preset folder leaves the remembered load folder unchanged.
    if (! PresetFile::isInside (target, audioProcessor.settings.userPresetDir))
        rememberPresetFolder (target.getParentDirectory());
}

//==============================================================================
void QenCorvantaAudioProcessorEditor::addItemsToMenu (juce::PopupMenu* menu, juce::StringArray& list, juce::String folderPath, int& next)
{
    // A null menu is ignored.
    if (menu != nullptr)
        PresetFolderScan().addItemsToMenu (*menu, list, PresetFile::fromPath (folderPath), next);
}

void QenCorvantaAudioProcessorEditor::showPresetMenu()
{
    hidePresetArrows();

    // The menu's style lives as long as the answer's callback, which the menu's window holds
    // until it is gone, also when the editor goes first.
    auto style = std::make_shared<LookAndFeelPopupMenuPresets>();
    style->setColour (juce::PopupMenu::backgroundColourId, juce::Colours::black);

    // The list is rebuilt each time the menu opens; with the placeholder at 0, factory ids start
    // at 1 and equal their index.
    presetList.clearQuick();
    presetList.add ("zero");

    juce::PopupMenu menu;
    menu.setLookAndFeel (style.get());
    int next = 1;
    addItemsToMenu (&menu, presetList, audioProcessor.settings.factoryPresetDir, next);

    juce::PopupMenu userMenu;
    // User ids continue from the list's size. With the placeholder and 3 factory presets, user
    // presets start at id 4.
    next = presetList.size();
    addItemsToMenu (&userMenu, presetList, audioProcessor.settings.userPresetDir, next);
    // The user submenu is added and enabled even when it is empty.
    menu.addSubMenu ("User Presets", userMenu, true);

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&presetLabel)
                             .withMinimumWidth (230)
                             .withStandardItemHeight (24)
                             .withDeletionCheck (*this);

    juce::Component::SafePointer<QenCorvantaAudioProcessorEditor> safeThis (this);

    audioProcessor.services.showMenu (menu, options, [safeThis, style] (int chosen)
        {
            auto* editor = safeThis.getComponent();

            // 0 is a dismissed menu.
            if (editor == nullptr || chosen <= 0)
                return;

            editor->presetIndex = chosen;
            // presetIndex follows the menu choice, so the arrows then step from it.
            editor->loadPresetFromFile (PresetFile::fromPath (editor->presetList[chosen]), false); });
}

void QenCorvantaAudioProcessorEditor::stepPreset (int step)
{
    // Entry 0 is the placeholder, never loaded. An index left beyond a shorter list steps back
    // through positions that name no file, which load nothing.
    if ((step > 0 && presetIndex < presetList.size() - 1) || (step < 0 && presetIndex > 1))
    {
        presetIndex += step > 0 ? 1 : -1;
        loadPresetFromFile (PresetFile::fromPath (presetList[presetIndex]), false);
    }
}

void QenCorvantaAudioProcessorEditor::showPresetArrows()
{
    // Half alpha when the list holds only the placeholder, since there is nothing to step through.
    const auto alpha = presetList.size() > 1 ? 1.0f : 0.5f;

    for (auto* arrow : { static_cast<juce::Component*> (&presetNextButton), static_cast<juce::Component*> (&presetPrevButton) })
    {
        arrow->setAlpha (alpha);
        arrow->setVisible (true);
    }
}

void QenCorvantaAudioProcessorEditor::hidePresetArrows()
{
    presetNextButton.setVisible (false);
    presetPrevButton.setVisible (false);
}
