/*
 * Paints one of two pictures in a 39 x 28 area, chosen only by whether the button is held down.
 */
#include "controls/ABcopyButton.h"

#include "BinaryData.h"
#include "controls/TwoStateImage.h"

void ABcopyButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    drawTwoStateImage (g, CORVANTA_DENSITY_PAIR (abCopy), CORVANTA_DENSITY_PAIR (abCopyDown), shouldDrawButtonAsDown, { 0.0f, 0.0f, 39.0f, 28.0f });
}
