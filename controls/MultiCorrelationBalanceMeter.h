#pragma once

#include "controls/CorrelationBalanceMeter.h"

/** The balance meter as the editor places it: the background panel, the meter over it, a
    repaint every 16 ms, and a click that resets the trail. */
class MultiCorrelationBalanceMeter : public juce::Component
    , public juce::Timer
{
public:
    MultiCorrelationBalanceMeter();
    ~MultiCorrelationBalanceMeter() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    /** The meter itself; the owner sets its value source and smoothing. */
    CorrelationBalanceMeter meter;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiCorrelationBalanceMeter)
};
