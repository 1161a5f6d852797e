#pragma once

#include <juce_dsp/juce_dsp.h>

/** Switches the whole processing chain on and off without clicks: when the bypass flag
    changes it keeps a copy of the unprocessed block and cross-fades linearly between the
    processed output and that copy; once the fade is over the chain either runs alone or is
    skipped altogether.

    Per block: checkIfFullyBypassed first; if it returns true the buffer already holds the
    bypassed signal; otherwise run the chain, then postProcess while transitionActive is set.
*/
class BypassHelper
{
public:
    /** Sets the 30 ms fade for the sample rate, the channel duplication for a narrower input,
        and sizes the dry copy so that no block up to the maximum size allocates. A running fade
        keeps its progress and continues over the new length. */
    void prepare (const juce::dsp::ProcessSpec& spec, int numInputChannels);

    /** Returns true when the chain can be skipped for this block. */
    bool checkIfFullyBypassed (bool bypassFlag, juce::AudioBuffer<float>& buffer);

    /** Applies this block's piece of the cross-fade and adds the dry copy. */
    void postProcess (juce::AudioBuffer<float>& buffer);

    //==============================================================================
    int fadeLength = 882;
    int fadePosition = 0;
    float fadeGainStart = 0.0f;
    float fadeGainEnd = 0.0f;
    int latencySamples = 0;
    int latencyCount = 0;
    bool fullyActive = true;
    bool fullyBypassed = false;
    bool bypassTarget = false;
    bool duplicateFirstChannel = false;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Thiran> latencyDelay { 0 };
    juce::AudioBuffer<float> dryCopy;
    bool transitionActive = false;

private:
    void makeDryCopy (const juce::AudioBuffer<float>& buffer);
    void delayByLatency (juce::AudioBuffer<float>& buffer);
};
