#pragma once

#include <juce_core/juce_core.h>

/** Points HOME and XDG_CONFIG_HOME at a fresh temporary folder for the whole test run, so
    that no test reads or writes the real user's settings. */
class TemporaryHome
{
public:
    TemporaryHome()
    {
        folder = juce::File::createTempFile ("corvanta-home");
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome() { folder.deleteRecursively(); }

    const juce::File& getFolder() const noexcept { return folder; }

private:
    juce::File folder;
};
