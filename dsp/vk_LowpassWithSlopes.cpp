/*
 * Builds a low-pass of selectable slope from up to four state-variable sections in series plus an
 * optional first-order stage, with stagesOf() mapping each slope to that combination.
 * updateParameters() writes the coefficients of the stages in use. processSample() and
 * processSamplePair() run those stages on the single-sample states, and process() runs them on the
 * per-channel states, which prepare() sizes and reset() clears. The crossover variant at the end
 * gives each section its own damping per slope instead of one shared damping.
 */
#include "vk_LowpassWithSlopes.h"

namespace vk
{
LowpassWithSlopes::Stages LowpassWithSlopes::stagesOf (juce::int32 slope) noexcept
{
    // Each section adds 12 dB per octave and the first-order stage 6 dB, so 18 dB is one section
    // plus the first-order stage. An unknown slope uses no stage, and the filter passes its input
    // through.
    switch (slope)
    {
        case slope6dB:
            return { 0, true };
        case slope12dB:
            return { 1, false };
        case slope18dB:
            return { 1, true };
        case slope24dB:
            return { 2, false };
        case slope36dB:
            return { 3, false };
        case slope48dB:
            return { 4, false };
        default:
            return { 0, false };
    }
}

void LowpassWithSlopes::setSections (const float* dampings, int numSections, long sampleRate, float cutoffHz) noexcept
{
    // The angle depends only on the cutoff and the rate, so it is worked out once for every
    // section.
    const auto angle = svfAngle (cutoffHz, (float) sampleRate);

    for (int i = 0; i < numSections; ++i)
        setSvfCoefficients (sections[i], dampings[i], angle);
}

void LowpassWithSlopes::updateParameters (Slope newSlope, long sampleRate, float cutoffHz) noexcept
{
    // The slope is stored before the rate check, so a rate of 0 still changes which stages run, on
    // their old coefficients.
    slope = newSlope;

    // A rate of 0 would divide by zero; the coefficients stay as they were.
    jassert (sampleRate > 0);
    if (sampleRate <= 0)
        return;

    // A damping of 1.4084507 is 1 / 0.71, a Q of 0.71 for every section; sections past the count
    // keep their old coefficients.
    static constexpr float q071[] = { 1.4084507f, 1.4084507f, 1.4084507f, 1.4084507f };
    const auto stages = stagesOf (newSlope);
    setSections (q071, stages.numSections, sampleRate, cutoffHz);

    if (stages.usesOnePole)
    {
        onePole.filterType = OnePoleFilter::lowpass;
        onePole.coefficient = onePoleCoefficient ((double) cutoffHz, (double) sampleRate);
    }
}

float LowpassWithSlopes::processSample (float x) noexcept
{
    const auto stages = stagesOf (slope);

    for (int i = 0; i < stages.numSections; ++i)
    {
        auto& section = sections[i];
        x = svfLowpass (section, x, section.ic1eq, section.ic2eq);
    }

    if (stages.usesOnePole)
        x = (float) onePole.advanceSample (x);

    return x;
}

namespace
{
    /** The single-sample states of one filter, held in locals while a block runs. */
    struct SingleSampleStates
    {
        explicit SingleSampleStates (const LowpassWithSlopes& filter) noexcept
            : onePole (filter.onePole.sampleState)
        {
            // All four sections are copied whatever the slope, so storeInto() writes the unused
            // ones back unchanged.
            for (int i = 0; i < 4; ++i)
            {
                ic1eq[i] = filter.sections[i].ic1eq;
                ic2eq[i] = filter.sections[i].ic2eq;
            }
        }

        void storeInto (LowpassWithSlopes& filter) const noexcept
        {
            for (int i = 0; i < 4; ++i)
            {
                filter.sections[i].ic1eq = ic1eq[i];
                filter.sections[i].ic2eq = ic2eq[i];
            }

            filter.onePole.sampleState = onePole;
        }

        float ic1eq[4], ic2eq[4];
        double onePole;
    };

    float stepSingle (const LowpassWithSlopes& filter, LowpassWithSlopes::Stages stages, SingleSampleStates& states, float x) noexcept
    {
        for (int i = 0; i < stages.numSections; ++i)
            x = svfLowpass (filter.sections[i], x, states.ic1eq[i], states.ic2eq[i]);

        if (stages.usesOnePole)
            x = (float) OnePoleFilter::advance (states.onePole, filter.onePole.coefficient, x);

        return x;
    }
} // namespace

// Runs two filters sample by sample in one loop so that their independent recursions overlap. The
// states stay in locals for the whole block and are written back once at the end. Sample i is read
// before its output is written, so an output buffer may be its own input buffer.
void LowpassWithSlopes::processSamplePair (LowpassWithSlopes& a, LowpassWithSlopes& b, const float* inputA, const float* inputB,
    float* outputA, float* outputB, int numSamples) noexcept
{
    const auto stagesA = stagesOf (a.slope);
    const auto stagesB = stagesOf (b.slope);
    SingleSampleStates statesA (a), statesB (b);

    for (int i = 0; i < numSamples; ++i)
    {
        outputA[i] = stepSingle (a, stagesA, statesA, inputA[i]);
        outputB[i] = stepSingle (b, stagesB, statesB, inputB[i]);
    }

    statesA.storeInto (a);
    statesB.storeInto (b);
}

void LowpassWithSlopes::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto stages = stagesOf (slope);
    auto& block = context.getOutputBlock();
    const auto numSamples = block.getNumSamples();

    // Each section runs over the whole block before the next; because the sections are in series,
    // this gives the same outputs as passing each sample through every section in turn.
    for (int i = 0; i < stages.numSections; ++i)
    {
        auto& section = sections[i];
        jassert (block.getNumChannels() <= section.channelIc1eq.size());
        // Channels beyond the prepared state count are left unfiltered. With 3 channels, channels
        // 0 and 1 run as a pair and channel 2 runs alone.
        const auto numChannels = std::min ({ block.getNumChannels(), section.channelIc1eq.size(), section.channelIc2eq.size() });

        size_t ch = 0;

        // Channels in pairs, so that two recursions overlap.
        for (; ch + 1 < numChannels; ch += 2)
        {
            auto* first = block.getChannelPointer (ch);
            auto* second = block.getChannelPointer (ch + 1);
            auto a1 = section.channelIc1eq[ch], b1 = section.channelIc2eq[ch];
            auto a2 = section.channelIc1eq[ch + 1], b2 = section.channelIc2eq[ch + 1];

            for (size_t n = 0; n < numSamples; ++n)
            {
                first[n] = svfLowpass (section, first[n], a1, b1);
                second[n] = svfLowpass (section, second[n], a2, b2);
            }

            section.channelIc1eq[ch] = a1;
            section.channelIc2eq[ch] = b1;
            section.channelIc1eq[ch + 1] = a2;
            section.channelIc2eq[ch + 1] = b2;
        }

        if (ch < numChannels)
        {
            auto* data = block.getChannelPointer (ch);
            auto a = section.channelIc1eq[ch];
            auto b = section.channelIc2eq[ch];

            for (size_t n = 0; n < numSamples; ++n)
                data[n] = svfLowpass (section, data[n], a, b);

            section.channelIc1eq[ch] = a;
            section.channelIc2eq[ch] = b;
        }
    }

    if (stages.usesOnePole)
        onePole.process (context);
}

// resize keeps the existing states and zeroes only the channels it adds.
void LowpassWithSlopes::prepare (juce::dsp::ProcessSpec spec)
{
    const auto numChannels = (size_t) spec.numChannels;

    for (auto& section : sections)
    {
        section.channelIc1eq.resize (numChannels, 0.0f);
        section.channelIc2eq.resize (numChannels, 0.0f);
    }

    onePole.channelStates.resize (numChannels, 0.0f);
}

void LowpassWithSlopes::reset() noexcept
{
    for (auto& section : sections)
    {
        section.ic1eq = section.ic2eq = 0.0f;
        std::fill (section.channelIc1eq.begin(), section.channelIc1eq.end(), 0.0f);
        std::fill (section.channelIc2eq.begin(), section.channelIc2eq.end(), 0.0f);
    }

    onePole.sampleState = 0.0;
    std::fill (onePole.channelStates.begin(), onePole.channelStates.end(), 0.0f);
}
} // namespace vk

//==============================================================================
void LowpassForLinPhaseCrossover::updateParameters (Slope newSlope, long sampleRate, float cutoffHz) noexcept
{
    slope = newSlope;

    jassert (sampleRate > 0);
    if (sampleRate <= 0)
        return;

    // Damping (1/Q) of sections 1 to 4 per slope.
    static constexpr float dampings[6][4] = {
        { 0.0f, 0.0f, 0.0f, 0.0f },
        { 2.0f, 0.0f, 0.0f, 0.0f },
        { 1.4144272f, 0.0f, 0.0f, 0.0f },
        { 1.6666666f, 1.1235955f, 0.0f, 0.0f },
        { 1.2987013f, 1.8867925f, 0.86956525f, 0.0f },
        { 1.6949153f, 2.0f, 0.8130081f, 0.74626863f },
    };

    const auto stages = stagesOf (newSlope);

    // dampings[newSlope] is read only when the slope has sections, which stagesOf gives only for
    // the named slopes.
    if (stages.numSections > 0)
        setSections (dampings[newSlope], stages.numSections, sampleRate, cutoffHz);

    if (stages.usesOnePole)
    {
        // For the 6 dB slope the first-order corner sits at 0.5848 times the cutoff (58.48 Hz for
        // 100 Hz); for the 18 dB slope it sits at the cutoff itself.
        const auto onePoleCutoff = newSlope == slope6dB ? 0.5848f * cutoffHz : cutoffHz;
        onePole.filterType = vk::OnePoleFilter::lowpass;
        onePole.coefficient = vk::onePoleCoefficient ((double) onePoleCutoff, (double) sampleRate);
    }
}
