#pragma once

#include <cmath>
#include <limits>

namespace vk
{
/** True for every number but NaN and the infinities. A comparison rather than std::isfinite,
    so that the loops below vectorise. */
inline bool isFiniteSample (float x) noexcept
{
    return std::abs (x) <= std::numeric_limits<float>::max();
}

/** True when every sample is a finite number. Counts rather than stops at the first, so that the
    loop vectorises. */
inline bool allFinite (const float* data, int numSamples) noexcept
{
    auto numNonFinite = 0;

    for (int i = 0; i < numSamples; ++i)
        numNonFinite += isFiniteSample (data[i]) ? 0 : 1;

    return numNonFinite == 0;
}

/** Replaces every sample that is not a finite number by 0. Finite samples keep their bits,
    -0 and denormals included. */
inline void zeroNonFinite (float* data, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        data[i] = isFiniteSample (data[i]) ? data[i] : 0.0f;
}

/** Multiplies every sample by gain, then replaces every result that is not a finite number
    (a non-finite sample, or one the gain takes past the float range) by 0. A gain of exactly 1
    multiplies nothing, so no finite sample changes its bits. */
inline void applyGainZeroingNonFinite (float* data, int numSamples, float gain) noexcept
{
    if (gain == 1.0f)
    {
        zeroNonFinite (data, numSamples);
        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto y = data[i] * gain;
        data[i] = isFiniteSample (y) ? y : 0.0f;
    }
}
} // namespace vk
