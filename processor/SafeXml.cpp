#include "SafeXml.h"

namespace SafeXml
{
namespace
{
    /** Walks the markup once, counting open elements; false as soon as they nest too deep or
        the markup cannot be followed (an unterminated tag, comment or section). */
    bool nestingIsShallow (const juce::String& text)
    {
        auto p = text.getCharPointer();
        int depth = 0;

        auto skipPast = [&p] (const char* terminator)
        {
            const auto index = juce::CharPointer_UTF8 (p).indexOf (juce::CharPointer_ASCII (terminator));
            if (index < 0)
                return false;

            p += index + (int) std::strlen (terminator);
            return true;
        };

        while (! p.isEmpty())
        {
            if (*p != '<')
            {
                ++p;
                continue;
            }

            if (juce::CharPointer_UTF8 (p).compareUpTo (juce::CharPointer_ASCII ("<!--"), 4) == 0)
            {
                if (! skipPast ("-->"))
                    return false;
                continue;
            }

            if (juce::CharPointer_UTF8 (p).compareUpTo (juce::CharPointer_ASCII ("<![CDATA["), 9) == 0)
            {
                if (! skipPast ("]]>"))
                    return false;
                continue;
            }

            ++p;
            const auto kind = *p;

            // Find the end of the tag, stepping over quoted attribute values.
            juce::juce_wchar quote = 0, previous = 0;

            for (;; ++p)
            {
                const auto c = *p;

                if (c == 0)
                    return false;

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                {
                    quote = c;
                }
                else if (c == '>')
                {
                    break;
                }

                previous = c;
            }

            ++p;

            if (kind == '/')
                --depth;
            else if (kind != '?' && kind != '!' && previous != '/')
                ++depth;

            if (depth > maxDepth)
                return false;
        }

        return true;
    }
} // namespace

bool isSafe (const juce::String& text)
{
    if (text.getNumBytesAsUTF8() > (size_t) maxTextBytes)
        return false;

    if (text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY"))
        return false;

    return nestingIsShallow (text);
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    if (! isSafe (text))
        return {};

    // Parsed from a string, the document has no place to load external entities from.
    juce::XmlDocument document (text);
    return document.getDocumentElement();
}

std::unique_ptr<juce::XmlElement> parse (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > maxTextBytes)
        return {};

    return parse (file.loadFileAsString());
}

std::unique_ptr<juce::XmlElement> parseBinaryBlock (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magicXmlNumber = 0x21324356;

    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    const auto claimedLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (claimedLength <= 0)
        return {};

    const auto available = sizeInBytes - 8;
    const auto length = juce::jmin (available, claimedLength);

    if (length > maxTextBytes)
        return {};

    return parse (juce::String::fromUTF8 (bytes + 8, length));
}
} // namespace SafeXml
