#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "BassStereoHarmonics.h"
#include "NonFinite.h"
#include "vk_LowShelfSection.h"
#include "vk_LowShelfToCutCorvantaFree.h"
#include "vk_LowpassWithSlopes.h"
#include "vk_OnePoleFilter.h"
#include "vk_SvfSection.h"

namespace vk
{
/** Whether every state of a filter, single-sample and per-channel, is a finite number: a
    filter that holds a NaN or an infinity keeps it for good, until it is reset. */
inline bool hasFiniteStates (const std::vector<float>& states) noexcept
{
    return allFinite (states.data(), (int) states.size());
}

inline bool hasFiniteStates (const SvfSection& section) noexcept
{
    return isFiniteSample (section.ic1eq) && isFiniteSample (section.ic2eq)
           && hasFiniteStates (section.channelIc1eq) && hasFiniteStates (section.channelIc2eq);
}

inline bool hasFiniteStates (const LowShelfSection& shelf) noexcept
{
    return isFiniteSample (shelf.ic1eq) && isFiniteSample (shelf.ic2eq)
           && hasFiniteStates (shelf.channelIc1eq) && hasFiniteStates (shelf.channelIc2eq);
}

inline bool hasFiniteStates (const OnePoleFilter& filter) noexcept
{
    return std::isfinite (filter.sampleState) && hasFiniteStates (filter.channelStates);
}

inline bool hasFiniteStates (const LowpassWithSlopes& lowpass) noexcept
{
    const auto finite = [] (const auto& section)
    { return hasFiniteStates (section); };
    return hasFiniteStates (lowpass.onePole) && std::all_of (std::begin (lowpass.sections), std::end (lowpass.sections), finite);
}

inline bool hasFiniteStates (const LowShelfToCutCorvantaFree& filter) noexcept
{
    const auto finite = [] (const auto& stage)
    { return hasFiniteStates (stage); };
    return hasFiniteStates (filter.onePole) && std::all_of (std::begin (filter.sections), std::end (filter.sections), finite)
           && std::all_of (std::begin (filter.shelves), std::end (filter.shelves), finite);
}

/** The harmonics generator's filters; its compressors and level followers take a non-finite
    sample as silence and so never hold one. */
inline bool hasFiniteStates (const ::BassStereoHarmonics& generator) noexcept
{
    return hasFiniteStates (generator.bandFilter) && hasFiniteStates (generator.harmonicsLowpass)
           && hasFiniteStates (generator.harmonicsHighpass);
}
} // namespace vk
