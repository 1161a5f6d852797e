/*
 * Draws the slider as a closed dropdown box holding its value text from getTextFromValue in
 * capitals; the area arguments go unused.
 */
#include "controls/LookAndFeelDropdownAllCaps.h"

#include "controls/VectorDrawing.h"

LookAndFeelDropdownAllCaps::LookAndFeelDropdownAllCaps() = default;

LookAndFeelDropdownAllCaps::~LookAndFeelDropdownAllCaps() = default;

void LookAndFeelDropdownAllCaps::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    VectorDrawing::drawDropdownBox (g, slider, slider.getTextFromValue (slider.getValue()).toUpperCase());
}
