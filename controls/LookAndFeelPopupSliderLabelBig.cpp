/*
 * Draws a slider as its value text alone, white at 15 pixels and centred in the given area, with
 * no knob, track or thumb; the position and angles passed in are ignored.
 */
#include "controls/LookAndFeelPopupSliderLabelBig.h"

#include "controls/VectorDrawing.h"

LookAndFeelPopupSliderLabelBig::LookAndFeelPopupSliderLabelBig() = default;

LookAndFeelPopupSliderLabelBig::~LookAndFeelPopupSliderLabelBig() = default;

void LookAndFeelPopupSliderLabelBig::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float, juce::Slider& slider)
{
    g.setFont (15.0f);
    g.setColour (juce::Colours::white);
    VectorDrawing::drawValueText (g, slider, { x, y, width, height }, juce::Justification::centred);
}
