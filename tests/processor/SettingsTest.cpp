/*
 * Tests the processor's settings file: where it lives, what a first start writes, how stored
 * values override defaults, and how a bad interface scale or an unreadable file is handled. It
 * also checks that processor instances writing the same file keep each other's keys. The fixture
 * deletes the folder two levels above the file before and after each test, so every test starts
 * with no file. Results are read back from disk with JUCE's XmlDocument, looking up VALUE elements
 * by their name attribute.
 */
#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"

namespace
{
class SettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }

    // Uses the processor's own path function, so the tests follow the file wherever the Settings
    // code puts it.
    static juce::File settingsFile() { return Settings::getSettingsFile(); }

    // For ".../Velkaro/Corvanta/Corvanta.settings" this removes the Velkaro folder and everything
    // in it, not only the settings file.
    static void clear() { settingsFile().getParentDirectory().getParentDirectory().deleteRecursively(); }

    // The folder is created first because clear removed it.
    static void seed (const juce::String& xmlText)
    {
        settingsFile().getParentDirectory().createDirectory();
        settingsFile().replaceWithText (xmlText);
    }

    // Returns "<no file>" when the file is missing or does not parse, and "<absent>" when no VALUE
    // has the key. With duplicate keys, the first match is returned.
    static juce::String storedValue (const juce::String& key)
    {
        const auto xml = juce::XmlDocument::parse (settingsFile().loadFileAsString());

        if (xml == nullptr)
            return "<no file>";

        for (const auto* value : xml->getChildWithTagNameIterator ("VALUE"))
            if (value->getStringAttribute ("name") == key)
                return value->getStringAttribute ("val");

        return "<absent>";
    }

    static juce::String home() { return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName(); }

    static juce::String configFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName();
    }
};

// Wraps the given VALUE elements in a PROPERTIES root after an XML declaration, the layout that
// storedValue reads back.
juce::String settingsXml (const juce::String& values)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>" + values + "</PROPERTIES>\n";
}
} // namespace

TEST_F (SettingsFileTest, LivesInTheUsersConfigFolder)
{
    EXPECT_EQ (settingsFile().getFullPathName(), configFolder() + "/Velkaro/Corvanta/Corvanta.settings");
    // clear deletes folders recursively under the configuration folder, so the test command must
    // point the home directory at a temporary folder.
    EXPECT_TRUE (settingsFile().isAChildOf (juce::File (home()))) << "tests must run in a temporary home";
}

TEST_F (SettingsFileTest, FirstStartWritesOnlyThePresetFolderDefaults)
{
    // Constructing the processor loads the settings, creating the file when it is absent.
    const QenCorvantaAudioProcessor processor;
    const auto& settings = processor.settings;

    EXPECT_EQ (settings.factoryPresetDir, "/opt/Audio/Presets/Velkaro/Corvanta");
    EXPECT_EQ (settings.userPresetDir, configFolder() + "/Audio/Presets/Velkaro/Corvanta");
    EXPECT_EQ (settings.latestPresetDir, home());
    EXPECT_EQ (settings.uiScale, 100);
    EXPECT_EQ (settings.lastSeenUpdate, "1.0.3");
    EXPECT_TRUE (settings.latestVersion.isEmpty());
    EXPECT_FALSE (settings.updateAvailable);
    EXPECT_FALSE (settings.updateCheckDone);

    ASSERT_TRUE (settingsFile().existsAsFile());
    EXPECT_EQ (storedValue ("factoryPresetDir"), settings.factoryPresetDir);
    EXPECT_EQ (storedValue ("userPresetDir"), settings.userPresetDir);

    // These three keys hold defaults in memory after a first start but are not written to the
    // file.
    for (const auto* key : { "latestPresetDir", "uiScale", "lastSeenUpdate" })
        EXPECT_EQ (storedValue (key), "<absent>") << key;
}

TEST_F (SettingsFileTest, StoredValuesWinAndKeysMatchExactly)
{
    // The last key differs from "lastSeenUpdate" only in letter case. userPresetDir is present
    // with an empty value.
    seed (settingsXml ("<VALUE name=\"factoryPresetDir\" val=\"/elsewhere/factory\"/>"
                       "<VALUE name=\"userPresetDir\" val=\"\"/>"
                       "<VALUE name=\"latestPresetDir\" val=\"/music/presets\"/>"
                       "<VALUE name=\"uiScale\" val=\"125\"/>"
                       "<VALUE name=\"LASTSEENUPDATE\" val=\"9.9.9\"/>"));

    const QenCorvantaAudioProcessor processor;
    const auto& settings = processor.settings;

    EXPECT_EQ (settings.factoryPresetDir, "/elsewhere/factory");
    EXPECT_EQ (settings.userPresetDir, "") << "a present but empty key gives an empty field";
    EXPECT_EQ (settings.latestPresetDir, "/music/presets");
    EXPECT_EQ (settings.uiScale, 125);
    EXPECT_EQ (settings.lastSeenUpdate, "1.0.3") << "a key in another letter case is not recognised";
    // Loading a stored value leaves it in the file; the default is not written back over it.
    EXPECT_EQ (storedValue ("factoryPresetDir"), "/elsewhere/factory") << "the default must not be restored";
}

TEST_F (SettingsFileTest, AnInterfaceScaleThatIsNotAPositiveNumberGivesTheNormalSize)
{
    // Any stored uiScale that is not a positive integer, whether text, zero, negative or empty,
    // gives 100.
    const std::pair<const char*, int> cases[] = { { "125", 125 }, { "abc", 100 }, { "0", 100 }, { "-50", 100 }, { "", 100 } };

    for (const auto& [stored, expected] : cases)
    {
        // SetUp clears only once for the whole test, so each case clears again to start from only
        // its own seeded file.
        clear();
        seed (settingsXml (juce::String ("<VALUE name=\"uiScale\" val=\"") + stored + "\"/>"));
        const QenCorvantaAudioProcessor processor;
        EXPECT_EQ (processor.settings.uiScale, expected) << "stored \"" << stored << "\"";
    }
}

TEST_F (SettingsFileTest, AHostileFileIsSetAsideNotParsed)
{
    // Inserts an internal DTD with entity definitions before the root, with "&big;" used as the
    // uiScale value. The processor must fall back to defaults instead of expanding it.
    const auto hostile = settingsXml ("<VALUE name=\"uiScale\" val=\"&big;\"/>")
                             .replace ("<PROPERTIES>", "<!DOCTYPE p [<!ENTITY a \"aaaaaaaa\"><!ENTITY big \"&a;&a;&a;&a;\">]><PROPERTIES>");
    seed (hostile);
    const auto original = settingsFile().loadFileAsString();

    const QenCorvantaAudioProcessor processor;

    EXPECT_EQ (processor.settings.uiScale, 100);
    EXPECT_EQ (processor.settings.factoryPresetDir, "/opt/Audio/Presets/Velkaro/Corvanta");

    const auto setAside = settingsFile().getSiblingFile ("Corvanta.settings.unreadable");
    ASSERT_TRUE (setAside.existsAsFile()) << "the user's file is kept, not deleted";
    EXPECT_EQ (setAside.loadFileAsString(), original);
    // The replacement file holds the default userPresetDir, as a first start would write.
    EXPECT_EQ (storedValue ("userPresetDir"), processor.settings.userPresetDir) << "a fresh file replaces it";
}

TEST_F (SettingsFileTest, InstancesSharingTheFileKeepEachOthersChanges)
{
    // Both instances load before any write and then write in turn. Each write must keep the keys
    // the other instance put on disk, rather than writing back only its own copy in memory.
    QenCorvantaAudioProcessor first;
    QenCorvantaAudioProcessor second;

    first.settings.writeKey ("uiScale", 125);
    second.settings.writeKey ("latestPresetDir", "/music/presets");
    first.settings.writeKey ("lastSeenUpdate", "1.1.0");

    EXPECT_EQ (storedValue ("uiScale"), "125") << "the second instance's write must not undo the first's";
    EXPECT_EQ (storedValue ("latestPresetDir"), "/music/presets") << "the first instance's write must not undo the second's";
    EXPECT_EQ (storedValue ("lastSeenUpdate"), "1.1.0");

    // A third instance loads after all the writes and must see keys written by both earlier
    // instances.
    const QenCorvantaAudioProcessor third;
    EXPECT_EQ (third.settings.uiScale, 125);
    EXPECT_EQ (third.settings.latestPresetDir, "/music/presets");
}
