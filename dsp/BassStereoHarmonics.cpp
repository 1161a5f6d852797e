/*
 * Turns a stereo block's low band into side-only harmonics, in a fixed order per chunk: widen the
 * side, level each channel, split off the band, clip, keep only what clipping added, move that
 * into the side, band-limit, undo the levelling, compress in parallel, and mix over the untouched
 * input. prepare must run first, because process checks the sizes it sets; updateParameters then
 * supplies the real coefficients. Levelling writes one gain per sample into levelGainsL/R, and
 * compressInParallel divides those same entries back out later in the chunk.
 */
#include "BassStereoHarmonics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "PadeExp.h"
#include "vk_Constants.h"

namespace
{
// Ramp length of the drive, inverse-drive and side-blend smoothers (12 ms).
constexpr double smootherSeconds = 0.012;
// When both samples are at or below this magnitude, the level followers and levelDb hold still;
// the same value gates priming.
constexpr float silenceLevel = 0.0001f;
constexpr float primingScale = 0.707f;
constexpr float highpassDamping = 1.4144272f; // Q 0.707
constexpr float lowestHighpassHz = 85.0f;
constexpr double harmonicsLowpassHz = 300.0;
// Value of shaperType that selects the soft clipper in shape; any other value leaves the signal
// only multiplied by the drive and its inverse.
constexpr int asymmetricClipper = 2;

// The followers' coefficients for 44.1 kHz, until the first parameter update replaces them.
constexpr double initialFollowerAttack = 0.9999244170666624;
constexpr double initialFollowerRelease = 0.9999924414495789;
constexpr double initialFollowerState = 0.25;

/** The settings shared by the level and the parallel compressors; attack about 0.4 ms, release
    140 ms plus 50 ms per dB of slowly smoothed overshoot, an envelope falling over 2.4 ms. */
void configureCompressor (vk::FlexibleMonoComp& comp, long sampleRate, double threshold, double attackOffsetMs, double slope)
{
    const auto fs = (double) sampleRate;

    comp.threshold = threshold;
    comp.envelopeAttack = 0.0;
    // A one-pole coefficient exp(-1000 / (fs · 2.4)), a 2.4 ms time constant; at 48 kHz this is
    // exp(-0.00868) ≈ 0.9914. The rate passes through float first.
    comp.envelopeRelease = std::exp (-1000.0 / (double) ((float) sampleRate * 2.4f));
    comp.releaseSmoother.setFrequency (0.45, fs);
    comp.attackSmootherA.setFrequency (40.5, fs);
    comp.attackSmootherB.setFrequency (40.0, fs);
    comp.attackOffsetMs = attackOffsetMs;
    comp.attackScaleMs = 0.4;
    comp.releaseScaleMs = 50.0;
    comp.releaseOffsetMs = 140.0;
    comp.sampleRate = sampleRate;
    comp.slope = slope;
}

void setDisplayFollower (PeakFollower& follower, double sampleRate)
{
    // Coefficients in the same exp(-1000 / (fs · ms)) form, for 0.05 ms and 600 ms; at 48 kHz the
    // first is exp(-416.7), in effect 0.
    follower.attack = std::exp (-1000.0 / (sampleRate * 0.05));
    follower.release = std::exp (-1000.0 / (sampleRate * 600.0));
}

void clearCompressor (vk::FlexibleMonoComp& comp)
{
    comp.envelope = 0.0;
    comp.overshoot = 0.0;
}

/** A sample as a candidate for the priming peak: a non-finite one does not count, so it cannot
    start the followers from an infinite level. */
float primingCandidate (float x) noexcept
{
    return std::isfinite (x) ? x : -std::numeric_limits<float>::infinity();
}

/** y = x / (k |x| + 1), with k chosen by the sign of x. */
void softClip (float* data, size_t numSamples, float positiveK, float negativeK) noexcept
{
    for (size_t i = 0; i < numSamples; ++i)
    {
        const auto x = (double) data[i];
        // Example with the left curve (0.04 up, 0.25 down): x = 2 gives 2 / 1.08 ≈ 1.85 and x = -2
        // gives -2 / 1.5 ≈ -1.33, so the two half-waves bend by different amounts. Zero stays zero
        // whichever k is chosen.
        const auto k = (double) (data[i] >= 0.0f ? positiveK : negativeK);
        data[i] = (float) (x / (k * std::abs (x) + 1.0));
    }
}
} // namespace

//==============================================================================
void BassStereoHarmonics::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto numChannels = (size_t) spec.numChannels;
    const auto maxBlock = (size_t) spec.maximumBlockSize;

    bandFilter.prepare (spec);

    // One gain per sample of the largest block, because process cuts longer blocks to this length.
    levelGainsL.resize (maxBlock, 1.0f);
    levelGainsR.resize (maxBlock, 1.0f);

    // levelPrimed is cleared neither here nor in reset, so after a second prepare the primed path
    // continues from these seeds.
    for (auto* follower : { &levelFollowerL, &levelFollowerR })
    {
        follower->state = initialFollowerState;
        follower->attack = initialFollowerAttack;
        follower->release = initialFollowerRelease;
    }

    // Per-channel states are sized to the channel count; process does nothing unless at least two
    // high-pass states exist.
    harmonicsLowpass.channelStates.resize (numChannels, 0.0f);
    harmonicsHighpass.channelIc1eq.resize (numChannels, 0.0f);
    harmonicsHighpass.channelIc2eq.resize (numChannels, 0.0f);

    midSide.prepare (spec);
    shaperMixer.prepare (spec);
    harmonicsMixer.prepare (spec);

    harmonicsLevel.store (0.0f);
    // The rate is truncated to a whole number, matching the long rate that updateParameters
    // receives.
    setDisplayFollower (displayFollower, (double) (long) spec.sampleRate);

    // The same expression updateParameters uses at amount 0 (driveDb -10, so 0.05 × -10 = -0.5),
    // so a first update at amount 0 starts no ramp.
    const auto idleDrive = (float) padeExp (vk::LOGTENTEN * -0.5);

    for (auto* smoother : { &driveSmoother, &inverseDriveSmoother, &sideBlendSmoother })
        smoother->reset (spec.sampleRate, smootherSeconds);

    driveSmoother.setCurrentAndTargetValue (idleDrive);
    inverseDriveSmoother.setCurrentAndTargetValue (1.0f / idleDrive);
    sideBlendSmoother.setCurrentAndTargetValue (1.0f);

    // reset sets the mixers' starting gains, which must be in place before the first block.
    reset();
}

void BassStereoHarmonics::reset()
{
    bandFilter.reset();

    harmonicsLowpass.sampleState = 0.0;
    std::fill (harmonicsLowpass.channelStates.begin(), harmonicsLowpass.channelStates.end(), 0.0f);

    harmonicsHighpass.ic1eq = 0.0f;
    harmonicsHighpass.ic2eq = 0.0f;
    std::fill (harmonicsHighpass.channelIc1eq.begin(), harmonicsHighpass.channelIc1eq.end(), 0.0f);
    std::fill (harmonicsHighpass.channelIc2eq.begin(), harmonicsHighpass.channelIc2eq.end(), 0.0f);

    for (auto* comp : { &parallelCompL, &parallelCompR, &levelCompL, &levelCompR })
        clearCompressor (*comp);

    std::fill (levelGainsL.begin(), levelGainsL.end(), 1.0f);
    std::fill (levelGainsR.begin(), levelGainsR.end(), 1.0f);

    // The shaper mixer forms shaped minus clean; the harmonics mixer starts with no harmonics.
    shaperMixer.reset();
    shaperMixer.dryGain.setCurrentAndTargetValue (-1.0f);
    shaperMixer.wetGain.setCurrentAndTargetValue (1.0f);
    harmonicsMixer.reset();
    harmonicsMixer.dryGain.setCurrentAndTargetValue (1.0f);
    harmonicsMixer.wetGain.setCurrentAndTargetValue (0.0f);

    harmonicsLevel.store (0.0f);
    displayFollower.state = 0.0;
}

void BassStereoHarmonics::updateParameters (float amountPercent, juce::int32 slope, long sampleRate, float cutoffHz)
{
    const auto fs = (double) sampleRate;

    // Drive: -10 dB at 0 %, 0 dB at 25 %, +30 dB at 100 %.
    const auto driveDb = (float) ((double) amountPercent * 0.01 * 40.0 + -10.0);
    shaperType = asymmetricClipper;

    const auto drive = (float) padeExp ((double) (0.05f * driveDb) * vk::LOGTENTEN);
    driveSmoother.setTargetValue (drive);
    inverseDriveSmoother.setTargetValue (1.0f / drive);

    // The int is cast straight to the crossover's Slope enum, so callers must pass one of its
    // values.
    bandFilter.updateParameters (static_cast<vk::LowpassWithSlopes::Slope> (slope), sampleRate, cutoffHz);

    harmonicsLowpass.filterType = vk::OnePoleFilter::lowpass;
    // The harmonics low-pass stays at 300 Hz whatever the cutoff.
    harmonicsLowpass.coefficient = vk::onePoleCoefficient (harmonicsLowpassHz, fs);

    // Example: a 200 Hz cutoff gives 133.3 Hz; a 100 Hz cutoff gives 66.7 Hz, which is raised to
    // the 85 Hz floor.
    const auto highpassHz = std::max (cutoffHz * 0.6667f, lowestHighpassHz);
    vk::setSvfCoefficients (harmonicsHighpass, highpassDamping, vk::svfAngle (highpassHz, (float) sampleRate));

    for (auto* follower : { &levelFollowerL, &levelFollowerR })
    {
        // Slow followers, with time constants of 300 ms up and 3000 ms down in the exp(-1000 / (fs
        // · ms)) form, replacing the 44.1 kHz seeds.
        follower->attack = std::exp (-1000.0 / (fs * 300.0));
        follower->release = std::exp (-1000.0 / (fs * 3000.0));
    }

    for (auto* comp : { &levelCompL, &levelCompR })
        configureCompressor (*comp, sampleRate, -12.0, 0.004999999888241291, -0.75);

    for (auto* comp : { &parallelCompL, &parallelCompR })
        configureCompressor (*comp, sampleRate, -50.0, 0.0, -0.6666666666666667);

    parallelMix = 0.14999999f;
    makeUp = (float) padeExp (vk::LOGTENTEN * 0.6771212816238403); // +13.54 dB

    sideBlendSmoother.setTargetValue (1.0f);

    // Wet level: -20 dB at 0 %, rising to +20 dB at 25 % and staying there.
    const auto x = driveDb + 10.0f;
    // Example: amount 12.5 gives driveDb -5, x 5 and wetDb 5 · 0.1 · 40 - 20 = 0 dB; from amount
    // 25, x reaches 10 and the second branch holds 20 dB.
    const auto wetDb = x < 10.0f ? x * 0.1f * 40.0f + -20.0f : 20.0f;
    harmonicsMixer.setWetLevel (wetDb, false, false);

    setDisplayFollower (displayFollower, fs);
}

//==============================================================================
void BassStereoHarmonics::process (juce::dsp::AudioBlock<float>& block)
{
    // levelGainsL was sized to the prepared maximum block, so its size serves both as that limit
    // and as a sign that prepare ran.
    const auto maxBlock = levelGainsL.size();
    const auto numSamples = block.getNumSamples();

    // Unprepared, prepared for fewer than two channels, or not a stereo block: nothing to add.
    if (maxBlock == 0 || harmonicsHighpass.channelIc1eq.size() < 2 || block.getNumChannels() < 2)
        return;

    // Every per-sample buffer holds one prepared block, so longer blocks go in pieces.
    for (size_t start = 0; start < numSamples; start += maxBlock)
    {
        // Only the first two channels are processed; any further channels pass through unchanged.
        // Example: maxBlock 512 and 1200 samples give chunks of 512, 512 and 176.
        auto chunk = block.getSubsetChannelBlock (0, 2).getSubBlock (start, std::min (maxBlock, numSamples - start));
        processChunk (chunk);
    }
}

void BassStereoHarmonics::processChunk (juce::dsp::AudioBlock<float>& block)
{
    // The dry signal is captured before anything else touches the chunk, so the harmonics end up
    // added over the untouched input.
    harmonicsMixer.pushDrySamples (block);

    // Double the side.
    midSide.lrMsTranscode (block);
    juce::FloatVectorOperations::multiply (block.getChannelPointer (1), 2.0f, (int) block.getNumSamples());
    midSide.lrMsTranscode (block);

    levelInput (block);

    bandFilter.process (juce::dsp::ProcessContextReplacing<float> (block));
    // The levelled band becomes the shaper mixer's dry part; with its dry gain at -1, the mix
    // after shape keeps only what the clipper added.
    shaperMixer.pushDrySamples (block);

    shape (block);
    shaperMixer.mixWetSamples (block);

    placeInSide (block);

    bandLimit (block);

    compressInParallel (block);

    harmonicsMixer.mixWetSamples (block);
}

void BassStereoHarmonics::bandLimit (juce::dsp::AudioBlock<float>& block)
{
    // The low-pass feeds the high-pass sample by sample: one pass over both channels with every
    // state in a local, so that the four recursions overlap.
    const auto lowpassInPass = harmonicsLowpass.filterType == vk::OnePoleFilter::lowpass && harmonicsLowpass.channelStates.size() >= 2;

    if (! lowpassInPass)
        harmonicsLowpass.process (juce::dsp::ProcessContextReplacing<float> (block));

    auto* left = block.getChannelPointer (0);
    auto* right = block.getChannelPointer (1);
    const auto coefficient = harmonicsLowpass.coefficient;
    // In that fallback these locals are unused, and the low-pass states are written back only when
    // the loop ran the low-pass.
    auto lowL = lowpassInPass ? harmonicsLowpass.channelStates[0] : 0.0f;
    auto lowR = lowpassInPass ? harmonicsLowpass.channelStates[1] : 0.0f;
    auto aL = harmonicsHighpass.channelIc1eq[0], bL = harmonicsHighpass.channelIc2eq[0];
    auto aR = harmonicsHighpass.channelIc1eq[1], bR = harmonicsHighpass.channelIc2eq[1];

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        auto l = left[i];
        auto r = right[i];

        if (lowpassInPass)
        {
            l = (float) vk::OnePoleFilter::advanceChannel (lowL, coefficient, l);
            r = (float) vk::OnePoleFilter::advanceChannel (lowR, coefficient, r);
        }

        left[i] = vk::svfHighpass (harmonicsHighpass, l, aL, bL);
        right[i] = vk::svfHighpass (harmonicsHighpass, r, aR, bR);
    }

    if (lowpassInPass)
    {
        harmonicsLowpass.channelStates[0] = lowL;
        harmonicsLowpass.channelStates[1] = lowR;
    }

    // Writing the locals back carries the filter memory into the next chunk; without it, every
    // chunk would restart from stale states.
    harmonicsHighpass.channelIc1eq[0] = aL;
    harmonicsHighpass.channelIc2eq[0] = bL;
    harmonicsHighpass.channelIc1eq[1] = aR;
    harmonicsHighpass.channelIc2eq[1] = bR;
}

void BassStereoHarmonics::levelInput (juce::dsp::AudioBlock<float>& block)
{
    if (levelPrimed)
        levelPrimedInput (block);
    else
        levelUnprimedInput (block);
}

void BassStereoHarmonics::followLevel (float a, float b) noexcept
{
    // Silence in both channels leaves levelDb at its last value, so pauses do not drag the
    // threshold down.
    if (std::abs (a) > silenceLevel || std::abs (b) > silenceLevel)
    {
        levelFollowerL.step (std::abs ((double) a));
        levelFollowerR.step (std::abs ((double) b));

        const auto peakLevel = std::max (levelFollowerR.state, levelFollowerL.state);
        // Example: a peak state of 0.5 gives 20 · log10 0.5 ≈ -6.02 dB; zero, or anything under
        // 1e-5, gives the -100 dB floor.
        levelDb = peakLevel > 0.0 ? std::max (20.0 * std::log10 (peakLevel), -100.0) : -100.0;
    }
}

void BassStereoHarmonics::levelPrimedInput (juce::dsp::AudioBlock<float>& block)
{
    auto* left = block.getChannelPointer (0);
    auto* right = block.getChannelPointer (1);
    const auto numSamples = (int) block.getNumSamples();

    // In runs: the followers give each sample its threshold, then the compressors take the run.
    double levelledL[runLength], levelledR[runLength], gainsL[runLength], gainsR[runLength], thresholds[runLength];

    for (int start = 0; start < numSamples; start += runLength)
    {
        const auto length = std::min (runLength, numSamples - start);
        auto* l = left + start;
        auto* r = right + start;

        for (int i = 0; i < length; ++i)
        {
            followLevel (l[i], r[i]);
            // Each sample gets the threshold reached after following it, as on the unprimed path.
            thresholds[i] = levelDb;
            levelledL[i] = (double) l[i];
            levelledR[i] = (double) r[i];
        }

        // The code reads levelledL back as the levelled samples and gainsL as the gain on each
        // sample; both channels share one threshold array.
        levelCompL.processBlock (levelledL, gainsL, thresholds, length);
        levelCompR.processBlock (levelledR, gainsR, thresholds, length);

        for (int i = 0; i < length; ++i)
        {
            l[i] = (float) levelledL[i];
            r[i] = (float) levelledR[i];
            // The index stays below the prepared size because process cuts chunks to it.
            levelGainsL[(size_t) (start + i)] = (float) gainsL[i];
            levelGainsR[(size_t) (start + i)] = (float) gainsR[i];
        }
    }
}

void BassStereoHarmonics::levelUnprimedInput (juce::dsp::AudioBlock<float>& block)
{
    const auto numSamples = block.getNumSamples();
    auto* left = block.getChannelPointer (0);
    auto* right = block.getChannelPointer (1);

    // Priming starts the followers from the largest (signed) sample of the block as it stands:
    // samples already levelled and those still to come. The maximum of the samples to come is
    // gathered in one backward pass, into the gain entries that the forward pass overwrites only
    // after reading them.
    auto levelledMax = -std::numeric_limits<float>::infinity();

    // levelInput calls this only while unprimed, so the backward pass always runs on entry.
    if (! levelPrimed)
    {
        auto comingMax = -std::numeric_limits<float>::infinity();

        // Example: left samples 0.1, 0.5, 0.2 with a silent right channel give entries 0.5, 0.5,
        // 0.2, each the maximum from its sample to the block's end.
        for (auto i = numSamples; i-- > 0;)
        {
            comingMax = std::max ({ comingMax, primingCandidate (left[i]), primingCandidate (right[i]) });
            levelGainsL[i] = comingMax;
        }
    }

    for (size_t i = 0; i < numSamples; ++i)
    {
        if (! levelPrimed)
        {
            // levelGainsL[i] still holds the coming maximum at this point; the gain overwrites it
            // only further down.
            const auto peak = std::max (levelledMax, levelGainsL[i]);

            // Priming starts once the scaled peak exceeds 0.0001, that is, a peak above about
            // 0.000141.
            if (peak * primingScale > silenceLevel)
            {
                // Example: a peak of 1.0 seeds both followers at (0.707 + 0.25) / 2 ≈ 0.479; a
                // peak of 0.2 gives about 0.196.
                const auto start = (peak * primingScale + 0.25f) * 0.5f;
                levelFollowerL.state = start;
                levelFollowerR.state = start;
                // The rest of this block still runs sample by sample here; the next block takes
                // the primed path.
                levelPrimed = true;
            }
        }

        const auto a = left[i];
        const auto b = right[i];
        followLevel (a, b);

        levelCompL.threshold = levelDb;
        levelCompR.threshold = levelDb;

        left[i] = (float) levelCompL.processSample ((double) a);
        right[i] = (float) levelCompR.processSample ((double) b);

        // Tracks the largest output so far, so a later sample can prime from a peak that has
        // already been levelled.
        if (! levelPrimed)
            levelledMax = std::max ({ levelledMax, primingCandidate (left[i]), primingCandidate (right[i]) });

        levelGainsL[i] = (float) levelCompL.gain;
        levelGainsR[i] = (float) levelCompR.gain;
    }
}

void BassStereoHarmonics::shape (juce::dsp::AudioBlock<float>& block)
{
    // multiplyBy with a SmoothedValue advances the ramp once per sample and applies the same gain
    // to both channels.
    block.multiplyBy (driveSmoother);

    if (shaperType == asymmetricClipper)
    {
        // Because each channel has its own curve, even a mono input comes out different on L and
        // R, and that difference becomes side.
        softClip (block.getChannelPointer (0), block.getNumSamples(), clipPositiveL, clipNegativeL);
        softClip (block.getChannelPointer (1), block.getNumSamples(), clipPositiveR, clipNegativeR);
    }

    // Overall, a sample x ends as x / (k · d · |x| + 1) for drive d, so more drive bends loud
    // samples harder while quiet ones stay near x.
    block.multiplyBy (inverseDriveSmoother);
}

void BassStereoHarmonics::placeInSide (juce::dsp::AudioBlock<float>& block)
{
    midSide.lrMsTranscode (block);

    auto* mid = block.getChannelPointer (0);
    auto* side = block.getChannelPointer (1);

    // With a blend of 1, which the generator always holds, this gives (-side, +side).
    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        // With a blend of 0, the pair would instead be (-mid, -mid).
        const auto v = sideBlendSmoother.getNextValue();
        const auto m = mid[i];
        const auto s = side[i];
        mid[i] = -(m + v * (s - m));
        side[i] = v * (m + s) - m;
    }
}

void BassStereoHarmonics::compressInParallel (juce::dsp::AudioBlock<float>& block)
{
    auto* left = block.getChannelPointer (0);
    auto* right = block.getChannelPointer (1);
    // Read once per call, so the display uses the wet gain at the chunk's start even while the
    // mixer is ramping.
    const auto wet = harmonicsMixer.wetGain.getCurrentValue();
    const auto numSamples = (int) block.getNumSamples();

    // In runs: the compressors take a run at a time (see FlexibleMonoComp::processBlock).
    double compressedL[runLength], compressedR[runLength], gains[runLength];

    for (int start = 0; start < numSamples; start += runLength)
    {
        const auto length = std::min (runLength, numSamples - start);
        auto* l = left + start;
        auto* r = right + start;

        // Undo the levelling, so the harmonics follow the input's own dynamics.
        for (int i = 0; i < length; ++i)
        {
            // Dividing by the stored gain undoes the levelling: a gain of 0.5 doubles the sample.
            l[i] = (float) ((1.0 / (double) levelGainsL[(size_t) (start + i)]) * (double) l[i]);
            r[i] = (float) ((1.0 / (double) levelGainsR[(size_t) (start + i)]) * (double) r[i]);
            compressedL[i] = (double) l[i];
            compressedR[i] = (double) r[i];
        }

        // Both calls write into the shared gains array, which is not read afterwards.
        parallelCompL.processBlock (compressedL, gains, nullptr, length);
        parallelCompR.processBlock (compressedR, gains, nullptr, length);

        for (int i = 0; i < length; ++i)
        {
            const auto cl = (float) (compressedL[i] * (double) makeUp);
            const auto cr = (float) (compressedR[i] * (double) makeUp);
            // Equals 0.85 · dry + 0.15 · compressed; for example, 0.1 and 0.3 give 0.13.
            l[i] = l[i] + (cl - l[i]) * parallelMix;
            r[i] = r[i] + (cr - r[i]) * parallelMix;

            // The display follows the louder of the two mixed channels.
            displayFollower.step ((double) std::max (std::abs (r[i]), std::abs (l[i])));
        }
    }

    // The display reads the level of the block's last sample.
    if (numSamples > 0)
        harmonicsLevel.store ((float) displayFollower.state * wet);
}
