#pragma once

#include <atomic>
#include <vector>

#include <juce_dsp/juce_dsp.h>

#include "PeakFollower.h"
#include "vk_FlexibleMonoComp.h"
#include "vk_LowpassWithSlopes.h"
#include "vk_MidSideBuffer.h"
#include "vk_OnePoleFilter.h"
#include "vk_SvfSection.h"
#include "vk_TwoChannelMixer.h"

/** Adds harmonics of the low band to the side channel of a stereo block.

    The side of the input is doubled, each channel is levelled by a compressor whose threshold
    follows a slow peak level, and the band below the crossover cutoff is driven into an
    asymmetric soft clipper with a different curve per channel. What the clippers added is moved
    into the side alone, band-limited, un-levelled, compressed in parallel and added to the
    untouched input with a wet gain that follows the amount. Because the curves differ, even a
    mono input gets side harmonics, in anti-phase on the two channels.

    Works on two-channel blocks; allocates only in prepare.
*/
class BassStereoHarmonics
{
public:
    /** Sizes every buffer for the given channels and block size, sets the smoothers to the drive of amount 0, then resets. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Clears the filter and compressor states and silences the wet path at once. The level
        followers, the smoothers and all coefficients stay. */
    void reset();

    /** Sets every coefficient for an amount in percent, the crossover slope, the sample rate
        (a whole number) and the crossover cutoff; the drive and wet gain ramp to their new values. */
    void updateParameters (float amountPercent, juce::int32 slope, long sampleRate, float cutoffHz);

    /** Adds the harmonics to the block in place. */
    void process (juce::dsp::AudioBlock<float>& block);

    //==============================================================================
    vk::MidSideBuffer midSide;
    vk::OnePoleFilter harmonicsLowpass;
    vk::SvfSection harmonicsHighpass;
    vk::FlexibleMonoComp parallelCompL, parallelCompR, levelCompL, levelCompR;
    PeakFollower levelFollowerL, levelFollowerR;
    std::vector<float> levelGainsL, levelGainsR;
    std::atomic<float> harmonicsLevel { 0.0f };
    PeakFollower displayFollower;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> driveSmoother, inverseDriveSmoother, sideBlendSmoother;
    float clipPositiveL = 0.04f;
    float clipNegativeL = 0.25f;
    float clipPositiveR = 0.33333334f;
    float clipNegativeR = 0.0125f;
    float makeUp = 1.0f;
    float parallelMix = 0.0f;
    juce::int32 shaperType = 0;
    double levelDb = -12.0;
    bool levelPrimed = false;
    vk::TwoChannelMixer<float> harmonicsMixer { 0 };
    vk::TwoChannelMixer<float> shaperMixer { 0 };
    LowpassForLinPhaseCrossover bandFilter;

private:
    void processChunk (juce::dsp::AudioBlock<float>& block);
    /** The run length of the compressors' passes: a few kB of locals. */
    static constexpr int runLength = 64;

    void levelInput (juce::dsp::AudioBlock<float>& block);

    /** Once primed, the block goes through the followers and compressors in runs. */
    void levelPrimedInput (juce::dsp::AudioBlock<float>& block);

    /** Until primed, sample by sample: priming looks at the samples levelled so far. */
    void levelUnprimedInput (juce::dsp::AudioBlock<float>& block);

    /** Steps the level followers for a sample above silence and updates levelDb from them. */
    void followLevel (float a, float b) noexcept;
    void shape (juce::dsp::AudioBlock<float>& block);
    void placeInSide (juce::dsp::AudioBlock<float>& block);

    /** The harmonics low-pass, then the high-pass. */
    void bandLimit (juce::dsp::AudioBlock<float>& block);
    void compressInParallel (juce::dsp::AudioBlock<float>& block);
};
