#include "controls/LookAndFeelNumberSliderGreyLeft.h"

#include "controls/VectorDrawing.h"

LookAndFeelNumberSliderGreyLeft::LookAndFeelNumberSliderGreyLeft() = default;

LookAndFeelNumberSliderGreyLeft::~LookAndFeelNumberSliderGreyLeft() = default;

void LookAndFeelNumberSliderGreyLeft::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float, juce::Slider& slider)
{
    g.setColour (juce::Colour (0xff8c8c8d));
    g.setFont (12.0f);
    // Top as well as left: a plain left justification would centre the text vertically.
    VectorDrawing::drawValueText (g, slider, { x, y, width, height }, juce::Justification::topLeft);
}
