/*
 * Works out left and right pan gains from a rule, a position and the normalise flag, caches them
 * and sets them as targets of two linear ramps. A three-step start state makes the gains jump
 * straight to their values after prepare(), until setPan() has been called once. From then on
 * every change ramps.
 */
#include "vk_Panner2.h"

namespace vk
{
namespace
{
    constexpr double halfPi = 1.5707963267948966;
    constexpr double sqrtTwo = 1.4142135623730951;
    constexpr double twoToThreeQuarters = 1.681792830507429;

    struct Gains
    {
        double left, right, boost;
    };

    bool gainsOfRule (juce::int32 rule, double position, Gains& gains) noexcept
    {
        // Maps the position -1 .. +1 onto n = 0 .. 1, with 0.5 at the centre.
        const auto n = (position + 1.0) * 0.5;

        switch (rule)
        {
            case Panner2<double>::ruleLinear:
                // Each rule's boost brings the centre gains to 1; here that is 0.5 times 2.
                gains = { 1.0 - n, n, 2.0 };
                return true;
            case Panner2<double>::ruleBalanced:
                // Hard right gives left 0 and right 0.5, which the boost makes unity, so with
                // normalise set the favoured side never rises above 1.
                gains = { std::min (1.0 - n, 0.5), std::min (n, 0.5), 2.0 };
                return true;
            case Panner2<double>::ruleSine3dB:
                gains = { std::sin ((1.0 - n) * halfPi), std::sin (n * halfPi), sqrtTwo };
                return true;
            case Panner2<double>::ruleSine4p5dB:
                // At the centre each gain is 0.7071 to the power 1.5, about 0.5946, and 2 to the
                // three-quarters brings it back to 1.
                gains = { std::pow (std::sin ((1.0 - n) * halfPi), 1.5), std::pow (std::sin (n * halfPi), 1.5), twoToThreeQuarters };
                return true;
            case Panner2<double>::ruleSine6dB:
            {
                const auto left = std::sin ((1.0 - n) * halfPi);
                const auto right = std::sin (n * halfPi);
                gains = { left * left, right * right, 2.0 };
                return true;
            }
            case Panner2<double>::ruleSqrt3dB:
                gains = { std::sqrt (1.0 - n), std::sqrt (n), sqrtTwo };
                return true;
            case Panner2<double>::ruleSqrt4p5dB:
                gains = { std::pow (std::sqrt (1.0 - n), 1.5), std::pow (std::sqrt (n), 1.5), twoToThreeQuarters };
                return true;
            // An unknown rule reports failure, so update() keeps the old targets.
            default:
                return false;
        }
    }
} // namespace

template <typename SampleType>
Panner2<SampleType>::Panner2()
{
    update();
    reset();
}

template <typename SampleType>
void Panner2<SampleType>::update() noexcept
{
    // computedRule starts at -1, so the first call always computes.
    const auto unchanged = panRule == computedRule && panPosition == computedPosition && normalise == computedNormalise;

    if (! unchanged)
    {
        Gains gains;

        if (! gainsOfRule (panRule, (double) panPosition, gains))
        {
            jassertfalse;
            return;
        }

        const auto boost = normalise ? gains.boost : 1.0;
        computedLeft = (SampleType) (gains.left * boost);
        computedRight = (SampleType) (gains.right * boost);
        computedRule = panRule;
        computedPosition = panPosition;
        computedNormalise = normalise;
    }

    // Between the first prepare() and the first setPan() the gains are set outright, so nothing
    // ramps from the constructor's values.
    if (start == Start::awaitingPosition)
    {
        leftGain.setCurrentAndTargetValue (computedLeft);
        rightGain.setCurrentAndTargetValue (computedRight);
    }
    else
    {
        leftGain.setTargetValue (computedLeft);
        rightGain.setTargetValue (computedRight);
    }
}

template <typename SampleType>
void Panner2<SampleType>::setPan (SampleType position) noexcept
{
    panPosition = position < (SampleType) -1 ? (SampleType) -1 : std::min (position, (SampleType) 1);
    update();

    if (start == Start::awaitingPosition)
        start = Start::running;
}

template <typename SampleType>
void Panner2<SampleType>::reset() noexcept
{
    leftGain.reset (sampleRate, 0.05);
    rightGain.reset (sampleRate, 0.05);
}

template <typename SampleType>
void Panner2<SampleType>::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;

    if (start == Start::unprepared)
        start = Start::awaitingPosition;

    reset();
}

template class Panner2<double>;
} // namespace vk
