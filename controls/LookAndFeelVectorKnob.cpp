/*
 * Draws a knob as a dark disc and a light pointer bar turned to the value's angle, holding the
 * disc at its remembered size while a typed-value box widens the slider.
 */
#include "controls/LookAndFeelVectorKnob.h"

LookAndFeelVectorKnob::LookAndFeelVectorKnob()
{
    setColour (juce::Slider::thumbColourId, juce::Colours::red);
}

LookAndFeelVectorKnob::~LookAndFeelVectorKnob() = default;

void LookAndFeelVectorKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
    float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    auto diameter = knobDiameter;

    // Without a text box the component's width is the true knob size, so it is stored for later
    // paints made while the box has widened the slider.
    if (slider.getTextBoxWidth() < 2)
    {
        diameter = (float) slider.getWidth();
        knobDiameter = diameter;
    }
    else if (diameter < 0.0f)
    {
        // First painted with a text box: no diameter remembered yet, so the disc fits the area.
        diameter = (float) juce::jmin (width, height);
    }

    // Example: diameter 50 gives radius 21; the bar then runs from 21 to 8.82 pixels from the
    // centre, inside the disc's edge.
    const auto radius = diameter * 0.5f - 4.0f;

    g.setColour (juce::Colour (0xff2e2f2a));
    g.fillEllipse ((float) (width * 0.5 - diameter * 0.5), 0.0f, diameter, diameter);

    juce::Path pointer;
    pointer.addRectangle (-1.0f, -radius, 2.0f, 0.58f * radius);

    // Linear between the two angles: proportion 0.5 between 0 and 4 radians points at 2.
    const auto angle = (rotaryEndAngle - rotaryStartAngle) * sliderPosProportional + rotaryStartAngle;
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated ((float) x + (float) width * 0.5f, (float) y + (float) height * 0.5f));

    g.setColour (juce::Colour (0xffcccacb));
    g.fillPath (pointer);
}
