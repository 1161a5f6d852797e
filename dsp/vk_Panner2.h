#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vk
{
/** Turns a pan position into a left and a right gain by one of seven pan rules and smooths each gain
    with a 50 ms linear ramp.

    Owners write `panRule` and `normalise` and then call update(); per sample they take
    `leftGain.getNextValue()` and then `rightGain.getNextValue()`. */
template <typename SampleType>
class Panner2
{
public:
    enum Rule : juce::int32
    {
        ruleLinear = 0,
        ruleBalanced = 1,
        ruleSine3dB = 2,
        ruleSine4p5dB = 3,
        ruleSine6dB = 4,
        ruleSqrt3dB = 5,
        ruleSqrt4p5dB = 6
    };

    /** Balanced rule with boost at the centre (gains 1 and 1), 44.1 kHz. */
    Panner2();

    /** Sets the gain targets of `panRule` at `panPosition`, times the rule's boost when `normalise`
        is set. A target that differs starts a ramp from the present gain; an unknown rule changes nothing. */
    void update() noexcept;

    /** Stores the position, limited to -1 .. +1, and runs update(). */
    void setPan (SampleType position) noexcept;

    /** Gives both gains a ramp length of 50 ms at the sample rate and makes them jump to their targets. */
    void reset() noexcept;

    /** Stores the sample rate and runs reset(). */
    void prepare (double newSampleRate) noexcept;

    juce::int32 panRule = ruleBalanced;
    SampleType panPosition = 0;
    juce::SmoothedValue<SampleType, juce::ValueSmoothingTypes::Linear> leftGain, rightGain;
    double sampleRate = 44100.0;
    bool normalise = true;

private:
    // The first preparation finds the constructor's gains, which no signal has used yet: until the
    // owner has set a position, gains go straight to their targets instead of ramping from them.
    enum class Start
    {
        unprepared,
        awaitingPosition,
        running
    };

    Start start = Start::unprepared;

    // The gains last computed, so that an unchanged rule and position skip the transcendental functions.
    juce::int32 computedRule = -1;
    SampleType computedPosition = 0;
    bool computedNormalise = false;
    SampleType computedLeft = 0, computedRight = 0;
};
} // namespace vk
