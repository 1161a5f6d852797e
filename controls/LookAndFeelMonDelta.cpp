/*
 * Draws the button as its off or on picture, chosen by toggle state alone, in a 38 x 24 box at its
 * origin.
 */
#include "controls/LookAndFeelMonDelta.h"

#include "BinaryData.h"
#include "controls/TwoStateImage.h"

void LookAndFeelMonDelta::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    drawTwoStateImage (g, CORVANTA_DENSITY_PAIR (monDeltaOff), CORVANTA_DENSITY_PAIR (monDeltaOn), button.getToggleState(), { 0.0f, 0.0f, 38.0f, 24.0f });
}
