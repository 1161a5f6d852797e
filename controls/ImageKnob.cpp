/*
 * Draws a knob body from a density pair at a fixed size, then a rounded black pointer bar rotated
 * to the value's angle.
 */
#include "controls/ImageKnob.h"

namespace ImageKnob
{
void draw (juce::Graphics& g, int x, int y, int width, int height, float proportion, float rotaryStart, float rotaryEnd, const Artwork& artwork)
{
    const auto size = static_cast<float> (artwork.size);
    ImageDrawing::drawInBox (g, artwork.images, { static_cast<float> (width / 2 - artwork.leftOfMiddle), 0.0f, size, size });

    const auto radius = static_cast<float> (juce::jmin (width / 2, height / 2) - 4);
    // Proportion 0 gives the start angle, 1 the end angle.
    const auto angle = (rotaryEnd - rotaryStart) * proportion + rotaryStart;
    const auto centreX = static_cast<float> (x) + static_cast<float> (width) * 0.5f;
    const auto centreY = static_cast<float> (y) + static_cast<float> (height) * 0.5f;

    // Drawn pointing up from the origin, then turned clockwise about it and moved to the centre.
    juce::Path pointer;
    // The bar begins (1 - barOuterGap) x radius above the origin and runs 0.73 x radius inwards:
    // radius 56 and gap 0.125 put it from 49 to about 8 pixels above the centre.
    pointer.addRoundedRectangle (-0.5f * artwork.barWidth, artwork.barOuterGap * radius - radius, artwork.barWidth, 0.73f * radius,
        2.5f, 2.5f, true, true, true, true);
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (centreX, centreY));

    g.setColour (juce::Colours::black);
    g.fillPath (pointer);
}
} // namespace ImageKnob
