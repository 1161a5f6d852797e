/*
 * Fills a solid wedge of the ellipse spanning the whole area, from the start angle to the value's
 * angle; at proportion 0 both angles match and nothing shows.
 */
#include "controls/LookAndFeelCorvantaSmallRingMeter.h"

void LookAndFeelCorvantaSmallRingMeter::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float proportion,
    float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
{
    const auto endAngle = (rotaryEndAngle - rotaryStartAngle) * proportion + rotaryStartAngle;

    juce::Path wedge;
    wedge.addPieSegment (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height), rotaryStartAngle, endAngle, 0.0f);

    g.setColour (juce::Colour (wedgeColour));
    g.fillPath (wedge);
}
