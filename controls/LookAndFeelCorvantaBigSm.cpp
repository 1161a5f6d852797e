/*
 * Draws the 55-pixel knob body, left edge 27 pixels left of the area's middle, and a 3-pixel
 * pointer whose outer end sits 0.073 of the radius inside.
 */
#include "controls/LookAndFeelCorvantaBigSm.h"

#include "BinaryData.h"
#include "controls/ImageKnob.h"

void LookAndFeelCorvantaBigSm::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float proportion,
    float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
{
    ImageKnob::draw (g, x, y, width, height, proportion, rotaryStartAngle, rotaryEndAngle,
        { CORVANTA_DENSITY_PAIR (knobSmall), 55, 27, 3.0f, 0.073f });
}
