#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <vector>

/** Draws the low band's balance and anti-phase content: the meter value (-2 to +2; sign and
    magnitude up to 1 the balance, magnitude beyond 1 anti-phase content) sampled once per paint,
    shown as a fading trail of the last 120 samples, a smoothed marker, a grid and a dark top edge.

    Each paint advances the trail by one sample and the marker by one smoothing step. The value is
    written by the audio thread; it is read once per paint with an atomic load. The owner sets the
    public fields on the message thread. */
class CorrelationBalanceMeter : public juce::Component
{
public:
    CorrelationBalanceMeter();
    ~CorrelationBalanceMeter() override;

    /** Hands the click to the parent, which decides what a click on the meter does. */
    void mouseDown (const juce::MouseEvent&) override;

    void paint (juce::Graphics&) override;

    /** Trail and marker back to the centre of the present width. */
    void resetHistory();

    /** The meter value to draw; null reads as 0. Must outlive the meter's paints. */
    const std::atomic<float>* valueSource = nullptr;
    /** Number of trail entries. */
    const float historyLength = 120.0f;
    /** The entry the next sample overwrites: always the oldest. */
    int writeIndex = 0;
    /** x position of each stored sample, in pixels at the width of its paint. */
    std::vector<float> positionHistory;
    /** Signed value of each stored sample. */
    std::vector<float> valueHistory;
    bool roundTopCorners = false;
    bool roundBottomCorners = false;
    const double minusTwoPi = -6.283185307179586;
    /** One-pole smoothing of the marker, (a, 1 - a, -a); a = exp (f x minusTwoPi / 60) for a
        smoothing frequency f in Hz at 60 paints a second. */
    double smoothingCoefficients[3] = { 0.0, 0.0, 0.0 };
    /** The marker's x position in pixels. */
    double smoothedPosition = 0.0;

private:
    float centrePosition() const noexcept;
    void clipCorners (juce::Graphics&) const;
    void drawTrail (juce::Graphics&) const;
    float takeSample();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorrelationBalanceMeter)
};
