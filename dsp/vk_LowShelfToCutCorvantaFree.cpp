/*
 * Maps Width to a shelf depth and filters the side signal with low shelves, a high-pass cut, or a
 * cross-fade of the two. updateParameters() takes the slope's row of the table below and writes
 * the coefficients of the stages that slope uses. processSample() then chooses the path by depth,
 * with each stage advancing its own single-sample states.
 */
#include "vk_LowShelfToCutCorvantaFree.h"

#include "vk_LowpassWithSlopes.h"

namespace vk
{
namespace
{
    struct SlopeRow
    {
        int numShelves;
        float cornerFactor; // c: the shelf corner falls from f towards c * f as the shelf deepens
        float shelfDampings[4];
        float sectionDampings[4];
        float onePoleFactor; // first-order corner as a multiple of f, where the slope uses one
    };

    // Sections and the first-order stage are used as LowpassWithSlopes::stagesOf gives them.
    constexpr SlopeRow rows[6] = {
        { 1, 0.353f, { 2.6666667f }, {}, 1.74f },
        { 1, 0.473f, { 1.9607843f }, { 2.0f }, 0.0f },
        { 2, 0.62f, { 1.7730496f, 1.4880953f }, { 1.4144272f }, 1.0f },
        { 2, 0.69f, { 1.0615711f, 1.724138f }, { 1.4705882f, 1.3513514f }, 0.0f },
        { 3, 0.77f, { 1.3440859f, 1.8281536f, 0.78431374f }, { 1.8867925f, 1.2820513f, 0.8130081f }, 0.0f },
        { 4, 0.84f, { 1.0070493f, 1.510574f, 2.1367521f, 0.569152f }, { 1.6129032f, 2.0833335f, 0.8333333f, 0.6993007f }, 0.0f },
    };

    bool isKnownSlope (juce::int32 slope) noexcept { return slope >= 0 && slope < 6; }

    // An unknown slope has no shelves, so the shelf path passes its input through.
    int numShelvesOf (juce::int32 slope) noexcept { return isKnownSlope (slope) ? rows[slope].numShelves : 0; }

    // Each of N shelves takes 1/N of the depth; P is the depth with its sign turned.
    float shelfExponent (float P, int numShelves) noexcept
    {
        // Each shelf gives A^2 at 0 Hz with A = 10^(exponent), so N shelves together give -P dB: P
        // = 12 with two shelves gives -0.15, A about 0.708, and -6 dB from each shelf.
        switch (numShelves)
        {
            case 1:
                return P / -40.0f;
            case 2:
                return (P * -0.5f) / 40.0f;
            case 3:
                return (P / -3.0f) / 40.0f;
            default:
                return (P * -0.25f) / 40.0f;
        }
    }
} // namespace

void LowShelfToCutCorvantaFree::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto numChannels = (size_t) spec.numChannels;

    for (auto& section : sections)
    {
        section.channelIc1eq.resize (numChannels, 0.0f);
        section.channelIc2eq.resize (numChannels, 0.0f);
    }

    for (auto& shelf : shelves)
    {
        shelf.channelIc1eq.resize (numChannels, 0.0f);
        shelf.channelIc2eq.resize (numChannels, 0.0f);
    }

    onePole.channelStates.resize (numChannels, 0.0f);
}

void LowShelfToCutCorvantaFree::reset() noexcept
{
    const auto clear = [] (std::vector<float>& states)
    { std::fill (states.begin(), states.end(), 0.0f); };

    for (auto& section : sections)
    {
        section.ic1eq = section.ic2eq = 0.0f;
        clear (section.channelIc1eq);
        clear (section.channelIc2eq);
    }

    for (auto& shelf : shelves)
    {
        shelf.ic1eq = shelf.ic2eq = 0.0f;
        clear (shelf.channelIc1eq);
        clear (shelf.channelIc2eq);
    }

    onePole.sampleState = 0.0;
    clear (onePole.channelStates);
}

void LowShelfToCutCorvantaFree::updateParameters (float widthPercent, juce::int32 newSlope, long sampleRate, float cutoffHz) noexcept
{
    // Width 100 % gives x = 0 and P about 0; Width 0 % gives x = 1 and P about 28, so depth runs
    // from 0 to about -28 dB.
    const auto x = (double) widthPercent * -0.01 + 1.0;
    const auto P = (float) (std::pow (10.0, x * 1.124809633856375 + 0.35621713421973517) - 2.271);
    depth = -P;
    slope = newSlope;

    // A rate of 0 would divide by zero; the coefficients stay as they were.
    jassert (sampleRate > 0);
    // depth and slope are already stored at this point, so a rejected call still changes the path
    // processSample() takes while the coefficients stay as they were.
    if (! isKnownSlope (newSlope) || sampleRate <= 0)
        return;

    const auto& row = rows[newSlope];
    const auto fs = (float) sampleRate;
    const auto r = std::abs (depth / cutThreshold);

    // r runs from 0 at depth 0 to about 1 at the cut, which moves the corner from f to c * f: f =
    // 100 Hz, c = 0.62 and r = 0.5 give 81 Hz.
    const auto shelfCorner = (cutoffHz * row.cornerFactor - cutoffHz) * r + cutoffHz;
    const auto A = std::pow (10.0f, shelfExponent (P, row.numShelves));
    const auto g = lowShelfG (shelfCorner, fs, A);

    for (int i = 0; i < row.numShelves; ++i)
        setLowShelfCoefficients (shelves[i], A, g, row.shelfDampings[i]);

    const auto stages = LowpassWithSlopes::stagesOf (newSlope);

    if (stages.numSections > 0)
    {
        const auto angle = svfAngle (cutoffHz, fs);

        for (int i = 0; i < stages.numSections; ++i)
            setSvfCoefficients (sections[i], row.sectionDampings[i], angle);
    }

    if (stages.usesOnePole)
    {
        const auto onePoleCorner = cutoffHz * row.onePoleFactor;
        onePole.filterType = OnePoleFilter::highpass;
        onePole.coefficient = onePoleCoefficient ((double) onePoleCorner, (double) sampleRate);
    }
}

float LowShelfToCutCorvantaFree::processSampleHighpass (float x) noexcept
{
    const auto stages = LowpassWithSlopes::stagesOf (slope);

    for (int i = 0; i < stages.numSections; ++i)
    {
        auto& section = sections[i];
        x = svfHighpass (section, x, section.ic1eq, section.ic2eq);
    }

    if (stages.usesOnePole)
        x = (float) ((double) x - onePole.advanceSample (x));

    return x;
}

float LowShelfToCutCorvantaFree::processSample (float x) noexcept
{
    // A depth of -27.5 dB gives t = 0.499, about an even mix of cut and shelves; a depth above
    // -26.999 dB gives t > 1 and the shelves alone.
    const auto t = depth - cutThreshold;

    // A path that is skipped leaves its stages' states untouched until the depth brings it back.
    if (t <= 0.0f)
        return processSampleHighpass (x);

    auto shelved = x;

    for (int i = 0; i < numShelvesOf (slope); ++i)
    {
        auto& shelf = shelves[i];
        shelved = lowShelfStep (shelf, shelved, shelf.ic1eq, shelf.ic2eq);
    }

    if (t > 1.0f)
        return shelved;

    const auto cut = processSampleHighpass (x);
    return cut + t * (shelved - cut);
}
} // namespace vk
