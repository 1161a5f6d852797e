#include "CorrelationBalanceFeed.h"

CorrelationBalanceFeed::CorrelationBalanceFeed()
{
    meterFilter.setType (juce::dsp::LinkwitzRileyFilterType::lowpass);
    meterFilter.setCutoffFrequency (2000.0f);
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

    meterFilter.prepare ({ sampleRate, 1, (juce::uint32) juce::jmax (2, numChannels) });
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
    meterFilter.setCutoffFrequency (juce::jlimit (1.0f, (float) (filterSampleRate * 0.49), cutoffHz));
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

void CorrelationBalanceFeed::process (const float* left, const float* right, int numSamples) noexcept
{
    applyPendingRetune();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto l = meterFilter.processSample (0, left[i]);
        const auto r = meterFilter.processSample (1, right[i]);

        const auto pl = (double) (l * l);
        const auto pr = (double) (r * r);

        const auto rmsL = (float) std::sqrt (balanceSmootherL.step (pl));
        const auto rmsR = (float) std::sqrt (balanceSmootherR.step (pr));

        float balance;

        if (rmsL > silenceThreshold || rmsR > silenceThreshold)
            balance = rmsR > rmsL ? 1.0f - rmsL / rmsR : rmsR / rmsL - 1.0f;
        else
            balance = std::abs (lastBalance) >= 0.01f ? lastBalance * balanceDecay : 0.0f;

        lastBalance = balance;

        correlationSmootherLR.step ((double) (l * r));
        correlationSmootherL.step (pl);
        correlationSmootherR.step (pr);

        auto correlation = 1.0f;

        if (juce::jmax (rmsL, rmsR) > silenceThreshold)
        {
            const auto q = (float) correlationSmootherL.state * (float) correlationSmootherR.state;

            if (q > 0.0f)
                correlation = (float) correlationSmootherLR.state / std::sqrt (q);
        }

        const auto side = balance >= 0.0f ? 2.0f : -2.0f;
        const auto value = balance + (1.0f - std::abs (balance)) * std::abs (juce::jmin (correlation, 0.0f)) * side;

        correlationBalanceValue.exchange (value);
    }

    // A non-finite input would hold the smoothers at NaN for ever: start again from silence.
    if (! std::isfinite (balanceSmootherL.state + balanceSmootherR.state + correlationSmootherLR.state) || ! std::isfinite (lastBalance))
    {
        meterFilter.reset();
        resetStates();
        lastBalance = 0.0f;
        correlationBalanceValue.exchange (0.0f);
    }
}
