/*
 * Draws the info picture for the toggle state in a 36-pixel box at the top-left.
 */
#include "controls/InfoToggle.h"

#include "BinaryData.h"
#include "controls/TwoStateImage.h"

void InfoToggle::paintButton (juce::Graphics& g, bool, bool)
{
    drawTwoStateImage (g, CORVANTA_DENSITY_PAIR (infoOff), CORVANTA_DENSITY_PAIR (infoOn), getToggleState(), { 0.0f, 0.0f, 36.0f, 36.0f });
}
