/*
 * Draws a slider as its value text alone, white at 12 pixels and centred in the given area; the
 * position and angles passed in are ignored.
 */
#include "controls/LookAndFeelNumberSlider.h"

#include "controls/VectorDrawing.h"

LookAndFeelNumberSlider::LookAndFeelNumberSlider() = default;

LookAndFeelNumberSlider::~LookAndFeelNumberSlider() = default;

void LookAndFeelNumberSlider::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float, juce::Slider& slider)
{
    g.setColour (juce::Colours::white);
    g.setFont (12.0f);
    VectorDrawing::drawValueText (g, slider, { x, y, width, height }, juce::Justification::centred);
}
