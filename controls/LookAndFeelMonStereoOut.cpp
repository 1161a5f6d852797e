/*
 * Draws the button as its off or on picture, chosen by toggle state alone, in a 75 x 24 box at its
 * origin.
 */
#include "controls/LookAndFeelMonStereoOut.h"

#include "BinaryData.h"
#include "controls/TwoStateImage.h"

void LookAndFeelMonStereoOut::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    drawTwoStateImage (g, CORVANTA_DENSITY_PAIR (monStereoOutOff), CORVANTA_DENSITY_PAIR (monStereoOutOn), button.getToggleState(), { 0.0f, 0.0f, 75.0f, 24.0f });
}
