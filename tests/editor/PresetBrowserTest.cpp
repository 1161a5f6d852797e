/*
 * Drives the editor's preset browser through a fixture that records file dialogs, questions and
 * popup menus as fakes, then checks the menu it builds, the presetList of paths behind the menu
 * IDs, and the presetIndex that the arrows step. A press on the preset label builds the menu from
 * the factory folder, followed by a "User Presets" submenu. It fills presetList so that entry i is
 * the file of menu ID i, with entry 0 a placeholder, and choosing an ID loads that file. The
 * arrows then walk presetList by index. Later tests cover linked and oversized folder trees, and
 * menus or dialogs answered after the editor is gone.
 */
#include "PresetTestHelpers.h"

#include "editor/PresetFolderScan.h"

#include <unistd.h>

using EditorTest::mouseAt;
using EditorTest::PresetFixture;

namespace
{
/** The menu as text: "id:text" items, "---" separators, "[title]{...}" submenus, "(off)" for
    disabled entries. */
juce::String describe (const juce::PopupMenu& menu)
{
    juce::StringArray parts;

    // Recurses into each submenu, so nested folders come out as nested braces, and a submenu with
    // no items gives "{}".
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSeparator)
            parts.add ("---");
        else if (item.subMenu != nullptr)
            parts.add ("[" + item.text + "]{" + describe (*item.subMenu) + "}" + (item.isEnabled ? "" : "(off)"));
        else
            parts.add (juce::String (item.itemID) + ":" + item.text + (item.isEnabled ? "" : "(off)"));
    }

    return parts.joinIntoString (",");
}
} // namespace

TEST_F (PresetFixture, TheMenuShowsFactoryPresetsAndFoldersInOrderWithUserPresetsLast)
{
    // Sorting ignores case and compares whole file names: "a b.cvf" comes before "a.cvf" because a
    // space sorts before a dot, "x" comes before "Y", and "Y.CVF" is listed despite its capital
    // extension.
    for (const auto* name : { "x.cvf", "a b.cvf", "a.cvf", "Y.CVF", "Vol.2/y.cvf", "Vol.2/.hidden.cvf", "Only/Deeper/z.cvf" })
        writePreset (factory.getChildFile (name), name);

    // A file that is no preset is left out of the menu, while a folder with nothing in it still
    // shows, as a disabled empty submenu.
    factory.getChildFile ("notes.txt").replaceWithText ("x");
    factory.getChildFile ("Empty").createDirectory();
    writePreset (user.getChildFile ("u.cvf"), "u");
    writePreset (user.getChildFile ("Sub/v.cvf"), "v");

    auto& e = openEditor();
    e.presetLabel.mouseDown (mouseAt (e.presetLabel, { 5.0f, 5.0f }));

    ASSERT_EQ (fakes.menus.size(), 1u);
    // IDs run from 1 in menu order, depth first. A folder's presets come before its subfolders and
    // are followed by a separator when there are any. Titles drop the extension, so "Vol.2" shows
    // as "Vol", and hidden files are listed.
    EXPECT_EQ (describe (fakes.menus[0].menu),
        "1:a b,2:a,3:x,4:Y,---,[Empty]{}(off),[Only]{[Deeper]{5:z,---}},[Vol]{6:.hidden,7:y,---},"
        "[User Presets]{8:u,---,[Sub]{9:v,---}}");

    // Entry 0 is the placeholder that no menu ID reaches, so the loop starts at 1. Entries 1 to 7
    // follow the IDs above, subfolders included.
    const juce::StringArray expected { "zero", "a b.cvf", "a.cvf", "x.cvf", "Y.CVF", "Only/Deeper/z.cvf", "Vol.2/.hidden.cvf", "Vol.2/y.cvf" };

    for (int i = 1; i < expected.size(); ++i)
        EXPECT_EQ (e.presetList[i], factory.getChildFile (expected[i]).getFullPathName()) << i;

    EXPECT_EQ (e.presetList[8], user.getChildFile ("u.cvf").getFullPathName());
    EXPECT_EQ (e.presetList[9], user.getChildFile ("Sub/v.cvf").getFullPathName());
    EXPECT_EQ (e.presetList.size(), 10);

    const auto& options = fakes.menus[0].options;
    EXPECT_EQ (options.getTargetComponent(), &e.presetLabel);
    EXPECT_EQ (options.getMinimumWidth(), 230);
    EXPECT_EQ (options.getStandardItemHeight(), 24);
}

TEST_F (PresetFixture, WithoutPresetFoldersTheMenuHoldsOnlyAnEmptyUserEntry)
{
    auto& e = openEditor();
    e.presetLabel.mouseDown (mouseAt (e.presetLabel, { 5.0f, 5.0f }));

    ASSERT_EQ (fakes.menus.size(), 1u);
    // Neither folder exists yet, so the only item is the disabled user submenu. Choosing 0 stands
    // for a dismissed menu.
    EXPECT_EQ (describe (fakes.menus[0].menu), "[User Presets]{}(off)");
    fakes.menus[0].choose (0);

    EXPECT_EQ (e.presetList, juce::StringArray ("zero"));
    EXPECT_EQ (e.presetIndex, 0);

    // With only the placeholder in the list there is nothing to step to, so the arrows show
    // dimmed.
    e.presetLabel.mouseEnter (mouseAt (e.presetLabel, { 5.0f, 5.0f }));
    EXPECT_NEAR (e.presetNextButton.getAlpha(), 0.5f, 0.01f);
}

TEST_F (PresetFixture, PickNextAndPreviousFollowTheMenuAcrossFolders)
{
    for (const auto* name : { "a", "b", "Sub/c" })
        writePreset (factory.getChildFile (juce::String (name) + ".cvf"), juce::String (name).fromLastOccurrenceOf ("/", false, false));

    writePreset (user.getChildFile ("u.cvf"), "u");

    auto& e = openEditor();
    e.presetLabel.mouseDown (mouseAt (e.presetLabel, { 5.0f, 5.0f }));
    // The IDs here are a=1, b=2, c=3 in Sub and u=4 under User Presets, and the arrows step
    // through the same numbers.
    ASSERT_EQ (describe (fakes.menus[0].menu), "1:a,2:b,---,[Sub]{3:c,---},[User Presets]{4:u,---}");

    const auto latestBefore = processor.settings.latestPresetDir;
    fakes.menus[0].choose (2);
    EXPECT_EQ (e.presetIndex, 2);
    EXPECT_EQ (slotName (0), "b");

    click (e.presetNextButton);
    EXPECT_EQ (slotName (0), "c") << "on into the subfolder";
    click (e.presetNextButton);
    EXPECT_EQ (slotName (0), "u") << "from the last factory preset to the first user preset";
    EXPECT_EQ (e.presetIndex, 4);

    click (e.presetNextButton);
    EXPECT_EQ (e.presetIndex, 4) << "nothing after the last";

    // From index 4 the previous arrow goes to 3 (c), then 2 (b), then 1 (a), and then stays at 1,
    // because it stops above the placeholder.
    for (const auto* name : { "c", "b", "a", "a" })
    {
        click (e.presetPrevButton);
        EXPECT_EQ (slotName (0), name);
    }

    EXPECT_EQ (e.presetIndex, 1) << "the placeholder is never reached";
    EXPECT_EQ (processor.settings.latestPresetDir, latestBefore) << "browsing does not move the Load folder";
}

TEST_F (PresetFixture, AnIndexBeyondAShorterListLoadsNothingUntilItIsBackInside)
{
    const auto folder = root.getChildFile ("long");

    for (int i = 1; i <= 6; ++i)
        writePreset (folder.getChildFile ("p" + juce::String (i) + ".cvf"), "p" + juce::String (i));

    writePreset (factory.getChildFile ("f1.cvf"), "f1");
    writePreset (factory.getChildFile ("f2.cvf"), "f2");

    auto& e = openEditor();
    click (e.loadButton);
    // Loading through the dialog replaces presetList with that folder's presets: the placeholder,
    // then p1 to p6, so p6 sits at index 6.
    answerDialog (folder.getChildFile ("p6.cvf"));
    ASSERT_EQ (e.presetIndex, 6);

    e.presetLabel.mouseDown (mouseAt (e.presetLabel, { 5.0f, 5.0f }));
    // Opening the menu rebuilds the list from the preset folders (placeholder, f1, f2), which
    // leaves index 6 beyond its end.
    fakes.menus.back().choose (0);
    ASSERT_EQ (e.presetList.size(), 3);
    EXPECT_EQ (e.presetIndex, 6) << "a dismissed menu keeps the index";

    click (e.presetNextButton);
    EXPECT_EQ (e.presetIndex, 6);
    EXPECT_EQ (slotName (0), "p6");

    // The previous arrow still counts down from 6, but indices 5 to 3 have no entry, so nothing
    // loads and the slot keeps p6. Only at index 2 does f2 load.
    for (int expected = 5; expected >= 3; --expected)
    {
        click (e.presetPrevButton);
        EXPECT_EQ (e.presetIndex, expected);
        EXPECT_EQ (slotName (0), "p6") << "a position beyond the list names no file";
    }

    click (e.presetPrevButton);
    EXPECT_EQ (e.presetIndex, 2);
    EXPECT_EQ (slotName (0), "f2");
}

TEST_F (PresetFixture, TheArrowsShowWhileThePointerIsOverTheLabelOrAnArrow)
{
    writePreset (factory.getChildFile ("a.cvf"), "a");
    auto& e = openEditor();
    auto& label = e.presetLabel;
    const auto arrowsShown = [&e]
    { return e.presetNextButton.isVisible() && e.presetPrevButton.isVisible(); };
    const auto arrowsHidden = [&e]
    { return ! e.presetNextButton.isVisible() && ! e.presetPrevButton.isVisible(); };

    EXPECT_TRUE (arrowsHidden());
    EXPECT_EQ (e.presetNextButton.getAlpha(), 1.0f);

    // Entering the label shows both arrows, at half alpha while presetList holds nothing to step
    // to.
    label.mouseEnter (mouseAt (label, { 5.0f, 5.0f }));
    EXPECT_TRUE (arrowsShown());
    EXPECT_NEAR (e.presetNextButton.getAlpha(), 0.5f, 0.01f) << "nothing to step through yet";
    EXPECT_NEAR (e.presetPrevButton.getAlpha(), 0.5f, 0.01f);

    // The points are in label coordinates. At x=200 the pointer is still inside the label, where
    // the arrows sit, so they stay; x=230 lies outside and hides them.
    label.mouseExit (mouseAt (label, { 200.0f, 10.0f }));
    EXPECT_TRUE (arrowsShown()) << "onto an arrow, inside the label";
    label.mouseExit (mouseAt (label, { 230.0f, 10.0f }));
    EXPECT_TRUE (arrowsHidden());

    label.mouseEnter (mouseAt (label, { 5.0f, 5.0f }));
    e.presetPrevButton.mouseExit (mouseAt (e.presetPrevButton, { 30.0f, 5.0f }));
    EXPECT_TRUE (arrowsHidden()) << "leaving an arrow hides both";

    label.mouseEnter (mouseAt (label, { 5.0f, 5.0f }));
    label.mouseDown (mouseAt (label, { 5.0f, 5.0f }));
    EXPECT_TRUE (arrowsHidden()) << "the menu takes their place";
    fakes.menus.back().choose (0);

    label.mouseEnter (mouseAt (label, { 5.0f, 5.0f }));
    EXPECT_EQ (e.presetNextButton.getAlpha(), 1.0f) << "the menu filled the list";

    click (e.presetNextButton);
    EXPECT_TRUE (arrowsShown()) << "a click does not hide them";
    EXPECT_EQ (slotName (0), "a");
}

TEST_F (PresetFixture, LinksBackToAFolderAndHugeTreesDoNotRunAway)
{
    const auto loop = factory.getChildFile ("d");
    writePreset (loop.getChildFile ("in.cvf"), "in");
    // Two links inside d make cycles: "up" points at its parent, the factory folder, and "self"
    // points at d itself.
    ASSERT_EQ (::symlink ("..", loop.getChildFile ("up").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (loop.getFullPathName().toRawUTF8(), loop.getChildFile ("self").getFullPathName().toRawUTF8()), 0);

    auto& e = openEditor();
    e.presetLabel.mouseDown (mouseAt (e.presetLabel, { 5.0f, 5.0f }));
    ASSERT_EQ (fakes.menus.size(), 1u);
    // Both links appear only as disabled empty submenus, so the scan neither lists d again nor
    // climbs back into the factory folder.
    EXPECT_EQ (describe (fakes.menus[0].menu), "[d]{1:in,---,[self]{}(off),[up]{}(off)},[User Presets]{}(off)");

    // A chain deeper than the scan goes, and one folder with more entries than it reads.
    auto deep = user;

    // Writes p.cvf at depths 0 to maxDepth + 3. The scan keeps only depths 0 to maxDepth, which
    // gives maxDepth + 1 paths.
    for (int level = 0; level <= PresetFolderScan::maxDepth + 3; ++level)
    {
        writePreset (deep.getChildFile ("p.cvf"), "p");
        deep = deep.getChildFile ("n");
    }

    const auto crowded = root.getChildFile ("crowded");
    crowded.createDirectory();

    // Creates maxEntries + 100 empty preset files, of which list returns no more than maxEntries.
    for (int i = 0; i < PresetFolderScan::maxEntries + 100; ++i)
        crowded.getChildFile ("f" + juce::String (i) + ".cvf").create();

    PresetFolderScan scan;
    juce::PopupMenu menu;
    juce::StringArray paths;
    // IDs start at 1 here as well, and addItemsToMenu moves next past each one it hands out, so
    // next ends one past the number of paths. The scan adds no placeholder to paths.
    int next = 1;
    scan.addItemsToMenu (menu, paths, user, next);
    EXPECT_EQ (paths.size(), PresetFolderScan::maxDepth + 1);
    EXPECT_EQ (next, paths.size() + 1);

    EXPECT_EQ (PresetFolderScan().list (crowded).presets.size(), PresetFolderScan::maxEntries);
}

TEST_F (PresetFixture, NothingTouchesAnEditorClosedWhileADialogOrMenuWasOpen)
{
    const auto preset = writePreset (factory.getChildFile ("a.cvf"), "a");
    auto& e = openEditor();
    // A name the test can check at the end: any callback that reached the processor would load a
    // or rename slot 0.
    processor.presetSlots.setName (0, "Kept");

    // Opens a save dialog, a load dialog and a menu, and answers none of them; they become
    // dialogs[0], dialogs[1] and the last menu.
    click (e.saveButton);
    click (e.loadButton);
    e.presetLabel.mouseDown (mouseAt (e.presetLabel, { 5.0f, 5.0f }));

    // A question still open when the editor goes.
    user.getChildFile ("Typed.cvf").replaceWithText ("old");
    click (e.saveButton);
    fakes.dialogs.back().answer (user.getChildFile ("Typed"));
    ASSERT_EQ (fakes.questions.size(), 1u);

    const auto stateBefore = stateText (processor);
    // The menu callback is copied before the menu records are cleared, so it can still be called
    // once the editor is destroyed.
    auto choose = fakes.menus.back().choose;
    fakes.menus.clear();
    editor.reset();

    // Each pending answer arrives after the editor is gone: a save, a load, a menu choice, and a
    // yes to the overwrite question.
    fakes.dialogs[0].answer (user.getChildFile ("Saved.cvf"));
    fakes.dialogs[1].answer (preset);
    choose (1);
    fakes.questions[0].answer (true);

    EXPECT_FALSE (user.getChildFile ("Saved.cvf").exists());
    EXPECT_EQ (user.getChildFile ("Typed.cvf").loadFileAsString(), "old");
    EXPECT_EQ (stateText (processor), stateBefore);
    EXPECT_EQ (slotName (0), "Kept");
}

TEST_F (PresetFixture, ARealMenuThatOutlivesItsEditorClosesWithoutTouchingIt)
{
    ControlTest::ignoreXErrors();
    ASSERT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr) << "the menu needs a display";
    // Swaps the recorded fake for the platform menu, so a real popup window opens on the desktop.
    processor.services.showMenu = PlatformServices().showMenu;
    writePreset (factory.getChildFile ("a.cvf"), "a");
    processor.presetSlots.setName (0, "Kept");

    auto& e = openEditor();
    e.addToDesktop (0);
    e.setVisible (true);
    juce::Desktop::setMousePosition ({ 1279, 1023 }); // off the windows: the focus follows it
    EditorTest::pumpFor (30);

    auto& desktop = juce::Desktop::getInstance();
    // Counts the top-level windows, the editor's own included.
    const auto windowsBefore = desktop.getNumComponents();
    // Checked before any message runs: on a display without a window manager the menu soon
    // closes by itself for want of focus.
    e.presetLabel.mouseDown (mouseAt (e.presetLabel, { 5.0f, 5.0f }));
    ASSERT_GT (desktop.getNumComponents(), windowsBefore) << "the menu is shown";

    editor.reset();
    EditorTest::pumpFor (30);

    // Whenever the menu closes, it answers nothing to the editor that is gone.
    juce::PopupMenu::dismissAllActiveMenus();
    // Once the menu has closed, both its window and the editor's are gone, leaving one window
    // fewer than before the menu opened.
    EXPECT_TRUE (EditorTest::pumpUntil ([&desktop, windowsBefore]
        { return desktop.getNumComponents() == windowsBefore - 1; }));
    EXPECT_EQ (slotName (0), "Kept");
}
