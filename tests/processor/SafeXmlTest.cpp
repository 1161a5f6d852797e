/*
 * Tests SafeXml's text parser, its binary-block reader and its locale-independent number reader.
 * The helpers build documents nested to a chosen depth, and binary blocks framed as a four-byte
 * magic, a little-endian 32-bit text length, the UTF-8 text and one zero byte. The tests check
 * three things: ordinary documents parse; inputs listed as unfit for the framework parser come
 * back as nullptr; numbers read the same under the C, German and French numeric locales.
 */
#include <gtest/gtest.h>

#include "processor/SafeXml.h"

#include <clocale>
#include <optional>

namespace
{
// Writes depth opening tags followed by depth closing tags. For example, depth 2 gives
// "<a><a></a></a>", so the nesting depth equals the argument.
juce::String nested (int depth)
{
    return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
}

// When claimedLength is given, it replaces the real byte count in the header. The text itself is
// still appended whole, so a test can make the header disagree with the data.
juce::MemoryBlock block (const juce::String& xml, std::optional<juce::uint32> claimedLength = {})
{
    juce::MemoryBlock data;
    const auto length = claimedLength.value_or ((juce::uint32) xml.getNumBytesAsUTF8());
    data.append ("VC2!", 4);
    // Stores the length in little-endian byte order on any host, so the header bytes are the same
    // on every platform.
    const auto littleEndian = juce::ByteOrder::swapIfBigEndian (length);
    data.append (&littleEndian, 4);
    data.append (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    // One zero byte follows the text. It is not counted in the header length.
    data.append ("", 1);
    return data;
}
} // namespace

TEST (SafeXml, ReadsOrdinaryDocuments)
{
    // A comment containing tags, attribute values holding ">" and "/>", and CDATA that looks like
    // elements must all be read as text, not as markup.
    const auto xml = SafeXml::parse (juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                   "<!-- a comment with <tags> inside -->"
                                                   "<Corvanta a=\"x > y\" b='/>'><PARAM id=\"freqParam\" value=\"300\"/>"
                                                   "<![CDATA[<not><an><element>]]></Corvanta>"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Corvanta");
    EXPECT_EQ (xml->getStringAttribute ("a"), "x > y");
    EXPECT_EQ (xml->getChildByName ("PARAM")->getDoubleAttribute ("value"), 300.0);

    // Exactly maxDepth levels parses, while maxDepth + 1 in the refused cases does not, which pins
    // the boundary to one level.
    EXPECT_NE (SafeXml::parse (nested (SafeXml::maxDepth)), nullptr) << "the deepest allowed nesting";
    // Whitespace, a declaration, a comment and a processing instruction may come before the root.
    // The predefined entities and both decimal and hexadecimal character references are accepted.
    EXPECT_NE (SafeXml::parse (" <?xml version=\"1.0\"?><!-- c --> <?pi x?>\n<r a=\"&quot;&amp;\">&#x41;&#65;&lt;</r>"), nullptr)
        << "declarations and comments before the root";
}

TEST (SafeXml, RefusesWhatTheFrameworkParserMustNotSee)
{
    const juce::String billionLaughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                                       "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]><Corvanta>&lol2;</Corvanta>";
    const juce::String externalEntity = "<?xml version=\"1.0\"?><!DOCTYPE c SYSTEM \"file:///etc/passwd\"><Corvanta/>";
    const juce::String lowerCaseDoctype = "<!doctype c [<!entity x \"y\">]><Corvanta>&x;</Corvanta>";
    // The attribute alone is maxTextBytes long, so the whole document exceeds the limit by the
    // length of its surrounding markup.
    const juce::String huge = "<Corvanta a=\"" + juce::String::repeatedString ("x", SafeXml::maxTextBytes) + "\"/>";

    struct Case
    {
        const char* what;
        juce::String text;
    };

    // Every row must parse to nullptr. The what text names the row in a failure message.
    const Case cases[] = {
        { "entity expansion", billionLaughs },
        { "external DTD", externalEntity },
        { "declarations in lower case", lowerCaseDoctype },
        { "deep nesting", nested (SafeXml::maxDepth + 1) },
        { "nesting deep enough to overflow the parser's stack", nested (200000) },
        { "larger than the limit", huge },
        { "a declaration inside an element, on which the parser loops", "<Corvanta><?xml version=\"1.0\"?> id=\"x\"</Corvanta>" },
        { "the same, behind a stray quote that hides it from a tag scanner", "<r><a 'x><?y?>z'></r>" },
        { "the same, after the root", "<r/><?pi?>" },
        { "a character reference cut off by the end of the text", "<r>&#x" },
        { "the same with digits", "<r a=\"&#x1f" },
        { "an unknown reference that the parser would read as markup", "<r>&<a>&#x;</r>" },
        { "unterminated tag", "<Corvanta a=\"1\"" },
        { "unterminated comment", "<Corvanta><!-- never ends" },
        { "not XML", "hello" },
        { "empty", "" },
    };

    // A DOCTYPE is refused whether it carries internal entities or an external identifier, and
    // whether it is written in upper or lower case.
    for (const auto& c : cases)
        EXPECT_EQ (SafeXml::parse (c.text), nullptr) << c.what;
}

TEST (SafeXml, ReadsBinaryBlocksAsTheFrameworkFramesThem)
{
    const juce::String xml = "<Corvanta x=\"1\"/>";

    EXPECT_NE (SafeXml::parseBinaryBlock (block (xml).getData(), (int) block (xml).getSize()), nullptr);

    struct Case
    {
        const char* what;
        juce::MemoryBlock data;
        int size;
    };

    // Overwriting the first magic byte leaves the length and text intact, so only the magic check
    // can refuse this block.
    auto wrongMagic = block (xml);
    static_cast<char*> (wrongMagic.getData())[0] = 'W';

    const auto good = block (xml);
    // The size is given apart from the data so a block can be declared shorter than it is. Size 8
    // is the header alone. Size 18 leaves 10 bytes of text, "<Corvanta ", an unterminated tag.
    const Case refused[] = {
        { "8 bytes", good, 8 },
        { "no bytes", good, 0 },
        { "negative size", good, -5 },
        { "wrong magic", wrongMagic, (int) wrongMagic.getSize() },
        { "zero length", block (xml, 0), (int) good.getSize() },
        { "negative length", block (xml, 0xffffffffu), (int) good.getSize() },
        { "length beyond the data, cut text does not parse", block (xml), 8 + 10 },
    };

    for (const auto& c : refused)
        EXPECT_EQ (SafeXml::parseBinaryBlock (c.data.getData(), c.size), nullptr) << c.what;

    // A null pointer with a positive size is refused rather than read.
    EXPECT_EQ (SafeXml::parseBinaryBlock (nullptr, 100), nullptr);

    // Malformed UTF-8 at the end of the text: a lead byte that promises more bytes than follow
    // must not make anything read past the block.
    const char malformed[] = "<Corvanta a=\"\xf0\x9c\x9c";
    juce::MemoryBlock cut;
    // The length counts only the malformed bytes, without the literal's terminating zero. No zero
    // byte is appended, so the text ends exactly at the end of the block.
    const auto cutLength = juce::ByteOrder::swapIfBigEndian ((juce::uint32) (sizeof (malformed) - 1));
    cut.append ("VC2!", 4);
    cut.append (&cutLength, 4);
    cut.append (malformed, sizeof (malformed) - 1);
    EXPECT_EQ (SafeXml::parseBinaryBlock (cut.getData(), (int) cut.getSize()), nullptr);
    // The 8 bytes are "<a>", a lone two-byte lead byte and "</a>". The sequence is broken in the
    // middle of the text, not at its end.
    EXPECT_EQ (SafeXml::parse (juce::String::fromUTF8 ("<a>\xc3</a>", 8)), nullptr) << "a broken sequence inside";

    // A length that claims more than the block holds reads what is there.
    const auto longClaim = block (xml, 1000000);
    const auto read = SafeXml::parseBinaryBlock (longClaim.getData(), (int) longClaim.getSize());
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (read->getIntAttribute ("x"), 1);
}

TEST (SafeXml, ReadsNumbersWhateverTheLocale)
{
    struct Row
    {
        const char* text;
        std::optional<double> expected;
    };

    // Leading and trailing spaces are accepted, as " 1.5 " shows. Empty or blank text, NaN,
    // infinity, a value beyond the double range (1e400), trailing characters, a decimal comma and
    // words all give no value.
    const Row rows[] {
        { "300.0", 300.0 },
        { " 1.5 ", 1.5 },
        { "-20", -20.0 },
        { "1e3", 1000.0 },
        { "0.1", 0.1 },
        { "", std::nullopt },
        { "  ", std::nullopt },
        { "nan", std::nullopt },
        { "inf", std::nullopt },
        { "1e400", std::nullopt },
        { "1.5x", std::nullopt },
        { "1,5", std::nullopt },
        { "five", std::nullopt },
    };

    // JUCE's own writer puts a point in every value, so a comma locale must not change the reading.
    const auto* previous = std::setlocale (LC_NUMERIC, nullptr);
    // The name is copied because the pointer setlocale returns may be overwritten by the later
    // setlocale calls.
    const std::string restore = previous != nullptr ? previous : "C";

    for (const auto* locale : { "C", "de_DE.UTF-8", "fr_FR.UTF-8" })
    {
        // A locale that is not installed makes setlocale return nullptr and is skipped, so a
        // machine with only "C" checks just that one.
        if (std::setlocale (LC_NUMERIC, locale) == nullptr)
            continue;

        for (const auto& row : rows)
            EXPECT_EQ (SafeXml::readFiniteNumber (row.text), row.expected) << locale << " '" << row.text << "'";
    }

    // Restores the process's previous numeric locale so later tests are not read under a comma
    // locale.
    std::setlocale (LC_NUMERIC, restore.c_str());
}
