#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Reads preset folders for the preset menu and the browsing list, within bounds: a folder link
    back to a folder being read is not followed, folders deeper than maxDepth below the first
    are not read, and no more than maxEntries directory entries are read in all, so a huge or
    looping tree cannot freeze the editor. */
class PresetFolderScan
{
public:
    static constexpr int maxDepth = 8;
    static constexpr int maxEntries = 5000;

    struct Listing
    {
        juce::Array<juce::File> presets; // files named "*.cvf" in any letter case
        juce::Array<juce::File> folders;
    };

    /** The folder's direct children (hidden ones too), each group in menu order. A missing or
        unreadable folder, or an exhausted budget, gives nothing. */
    Listing list (const juce::File& folder);

    /** Fills the menu from a folder and its subfolders: the presets as items numbered from
        `next` on (their paths appended to `paths`), a separator, then each subfolder as a
        submenu titled with its name up to its last dot. `next` ends past the last number given. */
    void addItemsToMenu (juce::PopupMenu& menu, juce::StringArray& paths, const juce::File& folder, int& next);

    /** Menu order: full paths compared character by character in upper case. */
    static bool comesBefore (const juce::File& a, const juce::File& b);

private:
    void addFolder (juce::PopupMenu& menu, juce::StringArray& paths, const juce::File& folder, int& next, int depth);

    /** The folder's path with every link resolved, to recognise a folder reached again. */
    static juce::String resolvedPath (const juce::File& folder);

    int entriesLeft = maxEntries;
    juce::StringArray foldersBeingRead;
};
