/*
 * Draws the button as its off or on picture, chosen by toggle state alone, in a 22 x 23 box at its
 * origin.
 */
#include "controls/LookAndFeelTinyTurButton.h"

#include "BinaryData.h"
#include "controls/TwoStateImage.h"

void LookAndFeelTinyTurButton::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    drawTwoStateImage (g, CORVANTA_DENSITY_PAIR (ledTinyOff), CORVANTA_DENSITY_PAIR (ledTinyOn), button.getToggleState(), { 0.0f, 0.0f, 22.0f, 23.0f });
}
