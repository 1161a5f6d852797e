#pragma once

#include <cmath>
#include <vector>

#include "vk_CornerLimit.h"

namespace vk
{
/** Second-order state-variable section, trapezoidal (zero-delay feedback), in its sine form.

    Owners write `k`, set the coefficients with setSvfCoefficients() and run svfStep() on either the
    single-sample states or the per-channel states, which never mix. A new section has zero
    coefficients: its low-pass output is silent and its high-pass output passes the input through. */
struct SvfSection
{
    float ic1eq = 0.0f; ///< first integrator, single-sample use
    float ic2eq = 0.0f; ///< second integrator, single-sample use
    float k = 0.0f; ///< damping, 1/Q
    float w = 0.0f; ///< pi * cutoff / sample rate
    float g0 = 0.0f;
    float g1 = 0.0f;
    float g2 = 0.0f;
    std::vector<float> channelIc1eq; ///< first integrator per channel, block use
    std::vector<float> channelIc2eq; ///< second integrator per channel, block use
};

/** w and its sines for one cutoff; sections that share a cutoff share them. */
struct SvfAngle
{
    float w, s1, s2;
};

/** The angle of a cutoff, single precision; the cutoff is kept below half the sample rate. */
inline SvfAngle svfAngle (float cutoffHz, float sampleRate) noexcept
{
    const auto w = (limitCorner (cutoffHz, sampleRate) / sampleRate) * 3.1415927f;
    return { w, std::sin (w), std::sin (2.0f * w) };
}

/** Sets the section's damping, w and coefficients. */
inline void setSvfCoefficients (SvfSection& section, float k, const SvfAngle& angle) noexcept
{
    const auto d = 1.0f / (2.0f + k * angle.s2);
    section.k = k;
    section.w = angle.w;
    section.g0 = angle.s2 * d;
    section.g1 = (-2.0f * angle.s1 * angle.s1 - k * angle.s2) * d;
    section.g2 = 2.0f * angle.s1 * angle.s1 * d;
}

struct SvfOutputs
{
    float bp, lp;
};

/** One sample through the section on the integrator states a and b. */
inline SvfOutputs svfStep (const SvfSection& section, float x, float& a, float& b) noexcept
{
    const auto t0 = x - b;
    const auto t1 = section.g0 * t0 + section.g1 * a;
    const auto t2 = section.g2 * t0 + section.g0 * a;
    const SvfOutputs out { a + t1, b + t2 };
    a = a + 2.0f * t1;
    b = b + 2.0f * t2;
    return out;
}

inline float svfLowpass (const SvfSection& section, float x, float& a, float& b) noexcept
{
    return svfStep (section, x, a, b).lp;
}

inline float svfHighpass (const SvfSection& section, float x, float& a, float& b) noexcept
{
    const auto out = svfStep (section, x, a, b);
    return (x - section.k * out.bp) - out.lp;
}
} // namespace vk
