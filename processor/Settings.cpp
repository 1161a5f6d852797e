/*
 * Loads and writes the user's preferences in one XML properties file that every instance shares.
 * The constructor gives each field a default. load first sets aside a file that the safe-XML check
 * rejects, then opens the file through appProperties with the inter-process lock attached. It
 * copies the keys that are present into the fields and writes fallback values for missing
 * preset-folder keys. writeKey reloads the file under that lock before it sets a key, unless this
 * instance still has unsaved changes.
 */
#include "Settings.h"

#include "SafeXml.h"
#include "Version.h"

namespace
{
juce::String presetFolderBelow (juce::File::SpecialLocationType location)
{
    return juce::File::getSpecialLocation (location).getFullPathName()
           + "/Audio/Presets/Velkaro/Corvanta";
}
} // namespace

// All three folders start at the home folder. load replaces the first two from the file or with
// the fallbacks, and replaces latestPresetDir only when the file has that key.
Settings::Settings()
    : factoryPresetDir (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName())
    , userPresetDir (factoryPresetDir)
    , latestPresetDir (factoryPresetDir)
    , lastSeenUpdate (Version::text)
{
}

juce::PropertiesFile::Options Settings::getOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Corvanta";
    options.filenameSuffix = ".settings";
    // An absolute folder: on Linux JUCE would otherwise use a visible folder in the home folder.
    options.folderName = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                             .getChildFile ("Velkaro")
                             .getChildFile ("Corvanta")
                             .getFullPathName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

juce::File Settings::getSettingsFile()
{
    return getOptions().getDefaultFile();
}

void Settings::setAsideUnsafeFile()
{
    // A file JUCE's parser must not read (entity declarations, absurd size or nesting) is kept
    // beside the new one rather than read or overwritten.
    const auto file = getSettingsFile();

    if (! file.existsAsFile())
        return;

    // Because && stops at the first false test, an oversized file fails on its size and is never
    // loaded into a string.
    const auto readable = file.getSize() <= SafeXml::maxTextBytes && SafeXml::isSafe (file.loadFileAsString());

    if (! readable)
        file.moveFileTo (file.getSiblingFile (file.getFileName() + ".unreadable"));
}

void Settings::load()
{
    auto options = getOptions();
    options.processLock = &fileLock;

    {
        const juce::InterProcessLock::ScopedLockType lock (fileLock);
        // This runs under the lock before appProperties gets the options, so no other instance can
        // write the file between the check and the move.
        setAsideUnsafeFile();
    }

    appProperties.setStorageParameters (options);
    auto* file = appProperties.getUserSettings();

    if (file == nullptr)
        return;

    auto textOrDefault = [file, this] (const juce::String& key, juce::String& field, const juce::String& fallback)
    {
        if (file->containsKey (key))
        {
            field = file->getValue (key);
        }
        else
        {
            field = fallback;
            // A missing key is written back at once, so the file then records the fallback folder.
            writeKey (key, fallback);
        }
    };

    textOrDefault ("factoryPresetDir", factoryPresetDir, presetFolderBelow (juce::File::commonApplicationDataDirectory));
    textOrDefault ("userPresetDir", userPresetDir, presetFolderBelow (juce::File::userApplicationDataDirectory));

    if (file->containsKey ("latestPresetDir"))
        latestPresetDir = file->getValue ("latestPresetDir");

    if (file->containsKey ("uiScale"))
    {
        // A hand-edited value that is not a positive number gives the normal size.
        const auto scale = file->getIntValue ("uiScale");
        // getIntValue gives 0 for text that is not a number, so such text also falls back to 100.
        uiScale = scale > 0 ? scale : 100;
    }

    if (file->containsKey ("lastSeenUpdate"))
        lastSeenUpdate = file->getValue ("lastSeenUpdate");
}

void Settings::writeKey (const juce::String& key, const juce::var& value)
{
    auto* file = appProperties.getUserSettings();

    if (file == nullptr)
        return;

    const juce::InterProcessLock::ScopedLockType lock (fileLock);

    // A reload would throw away this instance's unsaved changes, so it happens only when there are
    // none; otherwise the key goes onto the copy in memory.
    if (! file->needsToBeSaved())
        file->reload();

    file->setValue (key, value);
    file->saveIfNeeded();
}
