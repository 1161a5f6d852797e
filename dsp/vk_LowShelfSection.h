#pragma once

#include <cmath>
#include <vector>

#include "vk_CornerLimit.h"

namespace vk
{
/** Second-order low shelf, trapezoidal state-variable form with gain factors m1 and m2: gain A^2 at
    0 Hz, A at the corner, 1 far above.

    Owners set the coefficients with lowShelfG() and setLowShelfCoefficients() and run lowShelfStep()
    on the single-sample or the per-channel states. A new section passes its input through unchanged. */
struct LowShelfSection
{
    float ic1eq = 0.0f; ///< first integrator, single-sample use
    float ic2eq = 0.0f; ///< second integrator, single-sample use
    float A = 1.0f; ///< amplitude factor, 10^(dB / 40)
    float g = 0.0f; ///< tan (pi * corner / sample rate) / sqrt A
    float k = 0.0f; ///< damping, 1/Q
    float a1 = 1.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
    float m1 = 0.0f;
    float m2 = 0.0f;
    std::vector<float> channelIc1eq; ///< first integrator per channel
    std::vector<float> channelIc2eq; ///< second integrator per channel
};

/** g for a corner and amplitude, single precision; the corner is kept below half the sample rate. */
inline float lowShelfG (float cornerHz, float sampleRate, float A) noexcept
{
    return std::tan (limitCorner (cornerHz, sampleRate) * 3.1415927f / sampleRate) / std::sqrt (A);
}

/** Stores A, g and k and derives the other coefficients. */
inline void setLowShelfCoefficients (LowShelfSection& shelf, float A, float g, float k) noexcept
{
    shelf.A = A;
    shelf.g = g;
    shelf.k = k;
    shelf.a1 = 1.0f / ((g + k) * g + 1.0f);
    shelf.a2 = shelf.a1 * g;
    shelf.a3 = shelf.a2 * g;
    shelf.m1 = (A - 1.0f) * k;
    shelf.m2 = A * A - 1.0f;
}

/** One sample through the shelf on the integrator states a and b. */
inline float lowShelfStep (const LowShelfSection& shelf, float x, float& a, float& b) noexcept
{
    const auto d = x - b;
    const auto p = shelf.a1 * a + shelf.a2 * d;
    const auto q = b + shelf.a2 * a + shelf.a3 * d;
    a = 2.0f * p - a;
    b = 2.0f * q - b;
    return (x + shelf.m1 * p) + shelf.m2 * q;
}
} // namespace vk
