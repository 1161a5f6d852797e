/*
 * Draws the slider as a closed dropdown box holding its value text as getTextFromValue gives it;
 * the area arguments go unused.
 */
#include "controls/LookAndFeelDropdown.h"

#include "controls/VectorDrawing.h"

LookAndFeelDropdown::LookAndFeelDropdown() = default;

LookAndFeelDropdown::~LookAndFeelDropdown() = default;

void LookAndFeelDropdown::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    VectorDrawing::drawDropdownBox (g, slider, slider.getTextFromValue (slider.getValue()));
}
