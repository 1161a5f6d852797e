/*
 * Checks the update check's pure logic: isAvailableVersionNewer's component-by-component
 * comparison, the fixed endpoint URL, the looksLikeVersion filter, and how applyReply changes a
 * Settings object. Most tests are tables of inputs and expected outcomes run in a loop. Each
 * failure message prints the inputs through escaped, so control characters stay visible.
 * applyReply is judged only by the Settings fields it leaves behind and by the settings file not
 * appearing on disk.
 */
#include <gtest/gtest.h>

#include "editor/VersionCheck.h"

namespace
{
// One row: whether a, taken as the available version, counts as newer than b.
struct Comparison
{
    const char* a;
    const char* b;
    bool newer;
};

// Turns carriage returns and line feeds into visible escapes and quotes the result, so a case such
// as "1.0.4\r\n" prints on one line.
juce::String escaped (const juce::String& text)
{
    return text.replace ("\r", "\\r").replace ("\n", "\\n").quoted();
}
} // namespace

TEST (VersionCompare, ComponentByComponentWithoutADigitCheck)
{
    const Comparison cases[] = {
        { "1.0.10", "1.0.3", true }, // numeric, not alphabetical
        { "1.0.3", "1.0.10", false },
        { "1.1", "1.0.3", true },
        { "2", "1.0.3", true },
        { "1.0.3", "2", false },
        { "1.0", "1.0.3", false },
        { "1.0.3", "1.0", true },
        { "1.0.3.0", "1.0.3", false },
        { "1.0.3", "1.0.3.0", false },
        { "1.0.3.1", "1.0.3", true },
        { "1.0.03", "1.0.3", false }, // equal
        { "1.0.3", "1.0.03", false },
        { "1.0.4", "", true },
        { "", "1.0.4", false },
        { "", "", false },
        { "1.0.3", "1.0.3", false },
        { "1..3", "1.0.3", false }, // an empty component is 0
        // Every character other than "." counts as a digit worth its code minus 48.
        { "1.0.3b", "1.0.3", true }, // 3 * 10 + 98 - 48 = 80
        { "1.0.4\n", "1.0.3", false }, // 4 * 10 + 10 - 48 = 2
        { "1.0.3 ", "1.0.3", true }, // 3 * 10 + 32 - 48 = 14
        { "1.0.4\r\n", "1.0.3", true }, // (4 * 10 + 13 - 48) * 10 + 10 - 48 = 12
        { "1.0.3", "1.0.3b", false },
        // 32-bit wrap-around, compared signed.
        { "4294967297", "1", false },
        { "1", "4294967297", false },
        { "4294967297.1", "1.0", true },
        { "2147483648", "1", false }, // wraps to the most negative value
        { "1", "2147483648", true },
        { "2147483647", "1", true },
    };

    // fromUTF8 makes any non-ASCII character reach the comparison as one code point rather than as
    // separate bytes.
    for (const auto& c : cases)
        EXPECT_EQ (isAvailableVersionNewer (juce::String::fromUTF8 (c.a), juce::String::fromUTF8 (c.b)), c.newer)
            << escaped (c.a) << " against " << escaped (c.b);
}

TEST (VersionCompare, PositionsCountCodePointsNotBytes)
{
    // U+00E9 is two bytes in UTF-8 and worth 233 - 48 = 185 as one character; read as two bytes it
    // would be a far larger number, or would swallow the "." after it.
    const auto eAcute = juce::String::charToString ((juce::juce_wchar) 0xe9);

    // The last component is worth 185, so it beats 184, ties with 185 and loses neither way.
    EXPECT_TRUE (isAvailableVersionNewer ("1.0." + eAcute, "1.0.184"));
    EXPECT_FALSE (isAvailableVersionNewer ("1.0." + eAcute, "1.0.185"));
    EXPECT_FALSE (isAvailableVersionNewer ("1.0.185", "1.0." + eAcute));
    // The first components tie at 185, then ".1" beats the absent component, which counts as 0.
    EXPECT_TRUE (isAvailableVersionNewer (eAcute + ".1", "185"));
}

TEST (VersionCheck, EndpointIsTheVersionScriptOverHttps)
{
    const auto endpoint = VersionCheck::getEndpoint();

    EXPECT_TRUE (endpoint.isWellFormed());
    EXPECT_EQ (endpoint.getScheme(), "https");
    EXPECT_TRUE (endpoint.getDomain().isNotEmpty());
    // getSubPath leaves out the leading slash, so one is added before comparing.
    EXPECT_EQ ("/" + endpoint.getSubPath (false), "/corvanta_free_version_check.php");
    EXPECT_TRUE (endpoint.getParameterNames().isEmpty());
    EXPECT_FALSE (endpoint.toString (true).containsAnyOf ("?#"));
    // Comparing the whole string rules out a port, user info or trailing slash.
    EXPECT_EQ (endpoint.toString (true), "https://" + endpoint.getDomain() + "/corvanta_free_version_check.php");
}

TEST (VersionCheck, OnlyDigitsAndDotsLookLikeAVersion)
{
    // Accepted texts are ASCII digits in components split by single dots. Leading zeros are
    // allowed, and the length can reach 32 characters.
    for (const auto* text : { "1", "1.0.3", "10.20.30.40", "01.0", "12345678901234567890123456789012" })
        EXPECT_TRUE (VersionCheck::looksLikeVersion (text)) << escaped (text);

    // Rejected texts include empty components, any letter, whitespace or line ending, other
    // separators, a sign, markup, and 33 characters.
    for (const auto* text : { "", ".", "1.", ".1", "1..2", "1.0.3b", "v1.0.3", "1.0.4\n", "1.0.4\r\n", " 1.0.4", "1.0.3 ",
             "1,0,3", "-1.0", "9999<script>", "123456789012345678901234567890123" })
        EXPECT_FALSE (VersionCheck::looksLikeVersion (text)) << escaped (text);

    // Only ASCII digits count, so a digit from another script is refused.
    EXPECT_FALSE (VersionCheck::looksLikeVersion ("1.0." + juce::String::charToString ((juce::juce_wchar) 0x0663))) << "an Arabic-Indic digit";
}

namespace
{
struct ReplyCase
{
    juce::String reply;
    juce::String lastSeenUpdate;
    juce::String expectedLatest;
    bool expectedAvailable;
};
} // namespace

TEST (VersionCheck, ReplyIsRecordedOnlyWhenItIsANewerVersion)
{
    // Forty digits fails the 32-character limit, so a number this large never reaches the wrapping
    // comparison.
    const auto fortyDigits = juce::String::repeatedString ("9", 40);

    // latestVersion is stored only for a reply that passes the filter and is newer than the
    // running version, 1.0.3. updateAvailable also needs the reply to be newer than
    // lastSeenUpdate.
    const ReplyCase cases[] = {
        { "1.0.4", "1.0.3", "1.0.4", true },
        { "1.0.4", "1.0.4", "1.0.4", false }, // already shown: stored, but the toggle stays off
        { "1.0.4", "1.0.5", "1.0.4", false },
        { "2.0", "1.0.3", "2.0", true },
        { "1.0.10", "1.0.3", "1.0.10", true },
        { "1.0.3", "1.0.3", "", false }, // the running version
        { "1.0.2", "1.0.0", "", false }, // older than the running version, newer than the last seen
        { "", "1.0.3", "", false }, // no answer
        { "2", "1.0.3", "", false }, // one character counts as no answer
        { "1.0.3b", "1.0.3", "", false },
        { "9999<script>", "1.0.3", "", false },
        { "1.0.4\n", "1.0.3", "", false },
        { "1.0.4\r\n", "1.0.3", "", false },
        { fortyDigits, "1.0.3", "", false },
        { "<html><body>502 Bad Gateway</body></html>", "1.0.3", "", false },
    };

    // Each case starts from a fresh Settings, so no earlier reply affects it.
    for (const auto& c : cases)
    {
        Settings settings;
        settings.lastSeenUpdate = c.lastSeenUpdate;

        VersionCheck::applyReply (settings, c.reply);

        EXPECT_EQ (settings.latestVersion, c.expectedLatest) << escaped (c.reply);
        EXPECT_EQ (settings.updateAvailable, c.expectedAvailable) << escaped (c.reply);
        // Every reply marks the check as done, even an empty or rejected one.
        EXPECT_TRUE (settings.updateCheckDone) << escaped (c.reply);
        // applyReply never changes lastSeenUpdate; marking an update as seen happens outside it.
        EXPECT_EQ (settings.lastSeenUpdate, c.lastSeenUpdate) << escaped (c.reply);
    }
}

TEST (VersionCheck, ReplyNeverClearsWhatAnEarlierCheckFound)
{
    // The replies cover no answer, the running version, a newer valid version and junk.
    for (const auto* reply : { "", "1.0.3", "1.0.4", "junk" })
    {
        Settings settings;
        settings.latestVersion = "1.0.9";
        settings.lastSeenUpdate = "1.0.9";
        settings.updateAvailable = true;

        VersionCheck::applyReply (settings, reply);

        EXPECT_TRUE (settings.updateAvailable) << reply;
        // A valid newer reply replaces latestVersion even though it is lower than the stored
        // 1.0.9. The replies that fail the filter keep it, and updateAvailable stays on in every
        // case.
        EXPECT_EQ (settings.latestVersion, juce::String (reply) == "1.0.4" ? "1.0.4" : "1.0.9") << reply;
        EXPECT_TRUE (settings.updateCheckDone) << reply;
    }
}

TEST (VersionCheck, ReplyDoesNotWriteTheSettingsFile)
{
    const auto file = Settings::getSettingsFile();
    // Removes the folder two levels above the settings file, so file.exists() can only turn true
    // if applyReply writes it.
    file.getParentDirectory().getParentDirectory().deleteRecursively();

    Settings settings;
    VersionCheck::applyReply (settings, "1.0.4");

    EXPECT_TRUE (settings.updateAvailable);
    EXPECT_FALSE (file.exists());
}
