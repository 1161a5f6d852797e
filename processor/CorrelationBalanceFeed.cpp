#include "CorrelationBalanceFeed.h"

CorrelationBalanceFeed::CorrelationBalanceFeed()
{
    meterFilter.setCutoff (2000.0f, filterSampleRate);
}

void CorrelationBalanceFeed::setRateDependentCoefficients() noexcept
{
    for (auto* smoother : { &balanceSmootherL, &balanceSmootherR, &correlationSmootherLR, &correlationSmootherL, &correlationSmootherR })
        smoother->setFrequency ((double) meterAveragingHz, wholeSampleRate);

    balanceDecay = std::exp2f (-1.0f / ((float) wholeSampleRate * 0.15f));
    silenceThreshold = std::pow (10.0f, silenceThresholdDb * 0.05f);
}

void CorrelationBalanceFeed::prepare (double sampleRate, int numChannels, float cutoffHz)
{
    wholeSampleRate = std::trunc (sampleRate);
    filterSampleRate = sampleRate;

    juce::ignoreUnused (numChannels);
    meterFilter.reset();
    pendingCutoff.store (-1.0f);
    setFilterCutoff (cutoffHz);

    setRateDependentCoefficients();
    resetStates();
    correlationBalanceValue.store (0.0f);
}

void CorrelationBalanceFeed::setFilterCutoff (float cutoffHz) noexcept
{
    // The crossover's range stays well below half of any supported rate; the clamp only keeps
    // JUCE's filter inside its own limits for odd rates.
    meterFilter.setCutoff (juce::jlimit (1.0f, (float) (filterSampleRate * 0.49), cutoffHz), filterSampleRate);
}

void CorrelationBalanceFeed::resetStates() noexcept
{
    for (auto* smoother : { &balanceSmootherL, &balanceSmootherR, &correlationSmootherLR, &correlationSmootherL, &correlationSmootherR })
        smoother->state = 0.0;
}

void CorrelationBalanceFeed::retune (float cutoffHz) noexcept
{
    pendingCutoff.store (cutoffHz);
}

void CorrelationBalanceFeed::applyPendingRetune() noexcept
{
    const auto cutoff = pendingCutoff.exchange (-1.0f);

    if (cutoff <= 0.0f)
        return;

    setFilterCutoff (cutoff);
    setRateDependentCoefficients();
}

namespace
{
/** -1 for the left band alone, 0 for even levels, +1 for the right band alone. */
float balanceOf (float rmsL, float rmsR) noexcept
{
    return rmsR > rmsL ? 1.0f - rmsL / rmsR : rmsR / rmsL - 1.0f;
}
} // namespace

template <bool powersShared>
void CorrelationBalanceFeed::runBlock (const float* left, const float* right, int numSamples, float& rmsL, float& rmsR) noexcept
{
    // The states run in locals, so that the loop keeps them in registers. Only the block's last
    // value is published; the balance of a loud sample is needed only where silence follows it
    // (its decay starts from there) and at the end of the block, so it is worked out there alone.
    auto filter = meterFilter;
    auto smootherL = balanceSmootherL, smootherR = balanceSmootherR;
    auto productLR = correlationSmootherLR, powerL = correlationSmootherL, powerR = correlationSmootherR;
    auto balance = lastBalance;
    auto levelL = 0.0f, levelR = 0.0f, loudL = 0.0f, loudR = 0.0f;
    auto balanceDue = false;
    const auto threshold = silenceThreshold;
    const auto decay = balanceDecay;

    for (int i = 0; i < numSamples; ++i)
    {
        auto l = left[i];
        auto r = right[i];
        filter.process (l, r);

        const auto pl = (double) (l * l);
        const auto pr = (double) (r * r);

        levelL = (float) std::sqrt (smootherL.step (pl));
        levelR = (float) std::sqrt (smootherR.step (pr));

        if (levelL > threshold || levelR > threshold)
        {
            loudL = levelL;
            loudR = levelR;
            balanceDue = true;
        }
        else
        {
            if (balanceDue)
                balance = balanceOf (loudL, loudR);

            balanceDue = false;
            balance = std::abs (balance) >= 0.01f ? balance * decay : 0.0f;
        }

        productLR.step ((double) (l * r));

        if (! powersShared)
        {
            powerL.step (pl);
            powerR.step (pr);
        }
    }

    if (balanceDue)
        balance = balanceOf (loudL, loudR);

    rmsL = levelL;
    rmsR = levelR;
    meterFilter = filter;
    balanceSmootherL = smootherL;
    balanceSmootherR = smootherR;
    correlationSmootherLR = productLR;
    correlationSmootherL = powersShared ? smootherL : powerL;
    correlationSmootherR = powersShared ? smootherR : powerR;
    lastBalance = balance;
}

void CorrelationBalanceFeed::process (const float* left, const float* right, int numSamples) noexcept
{
    applyPendingRetune();

    if (numSamples <= 0)
        return;

    // The correlation's power smoothers take the same input as the balance's; while they also
    // hold the same coefficients and states they would compute the same, so they are copied.
    const auto same = [] (const OnePoleSmoother& a, const OnePoleSmoother& b)
    {
        return a.state == b.state && a.coefficients[1] == b.coefficients[1] && a.coefficients[2] == b.coefficients[2];
    };

    auto rmsL = 0.0f, rmsR = 0.0f;

    if (same (balanceSmootherL, correlationSmootherL) && same (balanceSmootherR, correlationSmootherR))
        runBlock<true> (left, right, numSamples, rmsL, rmsR);
    else
        runBlock<false> (left, right, numSamples, rmsL, rmsR);

    auto correlation = 1.0f;

    if (juce::jmax (rmsL, rmsR) > silenceThreshold)
    {
        const auto q = (float) correlationSmootherL.state * (float) correlationSmootherR.state;

        if (q > 0.0f)
            correlation = (float) correlationSmootherLR.state / std::sqrt (q);
    }

    const auto balance = lastBalance;
    const auto side = balance >= 0.0f ? 2.0f : -2.0f;
    correlationBalanceValue.store (balance + (1.0f - std::abs (balance)) * std::abs (juce::jmin (correlation, 0.0f)) * side);

    // A non-finite input would hold the smoothers at NaN for ever: start again from silence.
    if (! std::isfinite (balanceSmootherL.state + balanceSmootherR.state + correlationSmootherLR.state) || ! std::isfinite (lastBalance))
    {
        meterFilter.reset();
        resetStates();
        lastBalance = 0.0f;
        correlationBalanceValue.store (0.0f);
    }
}
