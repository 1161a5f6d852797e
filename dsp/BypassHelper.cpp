#include "BypassHelper.h"

namespace
{
constexpr double fadeSeconds = 0.030000001192092896;

/** The outgoing signal: a ramp over the fade's part of the block, then the end gain for the
    rest of it (only the block that ends a fade has a rest, and there the end gain is 0). */
void fadeOut (juce::AudioBuffer<float>& buffer, int fadeSamples, float startGain, float endGain)
{
    const auto numSamples = buffer.getNumSamples();
    const auto rampLength = juce::jmin (fadeSamples, numSamples);

    if (rampLength > 0)
        buffer.applyGainRamp (0, rampLength, startGain, endGain);

    if (numSamples > rampLength)
        buffer.applyGain (rampLength, numSamples - rampLength, endGain);
}

void fadeIn (juce::AudioBuffer<float>& buffer, int fadeSamples, float startGain, float endGain)
{
    const auto rampLength = juce::jmin (fadeSamples, buffer.getNumSamples());

    if (rampLength > 0)
        buffer.applyGainRamp (0, rampLength, startGain, endGain);
}
} // namespace

void BypassHelper::prepare (const juce::dsp::ProcessSpec& spec, int numInputChannels)
{
    fadeLength = juce::jmax (1, (int) (spec.sampleRate * fadeSeconds));

    // A new rate mid-fade keeps the progress reached, so the fade neither jumps nor runs past
    // its new end.
    if (transitionActive)
        fadePosition = juce::jlimit (0, fadeLength, juce::roundToInt (fadeGainEnd * (float) fadeLength));

    latencySamples = 0;
    duplicateFirstChannel = (int) spec.numChannels > numInputChannels;

    latencyDelay.prepare (spec);
    latencyDelay.reset();
    latencyDelay.setDelay ((float) latencySamples);

    dryCopy.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize, false, true, true);
}

bool BypassHelper::checkIfFullyBypassed (bool bypassFlag, juce::AudioBuffer<float>& buffer)
{
    if (bypassFlag != bypassTarget)
    {
        // A reversal mid-fade turns the progress round, so both signals keep the gain they
        // have now and the fade back takes as long as the fade so far.
        if (transitionActive)
        {
            fadePosition = juce::jlimit (0, fadeLength, fadeLength - fadePosition);
            fadeGainEnd = 1.0f - fadeGainEnd;
        }

        bypassTarget = bypassFlag;
        fullyActive = false;
        fullyBypassed = false;
        transitionActive = true;
    }
    else if (fullyActive)
    {
        return false;
    }
    else if (fullyBypassed)
    {
        delayByLatency (buffer);
        return true;
    }

    makeDryCopy (buffer);
    return false;
}

void BypassHelper::postProcess (juce::AudioBuffer<float>& buffer)
{
    const auto length = juce::jmax (1, fadeLength);
    const auto numSamples = buffer.getNumSamples();
    const auto fadeSamples = juce::jlimit (0, numSamples, length - fadePosition);

    fadePosition += fadeSamples;
    fadeGainStart = fadeGainEnd;
    fadeGainEnd = (float) fadePosition / (float) length;

    const auto a = fadeGainStart;
    const auto b = fadeGainEnd;

    if (bypassTarget)
    {
        fadeOut (buffer, fadeSamples, 1.0f - a, 1.0f - b);
        fadeIn (dryCopy, fadeSamples, a, b);
    }
    else
    {
        fadeOut (dryCopy, fadeSamples, 1.0f - a, 1.0f - b);
        fadeIn (buffer, fadeSamples, a, b);
    }

    // Only the first two channels carry a dry signal.
    const auto numDryChannels = juce::jmin (2, buffer.getNumChannels(), dryCopy.getNumChannels());
    const auto numDrySamples = juce::jmin (numSamples, dryCopy.getNumSamples());

    for (int ch = 0; ch < numDryChannels; ++ch)
        buffer.addFrom (ch, 0, dryCopy, ch, 0, numDrySamples);

    if (fadePosition >= length)
    {
        if (bypassTarget)
            fullyBypassed = true;
        else
            fullyActive = true;

        fadePosition = 0;
        fadeGainStart = 0.0f;
        fadeGainEnd = 0.0f;
        latencyCount = 0;
        transitionActive = false;
    }
}

void BypassHelper::makeDryCopy (const juce::AudioBuffer<float>& buffer)
{
    // Sized in prepare: blocks within the prepared size reuse the storage.
    dryCopy.makeCopyOf (buffer, true);

    if (duplicateFirstChannel && dryCopy.getNumChannels() >= 2 && dryCopy.getNumSamples() > 0)
        dryCopy.copyFrom (1, 0, buffer, 0, 0, dryCopy.getNumSamples());

    delayByLatency (dryCopy);
}

void BypassHelper::delayByLatency (juce::AudioBuffer<float>& buffer)
{
    // With no latency the delay line is an exact pass-through: skip it.
    if (latencySamples <= 0)
        return;

    juce::dsp::AudioBlock<float> block (buffer);
    latencyDelay.process (juce::dsp::ProcessContextReplacing<float> (block));
}
