#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/LinkwitzRileyPair.h"
#include "dsp/OnePoleSmoother.h"

#include <atomic>

/** Turns the monitored stereo block into the balance meter's value: the balance of the two
    low bands (-1 left only, 0 even, +1 right only), pushed out towards +-2 by anti-phase
    content, with a slow fade to 0 in silence.

    prepare() runs while no block is processed; retune() may run on any thread and only records
    the new cutoff, which the audio thread applies at the start of its next block, so the
    coefficients it reads are never half written. */
class CorrelationBalanceFeed
{
public:
    CorrelationBalanceFeed();

    void prepare (double sampleRate, int numChannels, float cutoffHz);

    /** A new crossover frequency, from any thread. */
    void retune (float cutoffHz) noexcept;

    /** Feeds one block, sample by sample, and publishes the value after its last sample. */
    void process (const float* left, const float* right, int numSamples) noexcept;

    /** The value for a block that is not metered. */
    void clearValue() noexcept { correlationBalanceValue.store (0.0f); }

    /** The meter value, -2 to +2, read by the editor's meter at each repaint. */
    std::atomic<float> correlationBalanceValue { 0.0f };

    /** The low band of both channels: a Linkwitz-Riley low-pass at the crossover cutoff. */
    LinkwitzRileyPair meterFilter;
    OnePoleSmoother balanceSmootherL, balanceSmootherR, correlationSmootherLR, correlationSmootherL, correlationSmootherR;
    float lastBalance = 0.0f;
    float balanceDecay = 0.0f;
    float silenceThreshold = 1.0e-6f;
    float meterAveragingHz = 16.0f;
    float silenceThresholdDb = -67.0f;

private:
    void setRateDependentCoefficients() noexcept;
    void applyPendingRetune() noexcept;
    void resetStates() noexcept;
    void setFilterCutoff (float cutoffHz) noexcept;

    /** Runs the filters and smoothers over a block; leaves the last sample's levels in rmsL and rmsR. */
    template <bool powersShared>
    void runBlock (const float* left, const float* right, int numSamples, float& rmsL, float& rmsR) noexcept;

    double wholeSampleRate = 44100.0;
    double filterSampleRate = 44100.0;
    std::atomic<float> pendingCutoff { -1.0f };
};
