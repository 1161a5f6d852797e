/*
 * Builds the about panel's children once in the constructor, paints its background and version
 * line, and answers clicks on its buttons. Showing the box runs visibilityChanged, which reveals
 * the update notice and the manual button when their conditions hold, so latestVersion must be set
 * before the box is made visible. The size button opens a popup menu through the services. Its
 * answer comes back later through a safe pointer to sizeChosen, which stores the percent in the
 * settings and calls onScaleChange. Close hides the box first and then calls onClose.
 */
#include "AboutBox.h"

#include "BinaryData.h"
#include "editor/PanelTexts.h"
#include "editor/VersionCheck.h"
#include "processor/Version.h"

#include "controls/ImageDrawing.h"
#include "controls/LookAndFeelPopupMenu.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace
{
// Gives a button the shared purple look with white text in both toggle states and keeps it out of
// keyboard focus, so only the fill colour differs from button to button.
void styleTextButton (juce::TextButton& button, LookAndFeelPurpleTextButton& lookAndFeel, juce::Colour colour)
{
    button.setWantsKeyboardFocus (false);
    button.setLookAndFeel (&lookAndFeel);
    button.setColour (juce::TextButton::buttonColourId, colour);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
}

const juce::Colour mainButtonColour { 0xff54587a };
} // namespace

AboutBox::AboutBox (Settings& settingsToUse, PlatformServices& servicesToUse)
    : settings (settingsToUse)
    , services (servicesToUse)
    , manualFile (defaultManualFile())
{
    // White with its alpha scaled to 13%. It fills the two secondary buttons, while Close and
    // Learn More get the solid main colour.
    const auto faintWhite = juce::Colours::white.withMultipliedAlpha (0.13f);

    styleTextButton (uiSizeButton, purpleLookAndFeel, faintWhite);
    uiSizeButton.addListener (this);
    addAndMakeVisible (uiSizeButton);

    // The arrow sits on the size button; clicks go through it to the button.
    menuArrow.setImage (ImageDrawing::fetch ({ BinaryData::menuArrow_png, BinaryData::menuArrow_pngSize }));
    menuArrow.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (menuArrow);

    styleTextButton (openManualButton, purpleLookAndFeel, faintWhite);
    openManualButton.setButtonText ("Open Manual");
    openManualButton.addListener (this);
    // addChildComponent leaves the manual button hidden until visibilityChanged finds the file.
    addChildComponent (openManualButton);

    updateButton.setWantsKeyboardFocus (false);
    updateButton.onClick = [this]
    { services.openUrl (PanelTexts::storeAccountPage()); };
    // Hidden until the box is shown with a version-shaped latestVersion. Its click goes straight
    // to the services through onClick and never reaches buttonClicked.
    addChildComponent (updateButton);

    // Added after the manual button, so Close lies on top where the two overlap.
    styleTextButton (closeButton, purpleLookAndFeel, mainButtonColour);
    closeButton.setButtonText ("Close");
    closeButton.addListener (this);
    addAndMakeVisible (closeButton);

    styleTextButton (learnMoreButton, purpleLookAndFeel, mainButtonColour);
    learnMoreButton.setButtonText ("Learn More");
    learnMoreButton.addListener (this);
    addAndMakeVisible (learnMoreButton);
}

AboutBox::~AboutBox()
{
    // Detaches the shared look from the four buttons styled with it, so no component still refers
    // to it when the members are torn down.
    for (auto* button : { &closeButton, &learnMoreButton, &openManualButton, &uiSizeButton })
        button->setLookAndFeel (nullptr);
}

juce::File AboutBox::defaultManualFile()
{
    // The applications folder's full path with a fixed relative path appended, joined with a
    // forward slash.
    return juce::File (juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory).getFullPathName()
                       + "/Velkaro/Corvanta/manual-file-name-here.pdf");
}

juce::String AboutBox::updateNoticeText (const juce::String& version)
{
    // "2.1.0" gives "Version 2.1.0 is available. Download update " followed by the character those
    // UTF-8 bytes encode.
    return "Version " + version + juce::String (juce::CharPointer_UTF8 (" is available. Download update \xc2\xbb"));
}

juce::String AboutBox::sizeButtonText (int uiScale)
{
    // For 115 this gives "UI 115%".
    return "UI " + juce::String (uiScale) + "%";
}

//==============================================================================
void AboutBox::paint (juce::Graphics& g)
{
    // The background fills the box's fixed 1085 by 668 area, whatever the component's bounds are.
    ImageDrawing::drawInBox (g, CORVANTA_DENSITY_PAIR (aboutBackground), { 0.0f, 0.0f, (float) boxWidth, (float) boxHeight });

    g.setColour (juce::Colours::white);
    g.setFont (14.0f);
    // The version string is fitted, centred, into a single line of a 186 by 16 pixel area.
    g.drawFittedText (juce::String ("V") + Version::text, 169, 37, 186, 16, juce::Justification::centred, 1);
}

void AboutBox::resized()
{
    // Fixed pixel positions in the box's own coordinates, independent of its current size.
    learnMoreButton.setBounds (750, 421, 128, 36);
    closeButton.setBounds (750, 467, 128, 36);
    openManualButton.setBounds (750, 496, 128, 28);
    uiSizeButton.setBounds (750, 614, 128, 28);
    // Sits inside the right end of the size button, which spans 750 to 878 across and 614 to 642
    // down.
    menuArrow.setBounds (860, 625, 8, 6);
    updateButton.setBounds (99, 57, 328, 38);
}

void AboutBox::visibilityChanged()
{
    // This runs on hiding as well, but only the change to visible does any work.
    if (! isVisible())
        return;

    // Once shown, the notice and the manual button stay for the life of the box. Only a
    // version-shaped text is ever shown.
    if (VersionCheck::looksLikeVersion (latestVersion))
    {
        updateButton.setButtonText (updateNoticeText (latestVersion));
        updateButton.setVisible (true);
    }

    if (manualFile.existsAsFile())
        openManualButton.setVisible (true);
}

//==============================================================================
void AboutBox::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
    {
        // Hiding comes before onClose because the editor's paint draws nothing while the box is
        // visible, and the callback repaints the editor.
        setVisible (false);

        if (onClose != nullptr)
            onClose();
    }
    else if (button == &learnMoreButton)
    {
        services.openUrl (PanelTexts::productPage());
    }
    else if (button == &openManualButton)
    {
        // The file may have gone since the box was shown.
        if (manualFile.existsAsFile())
            services.openDocument (manualFile);
    }
    else if (button == &uiSizeButton)
    {
        // The choice arrives later through sizeChosen, not as a return value.
        showSizeMenu();
    }
}

void AboutBox::showSizeMenu()
{
    // The menu's look lives as long as the answer can still come, and no longer.
    auto menuLook = std::make_shared<LookAndFeelPopupMenu>();
    menuLook->setColour (juce::PopupMenu::backgroundColourId, juce::Colours::black);
    menuLook->setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xffadadad));

    juce::PopupMenu menu;
    menu.setLookAndFeel (menuLook.get());

    // Each percent is both the item id and its label, and 100 is marked as normal. No size is 0,
    // so a real choice never collides with the dismissed-menu answer.
    for (const auto percent : menuSizes)
        menu.addItem (percent, percent == 100 ? juce::String ("100% (Normal)") : juce::String (percent) + "%");

    // The normal size is always scrolled into view. The deletion check closes the menu if the box
    // is deleted while it is open.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&uiSizeButton)
                             .withItemThatMustBeVisible (100)
                             .withMinimumWidth (128)
                             .withMaximumNumColumns (0)
                             .withStandardItemHeight (0)
                             .withDeletionCheck (*this);

    juce::Component::SafePointer<AboutBox> safeThis (this);
    // The lambda holds its own share of menuLook, which keeps the look alive as long as the
    // services keep the callback.
    services.showMenu (menu, options, [safeThis, menuLook] (int chosen)
        {
            if (auto* box = safeThis.getComponent())
                box->sizeChosen (chosen); });
}

void AboutBox::sizeChosen (int percent)
{
    // 0 is a dismissed menu; anything but one of the offered sizes changes nothing either.
    if (std::find (std::begin (menuSizes), std::end (menuSizes), percent) == std::end (menuSizes))
        return;

    // Written both to the live settings and to the stored key. onScaleChange then lets the editor
    // reapply the scale.
    settings.uiScale = percent;
    settings.writeKey ("uiScale", percent);
    uiSizeButton.setButtonText (sizeButtonText (percent));

    if (onScaleChange != nullptr)
        onScaleChange();
}
