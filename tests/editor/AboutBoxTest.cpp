/*
 * Tests the AboutBox panel on its own and inside the editor, on EditorFixture's processor and its
 * fake services. The fakes record opened URLs, opened documents and shown menus instead of
 * reaching the system. The stand-alone fixture gives the box a manual file in a temporary folder
 * of its own and counts onClose and onScaleChange calls. Its destructor answers any open menu and
 * restores the settings file. Clicks go through click(), which also runs the click's message, and
 * menus are answered through answerMenu. The editor tests check window size, the update notice,
 * and that a chosen UI size scales the editor and reaches the settings file.
 */
#include "EditorTestHelpers.h"

#include "BinaryData.h"
#include "editor/PanelTexts.h"

#include <iterator>

using EditorTest::EditorFixture;

namespace
{
/** What the settings file holds for a key, read back from the disk. */
juce::String storedValue (const juce::String& key)
{
    // A new PropertiesFile is read from disk, so the check sees what was saved rather than what
    // Settings holds in memory. "<missing>" tells an absent key from an empty value.
    juce::PropertiesFile file (Settings::getSettingsFile(), juce::PropertiesFile::Options());
    return file.containsKey (key) ? file.getValue (key) : juce::String ("<missing>");
}

juce::Image decoded (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

/** True when some pixel of the area is almost white. */
bool hasWhitishPixel (const juce::Image& image, juce::Rectangle<int> area)
{
    // Returns at the first pixel whose perceived brightness is above 0.9. An empty area gives
    // false.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getPerceivedBrightness() > 0.9f)
                return true;

    return false;
}

/** Clicks a button as a user would and runs the click's message. */
void click (juce::Button& button)
{
    // triggerClick posts the click as a message. Pumping runs it, so the handler has run before
    // the test checks anything.
    button.triggerClick();
    ControlTest::pumpMessages();
}

/** Answers the last menu shown, if any, and lets go of it the way a real menu does: the menu
    goes before its answer, which keeps the menu's look alive. */
void answerMenu (EditorTest::FakeServices& fakes, int id)
{
    // With no menu shown there is nothing to answer, so the destructors can call this safely at
    // any time.
    if (fakes.menus.empty())
        return;

    // The menu is taken off the fake list before it is answered, so a handler that shows a new
    // menu adds to a list that no longer holds this one.
    auto shown = std::move (fakes.menus.back());
    fakes.menus.pop_back();
    shown.menu = juce::PopupMenu();
    shown.choose (id);
}

/** Leaves the settings file as the other tests expect it. */
void restoreSettingsFile (Settings& settings)
{
    // uiScale goes back to 100 and lastSeenUpdate is removed and saved, so later tests reading the
    // file see no leftovers.
    settings.writeKey ("uiScale", 100);

    if (auto* file = settings.appProperties.getUserSettings())
    {
        file->removeValue ("lastSeenUpdate");
        file->saveIfNeeded();
    }
}
} // namespace

/** A box of its own, on the processor's settings and fake services, with a manual file that
    the test can create in a temporary folder. */
class AboutBoxTest : public EditorFixture
{
protected:
    AboutBoxTest()
    {
        // The folder must exist before a test writes the manual into it.
        folder.createDirectory();
        box.manualFile = folder.getChildFile ("manual.pdf");
        box.onClose = [this]
        { ++closes; };
        box.onScaleChange = [this]
        { ++scaleChanges; };
        // Sized to its own width and height, so the children's bounds match the expected
        // placements.
        box.setBounds (0, 0, box.boxWidth, box.boxHeight);
    }

    ~AboutBoxTest() override
    {
        // Answers with 0, the id of a dismissed menu, any menu a test left open. This happens
        // before the settings and folder are restored.
        chooseFromMenu (0);
        restoreSettingsFile (processor.settings);
        folder.deleteRecursively();
    }

    void chooseFromMenu (int id) { answerMenu (fakes, id); }

    // A name of its own: the test command runs tests of other processes at the same time.
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("corvanta-about-" + juce::Uuid().toString()) };
    // Built on the processor's settings and services, so the fakes record everything the box asks
    // of the outside.
    AboutBox box { processor.settings, processor.services };
    int closes = 0;
    int scaleChanges = 0;
};

//==============================================================================
TEST_F (AboutBoxTest, LaysOutItsChildrenOnceAndShowsTheNoticeAndManualOnlyWhenThere)
{
    struct Placement
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
    };

    // Expected child bounds, in box coordinates, for a box at its own size.
    const auto placements = [] (AboutBox& b) -> std::vector<Placement>
    {
        return {
            { &b.learnMoreButton, { 750, 421, 128, 36 } },
            { &b.closeButton, { 750, 467, 128, 36 } },
            { &b.openManualButton, { 750, 496, 128, 28 } },
            { &b.uiSizeButton, { 750, 614, 128, 28 } },
            { &b.menuArrow, { 860, 625, 8, 6 } },
            { &b.updateButton, { 99, 57, 328, 38 } },
        };
    };

    // Back to front; Close lies on top of the manual button where they overlap.
    const auto order = [] (AboutBox& b) -> std::vector<juce::Component*>
    { return { &b.uiSizeButton, &b.menuArrow, &b.openManualButton, &b.updateButton, &b.closeButton, &b.learnMoreButton }; };

    struct Row
    {
        const char* latestVersion;
        bool manualExists;
        float scale;
        bool noticeShown;
    };

    // An empty latest version means no notice. A version string with a quote and shell text is
    // expected to show no notice either. Scale 2 selects the double-density background.
    const Row rows[] {
        { "", false, 1.0f, false },
        { "", false, 2.0f, false },
        { "1.1.0", false, 1.0f, true },
        { "", true, 2.0f, false },
        { "1.1.0", true, 2.0f, true },
        { "1.1.0\"; rm -rf ~", true, 1.0f, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.latestVersion) + (row.manualExists ? " with manual" : "") + " at " + juce::String (row.scale));

        // A new box per row, so each row's layout is made from that row's state alone.
        AboutBox fresh { processor.settings, processor.services };
        fresh.manualFile = box.manualFile;
        fresh.setBounds (0, 0, fresh.boxWidth, fresh.boxHeight);
        fresh.latestVersion = row.latestVersion;

        // The manual is created or removed before the first paint, so the manual button's
        // visibility follows the file.
        if (row.manualExists)
            ASSERT_TRUE (fresh.manualFile.replaceWithText ("%PDF-1.4"));
        else
            fresh.manualFile.deleteFile();

        // Painting changes nothing about the children: which there are, their order and what shows.
        const auto childState = [&fresh]
        {
            // Records each child's address, visibility and bounds, so any added, replaced,
            // reordered or moved child changes the string.
            juce::StringArray state;

            for (auto* child : fresh.getChildren())
                state.add (juce::String::toHexString ((juce::pointer_sized_int) child) + (child->isVisible() ? " shown " : " hidden ") + child->getBounds().toString());

            return state.joinIntoString ("\n");
        };

        fresh.setVisible (true);
        const auto beforePainting = childState();
        const auto picture = ControlTest::render (fresh, row.scale);
        // A second render catches changes that only happen when painting repeats.
        ControlTest::render (fresh, row.scale);
        EXPECT_EQ (childState(), beforePainting);

        const auto children = order (fresh);
        ASSERT_EQ (fresh.getNumChildComponents(), (int) children.size()) << "painting adds no children";

        for (size_t i = 0; i < children.size(); ++i)
            EXPECT_EQ (fresh.getIndexOfChildComponent (children[i]), (int) i);

        for (const auto& p : placements (fresh))
        {
            EXPECT_EQ (p.component->getBounds(), p.bounds);
            EXPECT_FALSE (p.component->getWantsKeyboardFocus());
        }

        EXPECT_TRUE (fresh.closeButton.isVisible());
        EXPECT_TRUE (fresh.learnMoreButton.isVisible());
        EXPECT_TRUE (fresh.uiSizeButton.isVisible());
        EXPECT_TRUE (fresh.menuArrow.isVisible());
        EXPECT_EQ (fresh.openManualButton.isVisible(), row.manualExists);
        EXPECT_EQ (fresh.updateButton.isVisible(), row.noticeShown);
        EXPECT_EQ (fresh.closeButton.getButtonText(), "Close");
        EXPECT_EQ (fresh.learnMoreButton.getButtonText(), "Learn More");
        EXPECT_EQ (fresh.openManualButton.getButtonText(), "Open Manual");

        if (row.noticeShown)
            EXPECT_EQ (fresh.updateButton.getButtonText(), juce::String (juce::CharPointer_UTF8 ("Version 1.1.0 is available. Download update \xc2\xbb")));
        else
            EXPECT_EQ (fresh.updateButton.getButtonText(), "");

        // The background at the display's density, with the version written over it.
        const auto single = decoded (BinaryData::aboutBackground_png, BinaryData::aboutBackground_pngSize);
        const auto twin = decoded (BinaryData::aboutBackground2x_png, BinaryData::aboutBackground2x_pngSize);
        const auto& background = row.scale > 1.0f ? twin : single;
        // Whole-number scale for turning logical pixel positions into image pixels.
        const auto s = (int) row.scale;

        // Three spots away from any text must match the background image exactly.
        for (const auto& spot : { juce::Point<int> { 5, 5 }, { 600, 300 }, { 1000, 650 } })
            EXPECT_EQ (ControlTest::argbAt (picture, spot.x * s, spot.y * s), ControlTest::argbAt (background, spot.x * s, spot.y * s));

        // The version text's area in logical units, scaled to image pixels.
        const juce::Rectangle<int> versionArea { 169 * s, 37 * s, 186 * s, 16 * s };
        EXPECT_TRUE (hasWhitishPixel (picture, versionArea));
        EXPECT_FALSE (hasWhitishPixel (background, versionArea)) << "the version text is what makes it white";

        // The notice's red bar, or the background where it would be.
        const auto noticeSpot = ControlTest::argbAt (picture, (99 + 4) * s, (57 + 19) * s);
        EXPECT_EQ (noticeSpot == 0xffe95050u, row.noticeShown);
    }
}

TEST_F (AboutBoxTest, TheNoticeDrawsItsTextBesideTheStars)
{
    box.latestVersion = "1.1.0";
    box.setVisible (true);

    for (auto scale : { 1.0f, 2.0f })
    {
        // The notice button alone, so its coordinates start at the button's own corner.
        const auto picture = ControlTest::render (box.updateButton, scale);
        const auto s = (int) scale;
        EXPECT_EQ (ControlTest::argbAt (picture, 4 * s, 19 * s), 0xffe95050u);
        EXPECT_TRUE (hasWhitishPixel (picture, { 11 * s, 6 * s, 26 * s, 26 * s })) << "the stars";
        EXPECT_TRUE (hasWhitishPixel (picture, { 46 * s, 0, 276 * s, 38 * s })) << "the text";
        // The leftmost 10 pixels hold no stars and no text.
        EXPECT_FALSE (hasWhitishPixel (picture, { 0, 0, 10 * s, 38 * s }));
    }
}

//==============================================================================
TEST_F (AboutBoxTest, EveryButtonReachesTheOutsideOnlyThroughTheServicesWithOurOwnAddresses)
{
    box.latestVersion = "1.1.0";
    ASSERT_TRUE (box.manualFile.replaceWithText ("%PDF-1.4"));
    box.setVisible (true);

    // Learn More opens the product page through the fake services only.
    click (box.learnMoreButton);
    ASSERT_EQ (fakes.openedUrls.size(), 1u);
    EXPECT_EQ (fakes.openedUrls[0].toString (false), PanelTexts::productPage().toString (false));
    EXPECT_TRUE (fakes.openedUrls[0].toString (false).endsWith ("/corvanta-pro.html"));

    // The update button opens the store account page, and the version is not part of that address.
    click (box.updateButton);
    ASSERT_EQ (fakes.openedUrls.size(), 2u);
    EXPECT_EQ (fakes.openedUrls[1].toString (false), PanelTexts::storeAccountPage().toString (false));
    EXPECT_FALSE (fakes.openedUrls[1].toString (false).contains ("1.1.0"));

    // The manual is opened as a document, not as a URL.
    click (box.openManualButton);
    ASSERT_EQ (fakes.openedDocuments.size(), 1u);
    EXPECT_EQ (fakes.openedDocuments[0], box.manualFile);

    // A manual removed while the box shows: its button stays, and does nothing.
    box.manualFile.deleteFile();
    click (box.openManualButton);
    EXPECT_TRUE (box.openManualButton.isVisible());
    EXPECT_EQ (fakes.openedDocuments.size(), 1u);

    // Nothing so far has closed the box.
    EXPECT_EQ (closes, 0);
    click (box.closeButton);
    EXPECT_FALSE (box.isVisible());
    EXPECT_EQ (closes, 1);
    EXPECT_EQ (fakes.openedUrls.size(), 2u);
    // Closing shows no menu.
    EXPECT_TRUE (fakes.menus.empty());
}

TEST_F (AboutBoxTest, TheManualsPlaceIsFixedBelowTheApplicationsFolder)
{
    // A box built without a manual file set uses the default path.
    const AboutBox plain { processor.settings, processor.services };
    const auto expected = juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory)
                              .getChildFile ("Velkaro/Corvanta/manual-file-name-here.pdf");
    EXPECT_EQ (plain.manualFile, expected);
    EXPECT_EQ (AboutBox::defaultManualFile(), expected);
}

TEST_F (AboutBoxTest, CallbacksThatWereNeverSetDoNothing)
{
    // Empty callbacks must not be called.
    box.onClose = nullptr;
    box.onScaleChange = nullptr;
    box.setVisible (true);

    click (box.uiSizeButton);
    // The choice still reaches the settings and the button text without an onScaleChange handler.
    chooseFromMenu (125);
    EXPECT_EQ (processor.settings.uiScale, 125);
    EXPECT_EQ (box.uiSizeButton.getButtonText(), "UI 125%");

    click (box.closeButton);
    EXPECT_FALSE (box.isVisible());
}

//==============================================================================
TEST_F (AboutBoxTest, TheSizeMenuOffersSevenSizesAndStoresTheChoice)
{
    box.setVisible (true);
    // The menu scrolls to the item matching the button's current size, 100 here.
    box.uiSizeButton.setButtonText ("UI 100%");

    click (box.uiSizeButton);
    ASSERT_EQ (fakes.menus.size(), 1u);

    const auto& shown = fakes.menus[0];
    EXPECT_EQ (shown.options.getTargetComponent(), &box.uiSizeButton);
    EXPECT_EQ (shown.options.getItemThatMustBeVisible(), 100);
    EXPECT_EQ (shown.options.getMinimumWidth(), 128);
    EXPECT_EQ (shown.options.getMaximumNumColumns(), 0);
    EXPECT_EQ (shown.options.getStandardItemHeight(), 0);

    juce::StringArray items;

    // All seven items are enabled and none is ticked.
    for (juce::PopupMenu::MenuItemIterator it (shown.menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (item.isTicked);
        items.add (juce::String (item.itemID) + " " + item.text);
    }

    EXPECT_EQ (items.joinIntoString ("|"), "75 75%|85 85%|100 100% (Normal)|115 115%|125 125%|135 135%|150 150%");

    struct Row
    {
        int chosen;
        int expectedScale; // 0: nothing changes
    };

    // Dismissed, an id the menu does not have, each size, and the size already set once more.
    const Row rows[] { { 0, 0 }, { 90, 0 }, { -1, 0 }, { 115, 115 }, { 75, 75 }, { 150, 150 }, { 150, 150 }, { 100, 100 } };
    // Closes the menu opened above before the rows begin, so each row opens exactly one menu.
    chooseFromMenu (0);

    int expectedChanges = 0;
    int lastScale = 100;
    // Resets the scale in memory and on disk, so the rows that change nothing find 100 in both
    // places.
    processor.settings.uiScale = 100;
    restoreSettingsFile (processor.settings);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.chosen);
        click (box.uiSizeButton);
        ASSERT_EQ (fakes.menus.size(), 1u);
        chooseFromMenu (row.chosen);

        // Rows with 0 change nothing. 150 chosen twice counts as two changes, so choosing the size
        // already set still calls onScaleChange.
        if (row.expectedScale != 0)
        {
            ++expectedChanges;
            lastScale = row.expectedScale;
        }

        EXPECT_EQ (processor.settings.uiScale, lastScale);
        EXPECT_EQ (storedValue ("uiScale"), juce::String (lastScale)) << "written at once";
        EXPECT_EQ (box.uiSizeButton.getButtonText(), "UI " + juce::String (lastScale) + "%");
        EXPECT_EQ (scaleChanges, expectedChanges);
    }
}

TEST_F (AboutBoxTest, AnAnswerAfterTheBoxHasGoneIsDropped)
{
    {
        // The box is destroyed while its menu is still open in the fakes.
        AboutBox shortLived { processor.settings, processor.services };
        shortLived.onScaleChange = [this]
        { ++scaleChanges; };
        click (shortLived.uiSizeButton);
    }

    ASSERT_EQ (fakes.menus.size(), 1u);
    // An answer arriving after the box has gone changes neither the scale nor the count.
    chooseFromMenu (150);
    EXPECT_EQ (processor.settings.uiScale, 100);
    EXPECT_EQ (scaleChanges, 0);
}

//==============================================================================
class AboutBoxInEditorTest : public EditorFixture
{
protected:
    ~AboutBoxInEditorTest() override
    {
        // Each menu is emptied before the list is cleared, in the same order answerMenu uses.
        for (auto& shown : fakes.menus)
            shown.menu = juce::PopupMenu();

        fakes.menus.clear();
        processor.settings.uiScale = 100;
        restoreSettingsFile (processor.settings);
    }

    void chooseFromMenu (int id)
    {
        // Each answer expects exactly one menu open.
        ASSERT_EQ (fakes.menus.size(), 1u);
        answerMenu (fakes, id);
    }
};

TEST_F (AboutBoxInEditorTest, ShowingGrowsTheWindowClearsTheHighlightAndClosingRestoresIt)
{
    struct Row
    {
        const char* latestVersion;
        int uiScale;
        bool remembered;
    };

    // Versions 1.1.0 and 1.2.0 are remembered, at scales 100 and 90. The version with a quote and
    // shell text is neither shown nor stored.
    const Row rows[] {
        { "", 100, false },
        { "1.1.0", 100, true },
        { "1.2.0", 90, true },
        { "1.3.0\"; rm -rf ~", 150, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.latestVersion);
        restoreSettingsFile (processor.settings);
        processor.settings.uiScale = row.uiScale;
        // Set in memory only. The check after showing proves the box writes the file but leaves
        // this field alone.
        processor.settings.lastSeenUpdate = "1.0.5";
        processor.presetSlots.setName (0, "Kept");
        auto& e = openEditor();

        processor.settings.latestVersion = row.latestVersion;
        processor.settings.updateAvailable = true;
        // The toggle is on beforehand, so the test can see that showing the box clears it.
        e.infoToggle.setToggleState (true, juce::dontSendNotification);

        // Some state the box must leave alone.
        ProcessorTestHelpers::setParameter (processor, ParameterIDs::width, 42.0f);
        // Lets pending messages run, so the snapshot is taken after the parameter change has
        // settled.
        EditorTest::pumpFor (30);
        const auto stateBefore = processor.valueTreeState.copyState().toXmlString();

        click (e.infoToggle);
        ASSERT_TRUE (e.aboutBox.isVisible());
        // The editor grows from 863 x 445 to the box's 1085 x 668 while the box shows.
        EXPECT_EQ (e.getWidth(), 1085);
        EXPECT_EQ (e.getHeight(), 668);
        EXPECT_EQ (e.aboutBox.getBounds(), juce::Rectangle<int> (0, 0, 1085, 668));
        EXPECT_FALSE (e.infoToggle.getToggleState());
        EXPECT_FALSE (processor.settings.updateAvailable);
        EXPECT_EQ (e.aboutBox.uiSizeButton.getButtonText(), "UI " + juce::String (row.uiScale) + "%");
        // The editor's horizontal scale is uiScale / 100: for example, 90 gives 0.9.
        EXPECT_NEAR (e.getTransform().mat00, row.uiScale * 0.01f, 1e-6);
        EXPECT_EQ (e.aboutBox.updateButton.isVisible(), row.remembered);
        EXPECT_EQ (storedValue ("lastSeenUpdate"), row.remembered ? juce::String (row.latestVersion) : "<missing>");
        EXPECT_EQ (processor.settings.lastSeenUpdate, "1.0.5") << "the field waits for the next processor";

        if (row.remembered)
        {
            EXPECT_EQ (e.aboutBox.updateButton.getButtonText(), AboutBox::updateNoticeText (row.latestVersion));
        }

        // The editor's own picture stays off while the box covers it.
        const auto covered = ControlTest::renderAt (863, 445, 1.0f, [&] (juce::Graphics& g)
            { e.paint (g); });
        // The editor's own paint draws nothing over its usual area while the box covers it.
        EXPECT_TRUE (ControlTest::isTransparent (covered, { 0, 0, 863, 445 }));

        click (e.aboutBox.closeButton);
        EXPECT_FALSE (e.aboutBox.isVisible());
        EXPECT_EQ (e.getWidth(), 863);
        EXPECT_EQ (e.getHeight(), 445);
        EXPECT_FALSE (e.infoToggle.getToggleState());
        EditorTest::pumpFor (30);
        EXPECT_EQ (processor.valueTreeState.copyState().toXmlString(), stateBefore);
        EXPECT_EQ (e.presetLabel.getText(), "Kept");
        EXPECT_NEAR (e.widthSlider.getValue(), 42.0, 1e-3);

        // Nothing from the version reply left the process.
        EXPECT_TRUE (fakes.openedUrls.empty());
        EXPECT_TRUE (fakes.openedDocuments.empty());
        // A new editor for each row, so no state from a showing carries over.
        editor.reset();
    }
}

TEST_F (AboutBoxInEditorTest, ASecondShowingRemembersTheNewestVersionAgain)
{
    auto& e = openEditor();

    for (const auto* version : { "1.1.0", "1.2.0" })
    {
        processor.settings.latestVersion = version;
        click (e.infoToggle);
        // Each showing stores the newest version again, overwriting the older one.
        EXPECT_EQ (storedValue ("lastSeenUpdate"), version);
        EXPECT_EQ (e.aboutBox.updateButton.getButtonText(), AboutBox::updateNoticeText (version));
        click (e.aboutBox.closeButton);
    }
}

TEST_F (AboutBoxInEditorTest, AChosenSizeScalesTheEditorAtOnceOnTopOfTheHostsScale)
{
    auto& e = openEditor();
    // The host scale is 2, so 150% gives 3.0 and 75% gives 1.5.
    e.setScaleFactor (2.0f);
    click (e.infoToggle);

    struct Row
    {
        int chosen;
        float expected;
    };

    // 150 chosen twice keeps 3.0, and a dismissed menu (0) keeps it too.
    const Row rows[] { { 150, 3.0f }, { 150, 3.0f }, { 0, 3.0f }, { 75, 1.5f } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.chosen);
        click (e.aboutBox.uiSizeButton);
        chooseFromMenu (row.chosen);

        EXPECT_NEAR (e.getTransform().mat00, row.expected, 1e-6);
        EXPECT_EQ (e.getWidth(), 1085);
        EXPECT_EQ (e.getHeight(), 668);
        // The on-screen width is 1085 times the total scale, within a pixel.
        EXPECT_NEAR ((float) e.localAreaToGlobal (e.getLocalBounds()).getWidth(), 1085.0f * row.expected, 1.0f);
        EXPECT_TRUE (e.aboutBox.isVisible());
        EXPECT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f) << "the process-wide factor stays";
    }

    click (e.aboutBox.closeButton);
    EXPECT_EQ (e.getWidth(), 863);
    EXPECT_EQ (e.getHeight(), 445);
    // After closing, the 75% choice on top of the host's 2 stays: 1.5.
    EXPECT_NEAR (e.getTransform().mat00, 1.5f, 1e-6);

    // The next editor, of this processor or of one made later, opens at the chosen size.
    editor.reset();
    // A new editor has no host scale, so the chosen 75% alone gives 0.75.
    EXPECT_NEAR (openEditor().getTransform().mat00, 0.75f, 1e-6);

    // A processor made later reads 75 from the settings file.
    QenCorvantaAudioProcessor later;
    EXPECT_EQ (later.settings.uiScale, 75);
}

TEST_F (AboutBoxInEditorTest, ARealMenuStillOpenWhenTheEditorClosesGoesQuietlyWithIt)
{
    const PlatformServices real;
    // A real menu from the platform services replaces the fake one for this test.
    processor.services.showMenu = real.showMenu;

    auto& e = openEditor();
    ControlTest::ignoreXErrors();
    e.addToDesktop (0);
    e.setVisible (true);
    EditorTest::pumpFor (30);

    // Without a window peer no real menu can open.
    if (e.getPeer() == nullptr)
        GTEST_SKIP() << "needs a display";

    // On a display without a window manager the focus follows the pointer, and a menu closes
    // by itself soon after it opens unless a window of the process has the focus: the pointer
    // is kept off the windows, so the test does not depend on where an earlier one left it.
    juce::Desktop::setMousePosition ({ 1279, 1023 });
    EditorTest::pumpFor (30);

    // Collects any assertion failures raised while the menu and editor go away.
    EditorTest::AssertionCounter logger;

    // An open real menu counts as a modal component, and nothing else here is modal.
    const auto menusOpen = []
    { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); };

    click (e.infoToggle);

    // Only the click's own message runs before the check: the menu may close soon after.
    e.aboutBox.uiSizeButton.triggerClick();

    // Runs up to 100 messages, stopping as soon as the menu is open.
    for (int i = 0; i < 100 && menusOpen() == 0; ++i)
        juce::dispatchNextMessageOnSystemQueue (true);

    EXPECT_EQ (menusOpen(), 1);

    // The editor goes first, with the menu still open, and the menu is then dismissed.
    editor.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (EditorTest::pumpUntil ([&]
        { return menusOpen() == 0; }));
    EditorTest::pumpFor (50);

    EXPECT_TRUE (logger.failures.isEmpty()) << logger.failures.joinIntoString ("\n");
    // The menu went away unanswered, so the scale stays at 100.
    EXPECT_EQ (processor.settings.uiScale, 100);
}
