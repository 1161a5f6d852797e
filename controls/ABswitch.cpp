/*
 * The toggle state alone picks between the A and B pictures, drawn in a 74 x 28 area.
 */
#include "controls/ABswitch.h"

#include "BinaryData.h"
#include "controls/TwoStateImage.h"

void ABswitch::paintButton (juce::Graphics& g, bool, bool)
{
    drawTwoStateImage (g, CORVANTA_DENSITY_PAIR (abSwitchA), CORVANTA_DENSITY_PAIR (abSwitchB), getToggleState(), { 0.0f, 0.0f, 74.0f, 28.0f });
}
