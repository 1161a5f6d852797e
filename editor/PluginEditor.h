#pragma once

#include "editor/AboutBox.h"
#include "editor/PresetNextButton.h"
#include "editor/PresetPopupLabel.h"
#include "editor/PresetPrevButton.h"
#include "processor/PluginProcessor.h"

#include "controls/ABcopyButton.h"
#include "controls/ABswitch.h"
#include "controls/ChoiceSwitch.h"
#include "controls/InfoToggle.h"
#include "controls/LookAndFeelChoiceSwitchMode.h"
#include "controls/LookAndFeelChoiceSwitchSlope.h"
#include "controls/LookAndFeelCorvantaBigKnob.h"
#include "controls/LookAndFeelCorvantaBigMed.h"
#include "controls/LookAndFeelCorvantaSmallRingMeter.h"
#include "controls/LookAndFeelGoPro.h"
#include "controls/LookAndFeelKnobBase.h"
#include "controls/LookAndFeelMonDelta.h"
#include "controls/LookAndFeelMonFocus.h"
#include "controls/LookAndFeelMonMid.h"
#include "controls/LookAndFeelMonPre.h"
#include "controls/LookAndFeelMonSide.h"
#include "controls/LookAndFeelMonStereoOut.h"
#include "controls/LookAndFeelNumberSlider.h"
#include "controls/LookAndFeelRoundedTextButton.h"
#include "controls/MultiCorrelationBalanceMeter.h"
#include "controls/PowerToggle.h"
#include "controls/SupportToggle.h"
#include "controls/TextEntrySlider.h"
#include "controls/TooltipWindowWithBypass.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The plug-in's window: a fixed panel of knobs, switches, monitor buttons, the balance meter
    and the preset strip, attached to the processor's parameters.

    The member order matters: the look-and-feel objects come first so that they outlive every
    component drawing with them, and each attachment follows its widget so that it goes first. */
class QenCorvantaAudioProcessorEditor : public juce::AudioProcessorEditor
    , private juce::Timer
    , public juce::FileDragAndDropTarget
    , private juce::Slider::Listener
    , private juce::Button::Listener
{
public:
    QenCorvantaAudioProcessorEditor (QenCorvantaAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~QenCorvantaAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** A host scale (HiDPI) and the user's interface size multiply into the editor's own
        transform, so every wrapper sizes the host window from the one factor it shows. */
    void setScaleFactor (float newScale) override;

    /** Brings the widgets in line with what the processor holds: tooltips, the active slot's
        name, the update highlight, the monitor buttons and the meter smoothing. The first editor
        of a processor also starts the version check here. */
    void updateAfterLoadingPreset();

    /** Sets the five editor-driven monitor buttons from the three monitoring parameters. */
    void handleMonitorButtonStates();

    void showAboutBox();

    /** Loads a preset file into the live parameters and names the active slot after it. A file
        that cannot be read as a preset changes nothing; the refresh runs either way, and with
        rememberFolder the file's folder becomes the one the Load dialog opens in. */
    void loadPresetFromFile (juce::File file, bool rememberFolder);

    /** Fills a menu from a preset folder and its subfolders; see PresetFolderScan. */
    void addItemsToMenu (juce::PopupMenu* menu, juce::StringArray& list, juce::String folderPath, int& next);

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    // The look-and-feel objects, built first and destroyed last.
    LookAndFeelKnobBase lookAndFeelKnobBase;
    LookAndFeelRoundedTextButton lookAndFeelRoundedTextButton;
    LookAndFeelNumberSlider lookAndFeelNumberSlider;
    LookAndFeelChoiceSwitchMode lookAndFeelChoiceSwitchMode;
    LookAndFeelChoiceSwitchSlope lookAndFeelChoiceSwitchSlope;
    LookAndFeelCorvantaSmallRingMeter lookAndFeelSmallRingMeter;
    LookAndFeelCorvantaBigKnob lookAndFeelBigKnob;
    LookAndFeelCorvantaBigMed lookAndFeelBigMed;
    LookAndFeelMonStereoOut lookAndFeelMonStereoOut;
    LookAndFeelMonPre lookAndFeelMonPre;
    LookAndFeelMonDelta lookAndFeelMonDelta;
    LookAndFeelMonMid lookAndFeelMonMid;
    LookAndFeelMonSide lookAndFeelMonSide;
    LookAndFeelMonFocus lookAndFeelMonFocus;
    LookAndFeelGoPro lookAndFeelGoPro;

    QenCorvantaAudioProcessor& audioProcessor;
    TooltipWindowWithBypass tooltipWindow;
    juce::AudioProcessorValueTreeState& valueTreeState;

    int editorWidth = 0;
    int editorHeight = 0;

    AboutBox aboutBox;

    PowerToggle powerToggle;
    std::unique_ptr<ButtonAttachment> powerAttachment;
    SupportToggle supportToggle;
    InfoToggle infoToggle;
    TextEntrySlider inputSlider;
    std::unique_ptr<SliderAttachment> inputAttachment;
    TextEntrySlider outputSlider;
    std::unique_ptr<SliderAttachment> outputAttachment;
    ABswitch abSwitch;
    ABcopyButton abCopyButton;
    PresetPopupLabel presetLabel;
    juce::TextButton saveButton;
    juce::TextButton loadButton;
    juce::StringArray presetList;
    int presetIndex = 0;
    PresetNextButton presetNextButton;
    PresetPrevButton presetPrevButton;
    MultiCorrelationBalanceMeter balanceMeter;
    bool inputOutputLinkActive = false;
    double inputOutputLinkDelta = 0.0;
    TextEntrySlider goProSlider;
    TextEntrySlider freqSlider;
    std::unique_ptr<SliderAttachment> freqAttachment;
    TextEntrySlider widthSlider;
    std::unique_ptr<SliderAttachment> widthAttachment;
    ChoiceSwitch modeSwitch;
    std::unique_ptr<SliderAttachment> modeAttachment;
    TextEntrySlider gainSlider;
    std::unique_ptr<SliderAttachment> gainAttachment;
    ChoiceSwitch slopeSwitch;
    std::unique_ptr<SliderAttachment> slopeAttachment;
    TextEntrySlider harmonicsSlider;
    std::unique_ptr<SliderAttachment> harmonicsAttachment;
    TextEntrySlider harmonicsRing;
    juce::ToggleButton monStereoOutButton, monPreButton, monDeltaButton, monMidButton, monSideButton;
    juce::Slider monSourceSlider;
    std::unique_ptr<SliderAttachment> monSourceAttachment;
    juce::Slider monMsSlider;
    std::unique_ptr<SliderAttachment> monMsAttachment;
    juce::ToggleButton monFocusButton;
    std::unique_ptr<ButtonAttachment> monFocusAttachment;

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void timerCallback() override;

    void setUpControls();
    void setUpKnob (TextEntrySlider&, float rotaryStart, float rotaryEnd, bool showBubble, int dragSensitivity);
    void attachSlider (TextEntrySlider&, std::unique_ptr<SliderAttachment>&, const juce::String& parameterID, double resetTo);
    void hookUpMeter();
    void setMeterSmoothing();
    void writeMonitorParameter (const juce::String& parameterID, float normalisedValue);
    void startVersionCheck();
    void versionReplyArrived (const juce::String& reply);
    void applyInterfaceScale();

    void savePreset();
    void writePreset (const juce::File& target);
    void loadPresetWithDialog();
    void fillPresetListAround (const juce::File& chosen);
    void rememberPresetFolder (const juce::File& folder);
    void showPresetMenu();
    void stepPreset (int step);
    void showPresetArrows();
    void hidePresetArrows();

    /** The slot whose name the label shows: B for 1, A otherwise. */
    int shownSlot() const noexcept;

    /** The scale the host asked for; the user's interface size comes on top. */
    float hostScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QenCorvantaAudioProcessorEditor)
};
