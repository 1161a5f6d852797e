#include "SafeXml.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>

namespace SafeXml
{
namespace
{
    /** Walks the markup once, byte by byte (the markup is ASCII, so this holds for any UTF-8 text),
    counting open elements; false as soon as they nest too deep or the markup cannot be followed
    (an unterminated tag, comment or section). */
    bool nestingIsShallow (std::string_view text)
    {
        size_t pos = 0;
        int depth = 0;

        auto skipPast = [&text, &pos] (std::string_view terminator)
        {
            const auto found = text.find (terminator, pos);

            if (found == std::string_view::npos)
                return false;

            pos = found + terminator.size();
            return true;
        };

        while ((pos = text.find ('<', pos)) != std::string_view::npos)
        {
            const auto rest = text.substr (pos);

            if (rest.compare (0, 4, "<!--") == 0)
            {
                if (! skipPast ("-->"))
                    return false;
                continue;
            }

            if (rest.compare (0, 9, "<![CDATA[") == 0)
            {
                if (! skipPast ("]]>"))
                    return false;
                continue;
            }

            ++pos;
            const auto kind = pos < text.size() ? text[pos] : '\0';

            // Find the end of the tag, stepping over quoted attribute values.
            char quote = 0, previous = 0;

            for (;; ++pos)
            {
                if (pos >= text.size())
                    return false;

                const auto c = text[pos];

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

            ++pos;

            // Only the prolog may hold declarations (see declarationsOnlyInProlog); a "<!"
            // inside an element is none of ours either.
            if (kind == '!' && depth > 0)
                return false;

            if (kind == '/')
                --depth;
            else if (kind != '?' && kind != '!' && previous != '/')
                ++depth;

            if (depth > maxDepth)
                return false;
        }

        return true;
    }

    bool isXmlSpace (char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    /** JUCE's parser loops for ever on a processing instruction anywhere after the prolog: it
        skips the instruction as white space, finds text behind it, rolls back and stops at the
        same "<?" again. The plug-in's documents have one only at the very start, so after the
        prolog (white space, comments and "<?...?>") any "<?" at all refuses the text, wherever
        it stands: in a comment, a quoted value or stray markup the parser reads differently. */
    bool declarationsOnlyInProlog (std::string_view text)
    {
        size_t pos = 0;

        for (;;)
        {
            while (pos < text.size() && isXmlSpace (text[pos]))
                ++pos;

            const auto rest = text.substr (pos);
            const auto terminator = rest.compare (0, 2, "<?") == 0     ? std::string_view ("?>")
                                    : rest.compare (0, 4, "<!--") == 0 ? std::string_view ("-->")
                                                                       : std::string_view();
            if (terminator.empty())
                break;

            const auto end = text.find (terminator, pos + 2);

            if (end == std::string_view::npos)
                return false;

            pos = end + terminator.size();
        }

        return text.find ("<?", pos) == std::string_view::npos;
    }

    /** Every "&" must begin a reference: a name or a number, then ";". JUCE's parser reads a
        hexadecimal reference past the end of the text when no ";" follows, and takes an unknown
        "&...;" that starts with "<" for markup to parse, from a copy that ends where the ";"
        was. Well-formed documents (all that JUCE writes) have nothing else. */
    bool referencesAreWellFormed (std::string_view text)
    {
        const auto isNameByte = [] (char c)
        {
            return std::isalnum ((unsigned char) c) || c == '#' || c == '_' || c == '.' || c == ':' || c == '-'
                   || (unsigned char) c >= 0x80;
        };

        for (auto pos = text.find ('&'); pos != std::string_view::npos; pos = text.find ('&', pos))
        {
            auto end = ++pos;

            while (end < text.size() && isNameByte (text[end]))
                ++end;

            if (end == pos || end >= text.size() || text[end] != ';')
                return false;

            pos = end;
        }

        return true;
    }

    bool containsIgnoringCase (std::string_view text, std::string_view upperCaseWord)
    {
        const auto matches = [upperCaseWord] (const char* at)
        {
            for (size_t i = 0; i < upperCaseWord.size(); ++i)
                if (std::toupper ((unsigned char) at[i]) != upperCaseWord[i])
                    return false;
            return true;
        };

        for (size_t i = 0; i + upperCaseWord.size() <= text.size(); ++i)
            if (matches (text.data() + i))
                return true;

        return false;
    }
} // namespace

bool isSafe (const juce::String& text)
{
    // The raw bytes: a malformed UTF-8 sequence could make JUCE's character iteration step
    // over the terminator, so the text is checked byte-wise before anything iterates it.
    const auto* raw = text.toRawUTF8();
    const std::string_view bytes (raw, std::strlen (raw));

    if (bytes.size() > (size_t) maxTextBytes)
        return false;

    if (! juce::CharPointer_UTF8::isValidString (raw, (int) bytes.size()))
        return false;

    if (containsIgnoringCase (bytes, "<!DOCTYPE") || containsIgnoringCase (bytes, "<!ENTITY"))
        return false;

    return declarationsOnlyInProlog (bytes) && referencesAreWellFormed (bytes) && nestingIsShallow (bytes);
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

std::optional<double> readFiniteNumber (const juce::String& text)
{
    // JUCE's reader rather than strtod, which follows the locale a host may have set and would
    // read "300.0" as 300 followed by garbage.
    const auto trimmed = text.trim();
    auto end = trimmed.getCharPointer();
    const auto value = juce::CharacterFunctions::readDoubleValue (end);

    if (trimmed.isEmpty() || ! end.isEmpty() || ! std::isfinite (value))
        return std::nullopt;

    return value;
}
} // namespace SafeXml
