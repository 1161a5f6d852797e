#pragma once

#include <algorithm>

namespace vk
{
/** Highest filter corner as a fraction of the sample rate. The prewarped corner, tan (pi * corner / rate),
    grows without bound towards half the rate and turns negative beyond it, so every corner is kept a
    little below half the rate. Corners below the limit pass unchanged. */
constexpr double maxCornerFraction = 0.49;

/** The corner in Hz, lowered to the highest corner that the sample rate allows (single precision). */
inline float limitCorner (float cornerHz, float sampleRate) noexcept
{
    return std::min (cornerHz, (float) maxCornerFraction * sampleRate);
}

/** The corner in Hz, lowered to the highest corner that the sample rate allows (double precision). */
inline double limitCorner (double cornerHz, double sampleRate) noexcept
{
    return std::min (cornerHz, maxCornerFraction * sampleRate);
}
} // namespace vk
