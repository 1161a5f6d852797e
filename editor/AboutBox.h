#pragma once

#include "editor/UpdateNotificationButton.h"
#include "processor/PlatformServices.h"
#include "processor/Settings.h"

#include "controls/LookAndFeelPurpleTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The information and settings panel that covers the editor while it is shown: the version,
    a notice when a newer version is known, the product page, the manual, and the interface-size
    menu, whose choice it stores in the settings.

    Every child is made once, here; what depends on the moment (the notice, the manual) is
    brought up to date each time the box is shown. Pages, documents and menus go through the
    services, and only the program's own addresses and the manual's fixed path ever reach them. */
class AboutBox : public juce::Component
    , private juce::Button::Listener
{
public:
    AboutBox (Settings&, PlatformServices&);
    ~AboutBox() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The manual's fixed place below the system-wide applications folder. */
    static juce::File defaultManualFile();

    /** The notice's text for a version. */
    static juce::String updateNoticeText (const juce::String& version);

    /** The size button's text for an interface size in percent. */
    static juce::String sizeButtonText (int uiScale);

    /** The sizes the menu offers, in percent; each is also the item's id. */
    static constexpr int menuSizes[] { 75, 85, 100, 115, 125, 135, 150 };

    const int boxWidth = 1085;
    const int boxHeight = 668;

    Settings& settings;
    PlatformServices& services;

    /** The editor size to return to when the box closes. */
    int savedEditorWidth = 0;
    int savedEditorHeight = 0;

    /** The newest version known; no update notice while empty. */
    juce::String latestVersion;

    /** Called after the box has hidden itself, and after a new size has been stored. Either may
        be left empty. */
    std::function<void()> onClose;
    std::function<void()> onScaleChange;

    LookAndFeelPurpleTextButton purpleLookAndFeel;
    juce::TextButton closeButton;
    juce::TextButton learnMoreButton;
    juce::TextButton openManualButton;
    juce::TextButton uiSizeButton;
    juce::ImageComponent menuArrow;

    /** The user manual; the button shows only while this file exists. */
    juce::File manualFile;

    UpdateNotificationButton updateButton;

private:
    void visibilityChanged() override;
    void buttonClicked (juce::Button*) override;

    void showSizeMenu();
    void sizeChosen (int percent);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutBox)
};
