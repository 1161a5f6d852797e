#include "vk_MidSideBuffer.h"

namespace vk
{
void MidSideBuffer::prepare (const juce::dsp::ProcessSpec& spec)
{
    tempBuffer.setSize (1, (int) spec.maximumBlockSize, false, false, false);
    // Channel 0 never pairs with itself, whatever the channel count.
    rightChannel = juce::jmax (1, (int) spec.numChannels - 1);
    tempBuffer.clear();
}

int MidSideBuffer::pairedChannel (int numChannels) const noexcept
{
    // A buffer with fewer channels than prepared pairs channel 0 with its last channel;
    // a single channel has no partner and is left alone.
    return juce::jmin (rightChannel, numChannels - 1);
}

void MidSideBuffer::lrMsTranscode (juce::AudioBuffer<float>& buffer, float, int)
{
    const auto right = pairedChannel (buffer.getNumChannels());
    const auto numSamples = buffer.getNumSamples();
    const auto chunkSize = tempBuffer.getNumSamples();

    if (right <= 0 || numSamples <= 0 || chunkSize <= 0)
        return;

    // The scratch channel holds one prepared block, so longer buffers go in pieces.
    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const auto length = juce::jmin (chunkSize, numSamples - start);

        tempBuffer.copyFrom (0, 0, buffer, 0, start, length);
        buffer.addFrom (0, start, buffer, right, start, length);
        buffer.addFrom (right, start, tempBuffer, 0, 0, length, -1.0f);
        buffer.applyGain (right, start, length, -1.0f);
    }

    buffer.applyGain (gain);
}

void MidSideBuffer::lrMsTranscode (juce::dsp::AudioBlock<float>& block)
{
    const auto numChannels = (int) block.getNumChannels();
    const auto right = pairedChannel (numChannels);
    const auto numSamples = (int) block.getNumSamples();
    const auto chunkSize = tempBuffer.getNumSamples();

    if (right <= 0 || numSamples <= 0 || chunkSize <= 0)
        return;

    auto* temp = tempBuffer.getWritePointer (0);
    auto* left = block.getChannelPointer (0);
    auto* side = block.getChannelPointer ((size_t) right);

    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const auto length = juce::jmin (chunkSize, numSamples - start);

        juce::FloatVectorOperations::copy (temp, left + start, length);
        juce::FloatVectorOperations::add (left + start, side + start, length);
        juce::FloatVectorOperations::subtract (side + start, temp, side + start, length);
    }

    block.multiplyBy (gain);
}
} // namespace vk
