/*
 * Fetches both density variants on every paint, then passes only the one chosen by showOn to
 * drawInBox.
 */
#include "controls/TwoStateImage.h"

void drawTwoStateImage (juce::Graphics& g, const ImageDrawing::DensityPair& off, const ImageDrawing::DensityPair& on, bool showOn, juce::Rectangle<float> box)
{
    const auto offImage = ImageDrawing::fetchForDensity (g, off);
    const auto onImage = ImageDrawing::fetchForDensity (g, on);
    ImageDrawing::drawInBox (g, showOn ? onImage : offImage, box);
}
