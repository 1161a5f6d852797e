#pragma once

#include <juce_dsp/juce_dsp.h>

namespace vk
{
/** Turns a left/right pair into mid/side in place, (L + R) and (L - R) scaled by the float
    nearest the square root of one half; the same call turns mid/side back into left/right.
    Channel 0 is paired with channel rightChannel.
*/
class MidSideBuffer
{
public:
    /** Sizes the scratch channel to the maximum block size. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Transcodes the whole buffer; the two trailing arguments are not used, the scale is
        always gain. */
    void lrMsTranscode (juce::AudioBuffer<float>& buffer, float, int);

    /** Transcodes the block over its own range. */
    void lrMsTranscode (juce::dsp::AudioBlock<float>& block);

    //==============================================================================
    juce::AudioBuffer<float> tempBuffer { 1, 0 };
    float gain = 0.70710677f;
    int rightChannel = 1;

private:
    int pairedChannel (int numChannels) const noexcept;
};
} // namespace vk
