#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Preset files: the parameter state as an XML text with the extension ".cvf", its root
    carrying the program's version, the date of the save and the preset's name. */
namespace PresetFile
{
inline constexpr const char* extension = ".cvf";
inline constexpr const char* wildcard = "*.cvf";

/** The document a save writes: the state's XML with "Version", "Date" (local time,
    "%m-%d-%y %H:%M:%S") and, when there is a name, "PresetName" set on its root. */
std::unique_ptr<juce::XmlElement> makeDocument (const juce::ValueTree& state, juce::Time savedAt, const juce::String* presetName);

/** Writes the document with CR LF line breaks through a temporary file beside the target, so
    an existing file is replaced only by a complete new one. False when that did not happen. */
bool write (const juce::XmlElement& document, const juce::File& target);

/** The root of a preset file through the guarded reader, or nothing when the file is
    unreadable, unsafe, too large, its root is not the given state type (in any letter case) or
    it gives a parameter a value that is not a number inside the parameter's range. */
std::unique_ptr<juce::XmlElement> read (const juce::File& file, juce::AudioProcessorValueTreeState& state);

/** The file the save dialog starts at: the name made into one plain file name (no separators,
    no control characters, not only dots) inside the folder; the folder itself when nothing is
    left of it; no file without a folder. */
juce::File proposedFile (const juce::File& folder, const juce::String& name);

/** The dialog's answer with ".cvf" added when it was typed without it. */
juce::File withExtension (const juce::File& chosen);

/** True when the file lies inside the folder at any depth, letter case ignored. An empty or
    relative folder path contains nothing. */
bool isInside (const juce::File& file, const juce::String& folderPath);

/** The file an absolute path names, or no file for anything else. */
juce::File fromPath (const juce::String& path);
} // namespace PresetFile
