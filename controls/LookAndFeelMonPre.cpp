/*
 * Draws the button as its off or on picture, chosen by toggle state, in a 38 x 24 box at its
 * origin.
 */
#include "controls/LookAndFeelMonPre.h"

#include "BinaryData.h"
#include "controls/TwoStateImage.h"

void LookAndFeelMonPre::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    drawTwoStateImage (g, CORVANTA_DENSITY_PAIR (monPreOff), CORVANTA_DENSITY_PAIR (monPreOn), button.getToggleState(), { 0.0f, 0.0f, 38.0f, 24.0f });
}
