#pragma once

#include <cstdint>

#include "OnePoleSmoother.h"
#include "vk_Constants.h"

namespace vk
{
/** A feed-forward hard-knee compressor for one channel in double precision, with
    program-dependent timing: the attack follows the ratio of two fast smoothings of the
    overshoot, and the release grows with a slow smoothing of it.

    Owners write the public fields directly and clear the state by writing envelope and
    overshoot; times are in milliseconds, levels in dB.
*/
class FlexibleMonoComp
{
public:
    /** Advances every state by one sample and returns x times the new gain. */
    double process (double x) noexcept;

    /** As process(), but works out only the time coefficient that the overshoot takes this
        sample; the other coefficient field keeps an older value. For owners that do not read them. */
    double processSample (double x) noexcept;

    //==============================================================================
    OnePoleSmoother releaseSmoother, attackSmootherA, attackSmootherB;
    double logTen = LOGTENTEN;
    double threshold = 0.0;
    double envelopeAttack = 0.0;
    double envelopeRelease = 0.0;
    double envelope = 0.0;
    double attackCoefficient = 0.0;
    double releaseCoefficient = 0.0;
    double overshoot = 0.0;
    double attackOffsetMs = 0.0;
    double attackScaleMs = 50.0;
    double releaseScaleMs = 10.0;
    double releaseOffsetMs = 0.0;
    int64_t sampleRate = 44100;
    double slope = -0.5;
    double gainDb = 0.0;
    double gain = 1.0;

    /** processSample() over a block, in place: samples[i] becomes samples[i] times its gain and
        gains[i] that gain; with thresholds, sample i is compared with thresholds[i] and the
        threshold field ends at the last of them. The same arithmetic sample by sample, so the
        same result to the bit. */
    void processBlock (double* samples, double* gains, const double* thresholds, int numSamples) noexcept;

private:
    /** The stages of one sample: the envelope, the overshoot it asks for, the overshoot followed
        with program-dependent timing, and the gain of an overshoot. */
    double detect (double x) noexcept;
    static double targetOf (double envelopeValue, double thresholdDb) noexcept;
    template <bool bothCoefficients>
    double follow (double target) noexcept;
    double gainOf (double overshootDb) const noexcept;

    template <bool bothCoefficients>
    double advance (double x) noexcept;
};
} // namespace vk
