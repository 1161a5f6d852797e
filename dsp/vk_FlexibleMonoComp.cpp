#include "vk_FlexibleMonoComp.h"

#include <algorithm>
#include <cmath>

#include "PadeExp.h"

namespace vk
{
namespace
{
    constexpr double shortestAttackMs = 0.0038;
    constexpr double shortestReleaseMs = 5.0;
    constexpr double dbToExponent = 0.05000000074505806; // 0.05 as a float holds it
} // namespace

double FlexibleMonoComp::process (double x) noexcept { return advance<true> (x); }

double FlexibleMonoComp::processSample (double x) noexcept { return advance<false> (x); }

template <bool bothCoefficients>
double FlexibleMonoComp::advance (double x) noexcept
{
    const auto fs = (double) sampleRate;

    // The detector treats a non-finite sample as silence: a NaN or Inf would otherwise
    // stay in the envelope and the overshoot for good.
    const auto level = std::isfinite (x) ? std::abs (x) : 0.0;

    const auto envelopeCoefficient = level > envelope ? envelopeAttack : envelopeRelease;
    envelope = (envelope - level) * envelopeCoefficient + level;

    const auto target = std::max (0.0, 20.0 * std::log10 (envelope) - threshold);

    const auto fastA = attackSmootherA.step (target);
    const auto fastB = attackSmootherB.step (target);
    const auto slow = releaseSmoother.step (target);
    const auto attacking = overshoot < target;

    if (bothCoefficients || attacking)
    {
        const auto ratio = fastB == 0.0 ? 0.0 : std::max (fastA / fastB, 0.0) * attackScaleMs;
        const auto attackMs = std::max (ratio + attackOffsetMs, 0.0);
        attackCoefficient = attackMs > shortestAttackMs ? padeExp (-1000.0 / (attackMs * fs)) : 0.0;
    }

    if (bothCoefficients || ! attacking)
    {
        const auto releaseMs = std::max (std::max (slow, 0.0) * releaseScaleMs + releaseOffsetMs, shortestReleaseMs);
        releaseCoefficient = padeExp (-1000.0 / (releaseMs * fs));
    }

    const auto c = attacking ? attackCoefficient : releaseCoefficient;
    overshoot = (overshoot - target) * c + target;

    gainDb = overshoot * slope;
    gain = padeExp (gainDb * dbToExponent * logTen);

    return gain * x;
}
} // namespace vk
