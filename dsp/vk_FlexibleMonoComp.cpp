/*
 * Compresses one channel: the rectified level drives an envelope, and the envelope's dB excess
 * over the threshold becomes a target overshoot. The overshoot follows that target with attack and
 * release times recomputed each sample from three smoothings of the target, and the overshoot sets
 * the gain. process() and processSample() run these stages sample by sample through advance();
 * processBlock() runs them as passes over short runs.
 */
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

double FlexibleMonoComp::detect (double x) noexcept
{
    // The detector treats a non-finite sample as silence: a NaN or Inf would otherwise
    // stay in the envelope and the overshoot for good.
    const auto level = std::isfinite (x) ? std::abs (x) : 0.0;

    const auto envelopeCoefficient = level > envelope ? envelopeAttack : envelopeRelease;
    envelope = (envelope - level) * envelopeCoefficient + level;
    return envelope;
}

double FlexibleMonoComp::targetOf (double envelopeValue, double thresholdDb) noexcept
{
    // An envelope of 0 gives log10 = -infinity and so a target of 0.
    return std::max (0.0, 20.0 * std::log10 (envelopeValue) - thresholdDb);
}

template <bool bothCoefficients>
double FlexibleMonoComp::follow (double target) noexcept
{
    const auto fs = (double) sampleRate;
    const auto fastA = attackSmootherA.step (target);
    const auto fastB = attackSmootherB.step (target);
    const auto slow = releaseSmoother.step (target);
    const auto attacking = overshoot < target;

    if (bothCoefficients || attacking)
    {
        // A zero fastB would divide by zero, so the attack time falls back to the offset alone.
        const auto ratio = fastB == 0.0 ? 0.0 : std::max (fastA / fastB, 0.0) * attackScaleMs;
        const auto attackMs = std::max (ratio + attackOffsetMs, 0.0);
        // Times of 0.0038 ms or less give a coefficient of 0, an instant attack; just above that,
        // at 44100 Hz, the argument is about -5.97, inside padeExp's limit of 6.1.
        attackCoefficient = attackMs > shortestAttackMs ? padeExp (-1000.0 / (attackMs * fs)) : 0.0;
    }

    if (bothCoefficients || ! attacking)
    {
        const auto releaseMs = std::max (std::max (slow, 0.0) * releaseScaleMs + releaseOffsetMs, shortestReleaseMs);
        releaseCoefficient = padeExp (-1000.0 / (releaseMs * fs));
    }

    const auto c = attacking ? attackCoefficient : releaseCoefficient;
    overshoot = (overshoot - target) * c + target;
    return overshoot;
}

double FlexibleMonoComp::gainOf (double overshootDb) const noexcept
{
    // This is 10^(overshoot * slope / 20): 6 dB at slope -0.5 gives about 0.708; padeExp's clamp
    // holds any reduction past about 53 dB at the factor for 53 dB.
    return padeExp (overshootDb * slope * dbToExponent * logTen);
}

template <bool bothCoefficients>
double FlexibleMonoComp::advance (double x) noexcept
{
    const auto target = targetOf (detect (x), threshold);
    follow<bothCoefficients> (target);

    gainDb = overshoot * slope;
    gain = gainOf (overshoot);
    return gain * x;
}

// Only detect() and follow() keep state, each its own, so running stage by stage still feeds each
// stage its samples in order and matches the sample-by-sample result.
void FlexibleMonoComp::processBlock (double* samples, double* gains, const double* thresholds, int numSamples) noexcept
{
    // In passes over short runs: each pass is a small loop whose iterations the processor can
    // overlap, where one long sample-by-sample body would leave it waiting on each chain in turn.
    constexpr int runLength = 64;
    double values[runLength];

    for (int start = 0; start < numSamples; start += runLength)
    {
        const auto length = std::min (runLength, numSamples - start);
        auto* x = samples + start;
        auto* g = gains + start;

        for (int i = 0; i < length; ++i)
            values[i] = detect (x[i]);

        if (thresholds != nullptr)
        {
            for (int i = 0; i < length; ++i)
                values[i] = targetOf (values[i], thresholds[start + i]);

            threshold = thresholds[start + length - 1];
        }
        else
        {
            for (int i = 0; i < length; ++i)
                values[i] = targetOf (values[i], threshold);
        }

        for (int i = 0; i < length; ++i)
            values[i] = follow<false> (values[i]);

        for (int i = 0; i < length; ++i)
        {
            g[i] = gainOf (values[i]);
            x[i] = g[i] * x[i];
        }
    }

    // An empty block leaves gain, gainDb and every state unchanged.
    if (numSamples > 0)
    {
        gainDb = overshoot * slope;
        gain = gains[numSamples - 1];
    }
}
} // namespace vk
