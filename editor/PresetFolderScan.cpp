/*
 * Builds a nested popup menu of preset files from a folder tree. Each listing counts every entry
 * it reads against the shared entriesLeft budget, so a huge tree stops early. Each folder gives
 * its sorted presets, a separator, then one submenu per subfolder down to maxDepth.
 */
#include "PresetFolderScan.h"

#include "editor/PresetFile.h"

#include <algorithm>

#if ! JUCE_WINDOWS
    #include <climits>
    #include <cstdlib>
#endif

PresetFolderScan::Listing PresetFolderScan::list (const juce::File& folder)
{
    Listing listing;

    // Once the budget reaches zero, every later folder lists as empty.
    if (entriesLeft <= 0 || folder == juce::File() || ! folder.isDirectory())
        return listing;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        if (entriesLeft <= 0)
            break;

        --entriesLeft;

        const auto file = entry.getFile();

        if (entry.isDirectory())
            listing.folders.add (file);
        else if (file.getFileExtension().equalsIgnoreCase (PresetFile::extension))
            listing.presets.add (file);
    }

    // Both groups sort by upper-cased full path, so letter case does not change the order.
    for (auto* group : { &listing.presets, &listing.folders })
        std::sort (group->begin(), group->end(), comesBefore);

    return listing;
}

void PresetFolderScan::addItemsToMenu (juce::PopupMenu& menu, juce::StringArray& paths, const juce::File& folder, int& next)
{
    addFolder (menu, paths, folder, next, 0);
}

void PresetFolderScan::addFolder (juce::PopupMenu& menu, juce::StringArray& paths, const juce::File& folder, int& next, int depth)
{
    const auto resolved = resolvedPath (folder);

    // A folder already open higher up this recursion, reached again through a link, is skipped,
    // which ends cycles.
    if (foldersBeingRead.contains (resolved))
        return;

    foldersBeingRead.add (resolved);
    const auto listing = list (folder);

    for (const auto& preset : listing.presets)
    {
        // Each item id is taken from next while its path is appended to paths, so the two advance
        // together.
        menu.addItem (next++, preset.getFileNameWithoutExtension());
        paths.add (preset.getFullPathName());
    }

    menu.addSeparator();

    if (depth < maxDepth)
    {
        for (const auto& subfolder : listing.folders)
        {
            juce::PopupMenu submenu;
            addFolder (submenu, paths, subfolder, next, depth + 1);
            menu.addSubMenu (subfolder.getFileNameWithoutExtension(), submenu, true);
        }
    }

    // It is removed on the way out, so a folder reached by two separate routes still shows under
    // both.
    foldersBeingRead.removeString (resolved);
}

bool PresetFolderScan::comesBefore (const juce::File& a, const juce::File& b)
{
    return a.getFullPathName().toUpperCase().compare (b.getFullPathName().toUpperCase()) < 0;
}

juce::String PresetFolderScan::resolvedPath (const juce::File& folder)
{
#if JUCE_WINDOWS
    return folder.getFullPathName().toLowerCase();
#else
    // realpath resolves links, so two routes to one folder compare equal; when it fails the plain
    // path is used.
    char buffer[PATH_MAX];

    if (::realpath (folder.getFullPathName().toRawUTF8(), buffer) != nullptr)
        return juce::String::fromUTF8 (buffer);

    return folder.getFullPathName();
#endif
}
