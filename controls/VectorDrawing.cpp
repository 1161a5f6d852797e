/*
 * Shared drawing helpers. Every box is inset half a pixel from the component's bounds. Buttons are
 * filled with their corners squared where they join a neighbour. Slider text comes from the
 * slider's own value formatting.
 */
#include "controls/VectorDrawing.h"

namespace VectorDrawing
{
juce::Rectangle<float> halfPixelInset (int width, int height) noexcept
{
    // Example: a 20 × 10 component gives x 0.5, y 0.5, width 19, height 9; a component 0 wide gets
    // width 0 rather than -1.
    return { 0.5f, 0.5f, juce::jmax (0.0f, (float) width - 1.0f), juce::jmax (0.0f, (float) height - 1.0f) };
}

void fillButtonBox (juce::Graphics& g, const juce::Button& button, juce::Colour fill)
{
    const auto box = halfPixelInset (button.getWidth(), button.getHeight());
    const auto squareLeft = button.isConnectedOnLeft();
    const auto squareRight = button.isConnectedOnRight();

    g.setColour (fill);

    if (! squareLeft && ! squareRight)
    {
        g.fillRoundedRectangle (box, boxCornerSize);
        return;
    }

    juce::Path shape;
    // JUCE's corner flags run top-left, top-right, bottom-left, bottom-right, so a left connection
    // squares both left corners.
    shape.addRoundedRectangle (box.getX(), box.getY(), box.getWidth(), box.getHeight(), boxCornerSize, boxCornerSize,
        ! squareLeft, ! squareRight, ! squareLeft, ! squareRight);
    g.fillPath (shape);
}

void drawValueText (juce::Graphics& g, juce::Slider& slider, juce::Rectangle<int> area, juce::Justification justification)
{
    g.drawText (slider.getTextFromValue (slider.getValue()), area, justification, true);
}

void drawDropdownBox (juce::Graphics& g, const juce::Slider& slider, const juce::String& text)
{
    const auto box = halfPixelInset (slider.getWidth(), slider.getHeight());

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (box, boxCornerSize);

    g.setColour (juce::Colours::white);
    g.drawText (text, box, juce::Justification::centred, true);
}
} // namespace VectorDrawing
