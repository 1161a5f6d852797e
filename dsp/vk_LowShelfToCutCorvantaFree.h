#pragma once

#include <juce_dsp/juce_dsp.h>

#include "vk_LowShelfSection.h"
#include "vk_OnePoleFilter.h"
#include "vk_SvfSection.h"

namespace vk
{
/** Side-channel filter of the Flat mode: a low shelf whose depth follows Width (0 dB at 100 %, about
    -28 dB just above 0 %) that becomes a high-pass cut at 0 % and cross-fades into it just above.

    One to four shelves and up to four high-pass sections plus a first-order high-pass, by slope (the
    numbering of LowpassWithSlopes::Slope). Every stage runs on its single-sample states; a new filter
    passes its input through until the first updateParameters(). */
class LowShelfToCutCorvantaFree
{
public:
    /** Sizes the (unused) per-channel states of every stage to the channel count. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Zeroes every state; coefficients, depth and slope stay. */
    void reset() noexcept;

    /** Sets the depth from Width (percent), stores the slope and, for slopes 0 to 5, the coefficients
        of the stages that slope uses. No state is touched. The sample rate is a whole number of Hz. */
    void updateParameters (float widthPercent, juce::int32 newSlope, long sampleRate, float cutoffHz) noexcept;

    /** One side sample: the cut at full depth, the shelves above it, a cross-fade in between. */
    float processSample (float x) noexcept;

    /** One side sample through the cut alone; an unknown slope passes it through. */
    float processSampleHighpass (float x) noexcept;

    float depth = 0.0f; ///< shelf depth in dB, <= 0
    float cutThreshold = -27.999f; ///< at or below this depth the filter is the cut
    juce::int32 slope = -1; ///< no slope yet: pass-through
    SvfSection sections[4];
    OnePoleFilter onePole;
    LowShelfSection shelves[4];
};
} // namespace vk
