#pragma once

namespace vk
{
/** ln 10 as a float holds it, widened: decibel exponents are computed with this value. */
constexpr double LOGTENTEN = 2.3025851249694824;

/** The square root of one half as a float holds it, widened: the mid/side return scale. */
constexpr double MINUS_3DB_TO_GAIN = 0.7071067690849304;
} // namespace vk
