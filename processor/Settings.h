#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The user's preferences outside any host project, shared by every instance through one
    settings file, plus the version check's results for the life of the processor. */
struct Settings
{
    Settings();

    /** Opens the settings file, reads its keys and writes the preset-folder keys it lacks. */
    void load();

    /** Writes one key at once. The file is read again first, under a lock shared by every
        process, so a key another instance wrote in the meantime is kept rather than
        overwritten with this instance's stale copy. */
    void writeKey (const juce::String& key, const juce::var& value);

    /** Where the settings file lives. */
    static juce::File getSettingsFile();

    juce::ApplicationProperties appProperties;
    juce::String factoryPresetDir;
    juce::String userPresetDir;
    juce::String latestPresetDir;
    int uiScale = 100;
    juce::String lastSeenUpdate;

    // Not stored.
    juce::String latestVersion;
    bool updateAvailable = false;
    bool updateCheckDone = false;

private:
    static juce::PropertiesFile::Options getOptions();
    void setAsideUnsafeFile();

    juce::InterProcessLock fileLock { "Velkaro.Corvanta.settings" };

    JUCE_DECLARE_NON_COPYABLE (Settings)
};
