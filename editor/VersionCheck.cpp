/*
 * Compares dotted version texts and turns the endpoint's reply into settings. applyReply screens
 * the reply, then compares it with the running version and with lastSeenUpdate.
 */
#include "VersionCheck.h"

#include "processor/Version.h"

#include <cstdint>

namespace
{
std::int32_t toSigned (std::uint32_t bits) noexcept
{
    // Reads the bits as two's complement without an implementation-defined cast: above INT32_MAX,
    // ~bits fits in int32, so 0xFFFFFFFF gives -0 - 1 = -1.
    return bits <= (std::uint32_t) INT32_MAX ? (std::int32_t) bits
                                             : -(std::int32_t) (~bits) - 1;
}

/** Reads one component from position p up to the next "." or the end, leaving p there. The
    sum is kept unsigned, where wrapping is defined, and read as signed at the end. */
std::int32_t readComponent (juce::CharPointer_UTF8& p) noexcept
{
    std::uint32_t value = 0;

    // The loop stops on a dot without consuming it, so skipSeparator steps over exactly one dot;
    // "12" gives (0*10 + 1)*10 + 2 = 12.
    for (; ! p.isEmpty() && *p != '.'; ++p)
        value = value * 10u + (std::uint32_t) *p - 48u;

    return toSigned (value);
}

void skipSeparator (juce::CharPointer_UTF8& p) noexcept
{
    if (! p.isEmpty())
        ++p;
}

// The endpoint's address, kept only in this form.
constexpr const char* endpointBase64 = "aHR0cHM6Ly92ZWxrYXJvLmF1ZGlvL2NvcnZhbnRhX2ZyZWVfdmVyc2lvbl9jaGVjay5waHA=";

constexpr int maxVersionLength = 32;
} // namespace

bool isAvailableVersionNewer (juce::String a, juce::String b)
{
    auto pa = a.getCharPointer();
    auto pb = b.getCharPointer();

    // Runs until both texts are used up: "1.2" against "1.2.0" compares 0 with 0 for the third
    // component and ends equal.
    while (! (pa.isEmpty() && pb.isEmpty()))
    {
        const auto componentA = readComponent (pa);
        const auto componentB = readComponent (pb);

        if (componentA != componentB)
            return componentA > componentB;

        skipSeparator (pa);
        skipSeparator (pb);
    }

    return false;
}

namespace VersionCheck
{
juce::URL getEndpoint()
{
    juce::MemoryOutputStream decoded;
    juce::Base64::convertFromBase64 (decoded, endpointBase64);
    return juce::URL (decoded.toUTF8());
}

bool looksLikeVersion (const juce::String& reply)
{
    const auto length = reply.length();

    if (length < 1 || length > maxVersionLength)
        return false;

    if (! reply.containsOnly ("0123456789.") || reply.contains (".."))
        return false;

    return reply[0] != '.' && reply.getLastCharacter() != '.';
}

void applyReply (Settings& settings, const juce::String& reply)
{
    // A one-character reply such as "2" also becomes "0.0.0", even though looksLikeVersion would
    // accept it.
    const juce::String version = reply.length() < 2 || ! looksLikeVersion (reply) ? juce::String ("0.0.0") : reply;

    if (isAvailableVersionNewer (version, Version::text))
    {
        settings.latestVersion = version;

        // A version no newer than lastSeenUpdate is still recorded as latestVersion, but it raises
        // no notice.
        if (isAvailableVersionNewer (version, settings.lastSeenUpdate))
            settings.updateAvailable = true;
    }

    settings.updateCheckDone = true;
}
} // namespace VersionCheck
