/*
 * Draws the switch as its off picture when untoggled and its on picture when toggled, at 36 x 36.
 */
#include "controls/SupportToggle.h"

#include "BinaryData.h"
#include "controls/TwoStateImage.h"

void SupportToggle::paintButton (juce::Graphics& g, bool, bool)
{
    drawTwoStateImage (g, CORVANTA_DENSITY_PAIR (supportOff), CORVANTA_DENSITY_PAIR (supportOn), getToggleState(), { 0.0f, 0.0f, 36.0f, 36.0f });
}
