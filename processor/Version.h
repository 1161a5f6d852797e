#pragma once

namespace Version
{
/** The running version: written into state blocks and preset files, compared by the version check. */
inline constexpr const char* text = "1.0.3";
} // namespace Version
