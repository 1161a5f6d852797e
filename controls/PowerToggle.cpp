/*
 * Draws the switch as its active picture when untoggled and its bypassed picture when toggled, at
 * 36 x 36.
 */
#include "controls/PowerToggle.h"

#include "BinaryData.h"
#include "controls/TwoStateImage.h"

void PowerToggle::paintButton (juce::Graphics& g, bool, bool)
{
    drawTwoStateImage (g, CORVANTA_DENSITY_PAIR (powerActive), CORVANTA_DENSITY_PAIR (powerBypassed), getToggleState(), { 0.0f, 0.0f, 36.0f, 36.0f });
}
