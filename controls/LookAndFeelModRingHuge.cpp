#include "controls/LookAndFeelModRingHuge.h"

#include "BinaryData.h"
#include "controls/ImageDrawing.h"

#include <cmath>

void LookAndFeelModRingHuge::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float, juce::Slider& slider)
{
    const auto strip = ImageDrawing::fetchForDensity (g, CORVANTA_DENSITY_PAIR (ringHuge));

    // Frame 0 only for the very bottom of the range: the least level above it already lights a segment.
    const auto proportion = slider.valueToProportionOfLength (slider.getValue());
    const auto frame = proportion > 0.0 ? static_cast<int> (std::ceil (juce::jmin (proportion, 1.0) * (frames - 1))) : 0;

    if (! strip.isValid())
        return;

    const auto centreX = static_cast<float> (x) + static_cast<float> (width) * 0.5f;
    const auto centreY = static_cast<float> (y) + static_cast<float> (height) * 0.5f;
    const auto left = static_cast<int> (centreX - static_cast<float> (ringSize / 2) - 1.0f);
    const auto top = static_cast<int> (centreY - static_cast<float> (ringSize / 2));
    const auto frameSize = strip.getWidth();

    // Scaled from the frame's own size, so both densities cover the same 110 x 110 units.
    g.drawImage (strip, left, top, ringSize, ringSize, 0, frame * frameSize, frameSize, frameSize);
}
