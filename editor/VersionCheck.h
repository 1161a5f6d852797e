#pragma once

#include "processor/Settings.h"

#include <juce_core/juce_core.h>

/** True when the dotted version text a is strictly newer than b, compared component by
    component: each component is read as value * 10 + (character code - 48) for every character
    up to the next "." (no digit check), as a 32-bit integer that wraps; a text that has run out
    gives 0 for each further component. */
bool isAvailableVersionNewer (juce::String a, juce::String b);

/** The once-per-processor question to the maker's version endpoint, apart from the fetching. */
namespace VersionCheck
{
/** The endpoint, decoded from the Base64 text the program keeps. */
juce::URL getEndpoint();

/** True for a reply that may be shown or stored: digits and dots only, starting and ending
    with a digit, at most 32 characters. */
bool looksLikeVersion (const juce::String& reply);

/** Records what a reply means: a reply shorter than two characters, or one that does not look
    like a version, counts as "0.0.0"; a reply newer than the running version becomes
    latestVersion, and if it is also newer than lastSeenUpdate, updateAvailable is set. The check
    counts as done in any case. */
void applyReply (Settings& settings, const juce::String& reply);
} // namespace VersionCheck
