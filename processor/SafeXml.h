#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The one way the plug-in reads XML that comes from outside: host state blocks, preset files
    and the settings file.

    JUCE's parser expands entities (a tiny document can make it loop for ever), reads external
    DTDs when parsing from a file, recurses once per element, loops on a processing instruction
    after the root has begun and reads past the text on some broken references. So a text is
    parsed only when it is valid UTF-8, declares no DOCTYPE or ENTITY, has processing
    instructions only before the root, begins a well-formed reference at every "&", stays
    within a size limit and nests elements no deeper than a few levels; anything else reads as
    nothing. */
namespace SafeXml
{
/** Larger than any state block or preset the plug-in writes, by far. */
inline constexpr int maxTextBytes = 1 << 20;

/** The documents the plug-in writes nest four levels deep. */
inline constexpr int maxDepth = 32;

/** True when the text may be handed to JUCE's parser. */
bool isSafe (const juce::String& text);

/** The document's root element, or nothing when the text is unsafe or does not parse. */
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

/** The same for a file's contents; files larger than the limit read as nothing. */
std::unique_ptr<juce::XmlElement> parse (const juce::File& file);

/** Reads JUCE's binary XML block ("VC2!", a 32-bit little-endian length, the text and a
        zero byte) under the same rules as juce::AudioProcessor::getXmlFromBinary: nothing when
        the block is 8 bytes or less, the magic differs or the length is not positive; at most
        the bytes that follow the header are read, whatever the length claims. */
std::unique_ptr<juce::XmlElement> parseBinaryBlock (const void* data, int sizeInBytes);

/** The number an attribute's whole text spells (spaces around it allowed), whatever the
    process's locale; nothing for an empty text, trailing characters or a non-finite number. */
std::optional<double> readFiniteNumber (const juce::String& text);
} // namespace SafeXml
