#include "PresetFile.h"

#include "processor/SafeXml.h"
#include "processor/Version.h"

namespace PresetFile
{
namespace
{
    bool isValueInRange (const juce::String& valueText, const juce::NormalisableRange<float>& range)
    {
        const auto value = SafeXml::readFiniteNumber (valueText);
        return value.has_value() && *value >= (double) range.start && *value <= (double) range.end;
    }
} // namespace

std::unique_ptr<juce::XmlElement> makeDocument (const juce::ValueTree& state, juce::Time savedAt, const juce::String* presetName)
{
    auto document = state.createXml();

    if (document == nullptr)
        return nullptr;

    document->setAttribute ("Version", Version::text);
    document->setAttribute ("Date", savedAt.formatted ("%m-%d-%y %H:%M:%S"));

    if (presetName != nullptr)
        document->setAttribute ("PresetName", *presetName);

    return document;
}

bool write (const juce::XmlElement& document, const juce::File& target)
{
    return document.writeTo (target, juce::XmlElement::TextFormat());
}

std::unique_ptr<juce::XmlElement> read (const juce::File& file, juce::AudioProcessorValueTreeState& state)
{
    // The guarded reader takes the file as text, so no DTD can name another file to read.
    auto root = SafeXml::parse (file);

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (state.state.getType().toString()))
        return nullptr;

    for (auto* child : root->getChildWithTagNameIterator ("PARAM"))
    {
        auto* parameter = state.getParameter (child->getStringAttribute ("id"));

        // Without a value the parameter takes its default, as one the file does not name.
        if (parameter == nullptr || ! child->hasAttribute ("value"))
            continue;

        // The program only ever writes values inside their ranges: anything else is a damaged
        // or forged file, refused as a whole rather than loaded in part.
        if (! isValueInRange (child->getStringAttribute ("value"), parameter->getNormalisableRange()))
            return nullptr;
    }

    return root;
}

juce::File proposedFile (const juce::File& folder, const juce::String& name)
{
    // Without a folder the dialog opens where it likes, never at a path built from the name.
    if (folder == juce::File())
        return {};

    juce::String plain;

    for (auto c : name)
        if (c >= 32 && c != 127 && c != '/' && c != '\\')
            plain += juce::String::charToString (c);

    if (plain.containsOnly ("."))
        return folder;

    return folder.getChildFile (plain);
}

juce::File withExtension (const juce::File& chosen)
{
    if (chosen == juce::File() || chosen.hasFileExtension (extension))
        return chosen;

    return juce::File (chosen.getFullPathName() + extension);
}

bool isInside (const juce::File& file, const juce::String& folderPath)
{
    const auto folder = fromPath (folderPath);

    if (folder == juce::File())
        return false;

    // Whole path components: "/p/Presets2" does not lie inside "/p/Presets".
    const auto prefix = folder.getFullPathName().trimCharactersAtEnd (juce::File::getSeparatorString()).toLowerCase()
                        + juce::File::getSeparatorString();
    return file.getFullPathName().toLowerCase().startsWith (prefix);
}

juce::File fromPath (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace PresetFile
