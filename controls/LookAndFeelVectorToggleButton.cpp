/*
 * Draws toggle buttons as a filled rounded box, 0xff54587a when on and black when off, with a
 * white centred On or Off; text buttons get the shared 15-pixel font.
 */
#include "controls/LookAndFeelVectorToggleButton.h"

#include "controls/VectorDrawing.h"

LookAndFeelVectorToggleButton::LookAndFeelVectorToggleButton() = default;

LookAndFeelVectorToggleButton::~LookAndFeelVectorToggleButton() = default;

juce::Font LookAndFeelVectorToggleButton::getTextButtonFont (juce::TextButton&, int)
{
    return juce::Font (VectorDrawing::buttonAndMenuFontHeight);
}

void LookAndFeelVectorToggleButton::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto box = VectorDrawing::halfPixelInset (button.getWidth(), button.getHeight());
    const auto on = button.getToggleState();

    g.setColour (on ? juce::Colour (0xff54587a) : juce::Colours::black);
    g.fillRoundedRectangle (box, VectorDrawing::boxCornerSize);

    g.setColour (juce::Colours::white);
    // The last argument shortens the word with an ellipsis when the box is too narrow for it.
    g.drawText (on ? "On" : "Off", box, juce::Justification::centred, true);
}
