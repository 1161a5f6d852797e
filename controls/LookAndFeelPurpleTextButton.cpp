/*
 * Draws text-button backgrounds as VectorDrawing's shared box, darkened while pressed, and gives
 * the text the shared 15-pixel font.
 */
#include "controls/LookAndFeelPurpleTextButton.h"

#include "controls/VectorDrawing.h"

LookAndFeelPurpleTextButton::LookAndFeelPurpleTextButton() = default;

LookAndFeelPurpleTextButton::~LookAndFeelPurpleTextButton() = default;

void LookAndFeelPurpleTextButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool, bool shouldDrawButtonAsDown)
{
    // Relative darkening: a colour of brightness 0.5 is drawn at 0.4 while pressed, and a dark
    // colour stays dark.
    VectorDrawing::fillButtonBox (g, button, shouldDrawButtonAsDown ? backgroundColour.withMultipliedBrightness (0.8f) : backgroundColour);
}

juce::Font LookAndFeelPurpleTextButton::getTextButtonFont (juce::TextButton&, int)
{
    return juce::Font (VectorDrawing::buttonAndMenuFontHeight);
}
