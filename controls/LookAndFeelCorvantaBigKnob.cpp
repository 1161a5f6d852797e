/*
 * Draws the 109-pixel knob body, left edge 54 pixels left of the area's middle, and a 5-pixel
 * pointer whose outer end sits an eighth of the radius inside.
 */
#include "controls/LookAndFeelCorvantaBigKnob.h"

#include "BinaryData.h"
#include "controls/ImageKnob.h"

void LookAndFeelCorvantaBigKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float proportion,
    float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
{
    ImageKnob::draw (g, x, y, width, height, proportion, rotaryStartAngle, rotaryEndAngle,
        { CORVANTA_DENSITY_PAIR (knobBig), 109, 54, 5.0f, 0.125f });
}
