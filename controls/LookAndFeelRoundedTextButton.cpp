/*
 * Draws text-button backgrounds as VectorDrawing's shared box, dimmed while pressed, and gives the
 * text the shared 15-pixel font.
 */
#include "controls/LookAndFeelRoundedTextButton.h"

#include "controls/VectorDrawing.h"

LookAndFeelRoundedTextButton::LookAndFeelRoundedTextButton() = default;

LookAndFeelRoundedTextButton::~LookAndFeelRoundedTextButton() = default;

void LookAndFeelRoundedTextButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool, bool shouldDrawButtonAsDown)
{
    // Absolute: any colour, bright or dark, is drawn at brightness 0.2 while pressed, with its hue
    // kept.
    VectorDrawing::fillButtonBox (g, button, shouldDrawButtonAsDown ? backgroundColour.withBrightness (0.2f) : backgroundColour);
}

juce::Font LookAndFeelRoundedTextButton::getTextButtonFont (juce::TextButton&, int)
{
    return juce::Font (VectorDrawing::buttonAndMenuFontHeight);
}
