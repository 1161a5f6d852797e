/*
 * Checks the editor's preset files end to end. Saving writes a fixed XML layout to the path chosen
 * in a fake file dialog. Loading by dialog, by drop or by a direct call restores the parameters
 * and the slot name. Names taken from presets are cleaned before the save dialog proposes them.
 * Each test presses the editor's buttons, answers the recorded dialogs and questions, and reads
 * back the files, the processor state and the slot names, where a leading asterisk marks a slot
 * changed since it was loaded or saved. Malformed or oversized files must leave the state and the
 * names as they were, while the editor still refreshes its widgets.
 */
#include "PresetTestHelpers.h"

#include "editor/PresetFile.h"

using EditorTest::PresetFixture;

namespace
{
/** What a fresh processor saved as "Warm" at the fixtures' clock writes, byte for byte. */
const char* const goldenWarm = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                               "\r\n"
                               "<Corvanta Version=\"1.0.3\" Date=\"12-14-26 09:30:05\" PresetName=\"Warm\">\r\n"
                               "  <PARAM id=\"bypassParam\" value=\"0.0\"/>\r\n"
                               "  <PARAM id=\"freqParam\" value=\"300.0000305175781\"/>\r\n"
                               "  <PARAM id=\"gainParam\" value=\"0.0\"/>\r\n"
                               "  <PARAM id=\"harmDriveParam\" value=\"0.0\"/>\r\n"
                               "  <PARAM id=\"inputParam\" value=\"0.0\"/>\r\n"
                               "  <PARAM id=\"modeParam\" value=\"0.0\"/>\r\n"
                               "  <PARAM id=\"monFocusParam\" value=\"0.0\"/>\r\n"
                               "  <PARAM id=\"monMsParam\" value=\"0.0\"/>\r\n"
                               "  <PARAM id=\"monSourceParam\" value=\"0.0\"/>\r\n"
                               "  <PARAM id=\"outputParam\" value=\"0.0\"/>\r\n"
                               "  <PARAM id=\"slopeParam\" value=\"0.0\"/>\r\n"
                               "  <PARAM id=\"widthParam\" value=\"100.0\"/>\r\n"
                               "</Corvanta>\r\n";

// Reads the whole file, so the comparison covers every byte, including the CRLF line ends.
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}
} // namespace

TEST_F (PresetFixture, SaveWritesTheFileByteForByteAndNamesTheSlotAfterIt)
{
    auto& e = openEditor();
    processor.presetSlots.setName (0, "Warm");
    // markModified adds the asterisk that the label shows, while the save must propose and write
    // the bare name.
    processor.presetSlots.markModified (0);
    e.updateAfterLoadingPreset();
    ASSERT_EQ (e.presetLabel.getText(), "*Warm");

    click (e.saveButton);
    ASSERT_EQ (fakes.dialogs.size(), 1u);
    const auto& request = fakes.dialogs[0].request;
    EXPECT_EQ (request.title, "Save preset");
    EXPECT_TRUE (request.save);
    EXPECT_EQ (request.filePatterns, "*.cvf");
    EXPECT_EQ (request.initialFileOrDirectory, user.getChildFile ("Warm")) << "the mark is not proposed";
    EXPECT_TRUE (user.isDirectory()) << "the user folder is made for the dialog";

    const auto latestBefore = processor.settings.latestPresetDir;
    answerDialog (user.getChildFile ("Warm.cvf"));

    const auto written = bytesOf (user.getChildFile ("Warm.cvf"));
    // The golden text fixes the declaration, the CRLF line ends, the root attributes, and one
    // PARAM per parameter, sorted by id and written in plain units.
    EXPECT_EQ (written.toString(), juce::String (goldenWarm));
    EXPECT_EQ (e.presetLabel.getText(), "Warm");
    EXPECT_EQ (slotName (0), "Warm");
    EXPECT_EQ (processor.settings.latestPresetDir, latestBefore) << "a save into the user folder is not remembered";
    EXPECT_TRUE (fakes.messages.isEmpty());
}

TEST_F (PresetFixture, SaveThenLoadRestoresEveryParameterAndTheNameWithoutTheMark)
{
    auto& e = openEditor();
    const auto outside = root.getChildFile ("Elsewhere");
    outside.createDirectory();

    juce::Array<float> saved;

    for (auto* p : processor.getParameters())
    {
        // Each parameter goes to whichever end of 0..1 lies farther from its current value, so
        // every saved value differs from what a fresh processor holds.
        const auto value = p->getValue() < 0.5f ? 1.0f : 0.0f;
        p->setValueNotifyingHost (value);
        saved.add (p->getValue());
    }

    click (e.saveButton);
    // The preset goes to a folder outside the user folder, and the later load dialog opens there.
    answerDialog (outside.getChildFile ("Round.cvf"));
    ASSERT_TRUE (outside.getChildFile ("Round.cvf").existsAsFile());
    EXPECT_EQ (processor.settings.latestPresetDir, outside.getFullPathName()) << "a save elsewhere is remembered";
    EXPECT_EQ (processor.settings.appProperties.getUserSettings()->getValue ("latestPresetDir"), outside.getFullPathName());

    // Inverting every value marks slot 0 as modified, as the asterisk shows.
    for (int i = 0; i < saved.size(); ++i)
        processor.getParameters()[i]->setValueNotifyingHost (1.0f - saved[i]);

    EXPECT_EQ (slotName (0), "*Round");

    click (e.loadButton);
    ASSERT_EQ (fakes.dialogs.size(), 2u);
    EXPECT_EQ (fakes.dialogs[1].request.title, "Load preset");
    EXPECT_FALSE (fakes.dialogs[1].request.save);
    EXPECT_EQ (fakes.dialogs[1].request.initialFileOrDirectory, outside);
    answerDialog (outside.getChildFile ("Round.cvf"));

    for (int i = 0; i < processor.getParameters().size(); ++i)
        EXPECT_EQ (processor.getParameters()[i]->getValue(), saved[i]) << processor.getParameters()[i]->getName (32);

    EXPECT_EQ (e.presetLabel.getText(), "Round");
    EXPECT_EQ (slotName (0), "Round");
    EXPECT_TRUE (processor.presetJustLoaded.load());
    // After the load, presetList holds that folder's presets behind the placeholder, and Round is
    // the only one.
    EXPECT_EQ (e.presetList, juce::StringArray ("zero", outside.getChildFile ("Round.cvf").getFullPathName()));
    EXPECT_EQ (e.presetIndex, 1);

    // presetJustLoaded clears once messages run, and only after that does a parameter change mark
    // the slot again.
    EXPECT_TRUE (EditorTest::pumpUntil ([this]
        { return ! processor.presetJustLoaded.load(); }));
    processor.getParameters()[1]->setValueNotifyingHost (0.25f);
    EXPECT_EQ (slotName (0), "*Round") << "changes after the load mark the slot again";
}

TEST_F (PresetFixture, ANameFromAPresetNeverLeadsTheSaveDialogOutOfTheUserFolder)
{
    auto& e = openEditor();

    struct Row
    {
        const char* name;
        const char* proposed; // empty: the folder itself
    };

    // Proposed names lose slashes, backslashes, line breaks and one leading asterisk. What remains
    // of "..", "*.." or an empty name proposes the folder itself, so every start lies in the user
    // folder or directly under it.
    const Row rows[] { { "../../../.config/autostart/x", ".......configautostartx" }, { "..", "" }, { "*..", "" }, { "a/b\\c", "abc" }, { "**Two", "*Two" }, { "Line\nBreak", "LineBreak" }, { "", "" } };

    for (const auto& row : rows)
    {
        processor.presetSlots.setName (0, row.name);
        e.updateAfterLoadingPreset();
        click (e.saveButton);

        const auto start = fakes.dialogs.back().request.initialFileOrDirectory;
        EXPECT_EQ (start, juce::String (row.proposed).isEmpty() ? user : user.getChildFile (row.proposed)) << row.name;
        EXPECT_TRUE (start == user || start.getParentDirectory() == user) << row.name;

        // An empty file stands for a cancelled dialog: nothing is written and the slot name stays.
        answerDialog ({});
        EXPECT_EQ (slotName (0), row.name) << "a cancelled save changes nothing";
    }

    // Every row was cancelled, so the user folder is still empty.
    EXPECT_EQ (user.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    // A user folder that is no absolute path gives the dialog no start at all.
    processor.settings.userPresetDir = "relative/folder";
    processor.presetSlots.setName (0, "x");
    e.updateAfterLoadingPreset();
    click (e.saveButton);
    EXPECT_EQ (fakes.dialogs.back().request.initialFileOrDirectory, juce::File());
    answerDialog ({});
}

TEST_F (PresetFixture, ANameTypedWithoutTheExtensionGetsItAndNeverReplacesAFileUnasked)
{
    auto& e = openEditor();
    const auto target = user.getChildFile ("Typed.cvf");

    click (e.saveButton);
    // The name was chosen without an extension, so .cvf is appended. Typed.cvf does not exist yet,
    // so nothing is asked.
    answerDialog (user.getChildFile ("Typed"));
    EXPECT_TRUE (target.existsAsFile());
    EXPECT_FALSE (user.getChildFile ("Typed").exists());
    EXPECT_TRUE (fakes.questions.empty()) << "nothing to replace";
    EXPECT_EQ (slotName (0), "Typed");

    target.replaceWithText ("old");
    processor.presetSlots.setName (0, "Other");
    e.updateAfterLoadingPreset();

    click (e.saveButton);
    // Typed.cvf now exists, so the editor asks before writing, and the question gives the full
    // file name.
    answerDialog (user.getChildFile ("Typed"));
    ASSERT_EQ (fakes.questions.size(), 1u);
    EXPECT_TRUE (fakes.questions[0].text.contains ("Typed.cvf"));
    EXPECT_EQ (target.loadFileAsString(), "old") << "nothing is written before the answer";

    // Answering no keeps the old file and the current slot name.
    fakes.questions[0].answer (false);
    EXPECT_EQ (target.loadFileAsString(), "old");
    EXPECT_EQ (slotName (0), "Other");

    click (e.saveButton);
    answerDialog (user.getChildFile ("Typed"));
    ASSERT_EQ (fakes.questions.size(), 2u);
    fakes.questions[1].answer (true);
    EXPECT_TRUE (target.loadFileAsString().contains ("PresetName=\"Typed\""));
    EXPECT_EQ (slotName (0), "Typed");

    // A name chosen with its extension was confirmed by the dialog itself.
    click (e.saveButton);
    // No new question is asked, so the count stays at 2.
    answerDialog (target);
    EXPECT_EQ (fakes.questions.size(), 2u);

    // A dotted name keeps its dots and gets the extension after them.
    click (e.saveButton);
    // "Vol.2" is taken as a whole name, not as a name with an extension, so .cvf goes after the 2.
    answerDialog (user.getChildFile ("Vol.2"));
    EXPECT_TRUE (user.getChildFile ("Vol.2.cvf").existsAsFile());
    EXPECT_EQ (slotName (0), "Vol.2");
}

TEST_F (PresetFixture, AFailedSaveIsReportedAndRenamesNothing)
{
    auto& e = openEditor();
    // A plain file stands where the parent folder should be, so the write fails.
    const auto notAFolder = root.getChildFile ("plain");
    notAFolder.replaceWithText ("x");
    processor.presetSlots.setName (0, "Kept");
    processor.presetSlots.markModified (0);
    e.updateAfterLoadingPreset();
    const auto latestBefore = processor.settings.latestPresetDir;

    click (e.saveButton);
    answerDialog (notAFolder.getChildFile ("New.cvf"));

    // Two message strings are recorded, and the first is checked. The slot and the label keep both
    // the name and its mark, and latestPresetDir stays where it was.
    ASSERT_EQ (fakes.messages.size(), 2);
    EXPECT_EQ (fakes.messages[0], "Preset not saved");
    EXPECT_EQ (slotName (0), "*Kept");
    EXPECT_EQ (e.presetLabel.getText(), "*Kept");
    EXPECT_EQ (processor.settings.latestPresetDir, latestBefore);
}

TEST_F (PresetFixture, ABadPresetChangesNothingAndTheRefreshStillRuns)
{
    auto& e = openEditor();
    const auto folder = root.getChildFile ("bad");
    folder.createDirectory();
    folder.getChildFile ("secret.txt").replaceWithText ("SECRET");

    const juce::String head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Builds a preset with a valid gain and a width from the given text. Gain 3.0 alone would
    // change the state, so an unchanged state shows the whole file was refused, not just the bad
    // width.
    const auto withWidth = [&head] (const juce::String& value)
    { return head + "<Corvanta PresetName=\"Bad\"><PARAM id=\"gainParam\" value=\"3.0\"/><PARAM id=\"widthParam\" value=\"" + value + "\"/></Corvanta>"; };

    // Nests 5000 elements inside the root.
    juce::String deep = head + "<Corvanta PresetName=\"Deep\">";

    for (int i = 0; i < 5000; ++i)
        deep << "<a>";

    for (int i = 0; i < 5000; ++i)
        deep << "</a>";

    deep << "</Corvanta>";

    struct Row
    {
        const char* what;
        juce::String text; // "-": no file at all
    };

    // Neither kind of DTD may reach the slot name: the entity rows would change it, and the
    // external one refers to secret.txt in the same folder.
    const Row rows[] {
        { "missing", "-" },
        { "empty", "" },
        { "truncated", head + "<Corvanta PresetName=\"Cut\"><PARAM id=\"widthParam\" value=\"5" },
        { "another root", head + "<Other PresetName=\"Other\"><PARAM id=\"widthParam\" value=\"5.0\"/></Other>" },
        { "entity declarations", head + "<!DOCTYPE Corvanta [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><Corvanta PresetName=\"&b;\"/>" },
        { "external DTD naming a file beside it", head + "<!DOCTYPE Corvanta SYSTEM \"secret.txt\"><Corvanta PresetName=\"&secret;\"/>" },
        { "deep nesting", deep },
        { "NaN", withWidth ("nan") },
        { "infinite", withWidth ("inf") },
        { "minus infinite", withWidth ("-inf") },
        { "huge", withWidth ("1e300") },
        { "beyond the range", withWidth ("100.5") },
        { "not a number", withWidth ("5 percent") },
    };

    for (const auto& row : rows)
    {
        const auto file = folder.getChildFile (juce::String (row.what).replaceCharacter (' ', '_') + ".cvf");

        if (row.text != "-")
            file.replaceWithText (row.text);

        // Slot 0 is reset to "*Before" ahead of each drop, and the state snapshot is taken after
        // that.
        processor.presetSlots.setName (0, "Before");
        processor.presetSlots.markModified (0);
        e.updateAfterLoadingPreset();
        const auto stateBefore = stateText (processor);

        // Stale widgets that only the refresh puts right.
        e.presetLabel.setText ("stale", juce::dontSendNotification);
        e.monPreButton.setToggleState (true, juce::dontSendNotification);

        // Each row is loaded by dropping its file on the editor.
        e.filesDropped ({ file.getFullPathName() }, 0, 0);

        // Neither the state nor the slot name changes, yet the label and the monitor button are
        // put back from the processor, and presetJustLoaded stays clear.
        EXPECT_EQ (stateText (processor), stateBefore) << row.what;
        EXPECT_EQ (slotName (0), "*Before") << row.what;
        EXPECT_EQ (e.presetLabel.getText(), "*Before") << row.what;
        EXPECT_FALSE (e.monPreButton.getToggleState()) << row.what;
        EXPECT_FALSE (processor.presetJustLoaded.load()) << row.what;
    }

    // A 50 MB file (a valid preset padded with spaces) is refused without being parsed.
    const auto large = folder.getChildFile ("large.cvf");
    {
        // Writes valid text followed by 50 blocks of 2^20 spaces. The stream closes at the end of
        // this block, before the drop.
        juce::FileOutputStream out (large);
        ASSERT_TRUE (out.openedOk());
        out << withWidth ("5.0");
        const juce::String spaces = juce::String::repeatedString (" ", 1 << 20);

        for (int i = 0; i < 50; ++i)
            out << spaces;
    }

    // Parsing the file would apply width 5.0 and gain 3.0, so an unchanged state shows the file
    // was refused.
    const auto stateBefore = stateText (processor);
    e.filesDropped ({ large.getFullPathName() }, 0, 0);
    EXPECT_EQ (stateText (processor), stateBefore);
    EXPECT_EQ (slotName (0), "*Before");
}

TEST_F (PresetFixture, AFileLoadedThroughTheDialogIsRememberedEvenWhenItIsNoPreset)
{
    auto& e = openEditor();
    const auto folder = root.getChildFile ("mixed");
    writePreset (folder.getChildFile ("b.cvf"), "B");
    writePreset (folder.getChildFile ("A.cvf"), "A");
    writePreset (folder.getChildFile ("c.CVF"), "C");
    folder.getChildFile ("notes.txt").replaceWithText ("x");
    folder.getChildFile ("sub").createDirectory();
    writePreset (folder.getChildFile ("sub/d.cvf"), "D");
    // Named bz so that it sorts between b and c.CVF, and its root is no preset.
    const auto wrong = folder.getChildFile ("bz.cvf");
    wrong.replaceWithText ("<Other/>");
    const auto stateBefore = stateText (processor);

    click (e.loadButton);
    answerDialog (wrong);

    EXPECT_EQ (stateText (processor), stateBefore);
    // The load fails, yet the folder is remembered and listed. The presets are sorted regardless
    // of case, the text file and the subfolder are left out, bz stays in the list, and the index
    // points at it.
    EXPECT_EQ (processor.settings.latestPresetDir, folder.getFullPathName());
    const juce::StringArray expected { "zero", folder.getChildFile ("A.cvf").getFullPathName(), folder.getChildFile ("b.cvf").getFullPathName(), wrong.getFullPathName(), folder.getChildFile ("c.CVF").getFullPathName() };
    EXPECT_EQ (e.presetList, expected);
    EXPECT_EQ (e.presetIndex, 3);

    // A cancelled dialog changes nothing.
    click (e.loadButton);
    answerDialog ({});
    EXPECT_EQ (e.presetList, expected);
    EXPECT_EQ (e.presetIndex, 3);
}

TEST_F (PresetFixture, ADropLoadsOnlyAPresetThatComesFirst)
{
    auto& e = openEditor();
    const auto preset = writePreset (root.getChildFile ("p.cvf"), "Dropped");
    const auto capital = writePreset (root.getChildFile ("q.CVF"), "Capital");
    const auto text = root.getChildFile ("a.txt");
    text.replaceWithText ("x");

    // Every drag is accepted here; the choice of what to load happens in filesDropped.
    EXPECT_TRUE (e.isInterestedInFileDrag ({ text.getFullPathName() }));

    struct Row
    {
        juce::StringArray files;
        bool loads;
    };

    // Only the first file counts, and it loads only when its name ends in lowercase .cvf and it is
    // not a bare file name. So q.CVF, an empty list and "p.cvf" load nothing.
    const Row rows[] {
        { { preset.getFullPathName() }, true },
        { { preset.getFullPathName(), text.getFullPathName() }, true },
        { { text.getFullPathName(), preset.getFullPathName() }, false },
        { { capital.getFullPathName() }, false },
        { {}, false },
        { { "p.cvf" }, false },
    };

    const auto latestBefore = processor.settings.latestPresetDir;

    for (const auto& row : rows)
    {
        processor.presetSlots.setName (0, "Before");
        e.updateAfterLoadingPreset();

        e.filesDropped (row.files, 10, 10);

        EXPECT_EQ (slotName (0), row.loads ? "Dropped" : "Before") << row.files.joinIntoString (",");
        EXPECT_EQ (e.presetLabel.getText(), row.loads ? "Dropped" : "Before");
    }

    // A drop neither moves the Load folder nor fills presetList.
    EXPECT_EQ (processor.settings.latestPresetDir, latestBefore);
    EXPECT_TRUE (e.presetList.isEmpty());
}

TEST_F (PresetFixture, AParameterAFileDoesNotSetTakesItsDefault)
{
    auto& e = openEditor();
    auto& width = parameter ("widthParam");
    auto& gain = parameter ("gainParam");
    auto& freq = parameter ("freqParam");
    width.setValueNotifyingHost (0.2f);
    gain.setValueNotifyingHost (0.9f);
    freq.setValueNotifyingHost (0.9f);

    const auto file = root.getChildFile ("partial.cvf");
    // The root name is in lower case, and of the two name attributes only PresetName is used.
    // gainParam has no value, and noSuchParam names no parameter.
    file.replaceWithText ("<corvanta PresetName=\"Part\" presetname=\"other\"><PARAM id=\"widthParam\" value=\"40\"/><PARAM id=\"gainParam\"/><PARAM id=\"noSuchParam\" value=\"nan\"/></corvanta>");

    e.loadPresetFromFile (file, false);

    // Width is written in plain units, so 40 is compared after converting the normalised value.
    // Gain, which has no value, and freq, which is not named at all, fall back to their defaults.
    EXPECT_FLOAT_EQ (width.convertFrom0to1 (width.getValue()), 40.0f);
    EXPECT_FLOAT_EQ (gain.getValue(), gain.getDefaultValue());
    EXPECT_FLOAT_EQ (freq.getValue(), freq.getDefaultValue());
    EXPECT_EQ (slotName (0), "Part");

    // Slot B takes the name when it is active; slot A keeps its own.
    processor.activePresetSlot = 1;
    writePreset (file, "ForB");
    e.loadPresetFromFile (file, false);
    EXPECT_EQ (slotName (1), "ForB");
    EXPECT_EQ (slotName (0), "Part");
}

TEST_F (PresetFixture, ALoadOrSaveWhileASwitchWaitsBelongsToTheShownSlot)
{
    auto& e = openEditor();
    // Reads a slot tree's stored width from the child whose id matches.
    const auto widthOf = [] (const juce::ValueTree& tree)
    { return (float) tree.getChildWithProperty ("id", ParameterIDs::width).getProperty ("value"); };

    // A holds width 30; a switch to the empty slot B waits for the audio thread.
    ProcessorTestHelpers::setParameter (processor, ParameterIDs::width, 30.0f);
    click (e.abSwitch);
    ASSERT_TRUE (processor.abSwitchRequested.load());

    // The preset lands in B, under its name; A keeps its own settings.
    e.loadPresetFromFile (writePreset (root.getChildFile ("Narrow.cvf"), "Narrow", 50.0f), false);
    // Running one block lets the processor carry out the pending switch to B.
    ProcessorTestHelpers::runBlock (processor);
    EXPECT_EQ (ProcessorTestHelpers::getParameter (processor, ParameterIDs::width), 50.0f);
    EXPECT_EQ (slotName (1), "Narrow");
    EXPECT_EQ (widthOf (processor.presetSlots.getTree (0)), 30.0f);

    // Back to A, waiting: a save writes A's settings under the name A then takes.
    click (e.abSwitch);
    click (e.saveButton);
    answerDialog (user.getChildFile ("Thirty.cvf"));
    ProcessorTestHelpers::runBlock (processor);

    // The file holds A's width 30, not the 50 still live from B until the block runs.
    const auto saved = juce::parseXML (user.getChildFile ("Thirty.cvf"));
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getChildByAttribute ("id", ParameterIDs::width)->getDoubleAttribute ("value"), 30.0);
    EXPECT_EQ (slotName (0), "Thirty");
    EXPECT_EQ (slotName (1), "Narrow");
    EXPECT_EQ (widthOf (processor.presetSlots.getTree (1)), 50.0f);
}
