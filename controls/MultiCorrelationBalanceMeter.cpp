/*
 * Hosts the correlation meter over a background picture that fills the bounds, repaints on a 16 ms
 * timer, and clears the meter's history on any click.
 */
#include "controls/MultiCorrelationBalanceMeter.h"

#include "BinaryData.h"
#include "controls/ImageDrawing.h"

namespace
{
constexpr int repaintIntervalMs = 16;
}

MultiCorrelationBalanceMeter::MultiCorrelationBalanceMeter()
{
    startTimer (repaintIntervalMs);
    meter.roundTopCorners = true;
    meter.roundBottomCorners = true;
    addAndMakeVisible (meter);
}

MultiCorrelationBalanceMeter::~MultiCorrelationBalanceMeter()
{
    // Stopped first so that no tick can reach repaint while this object is being destroyed.
    stopTimer();
}

void MultiCorrelationBalanceMeter::mouseDown (const juce::MouseEvent&)
{
    meter.resetHistory();
}

void MultiCorrelationBalanceMeter::paint (juce::Graphics& g)
{
    ImageDrawing::drawInBox (g, CORVANTA_DENSITY_PAIR (balanceMeterBackground), getLocalBounds().toFloat());
}

void MultiCorrelationBalanceMeter::resized()
{
    meter.setBounds (getLocalBounds());
}

void MultiCorrelationBalanceMeter::timerCallback()
{
    repaint();
}
