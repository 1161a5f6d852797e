#include "controls/LookAndFeelGoPro.h"

#include "BinaryData.h"
#include "controls/ImageDrawing.h"

namespace
{
ImageDrawing::DensityPair promptFor (double value)
{
    // Exact comparisons: the editor sets a whole number once, and anything else is the general prompt.
    if (value == 0.0)
        return CORVANTA_DENSITY_PAIR (goProFullVersion);

    if (value == 1.0)
        return CORVANTA_DENSITY_PAIR (goProHarmonics);

    if (value == 2.0)
        return CORVANTA_DENSITY_PAIR (goProStereoControl);

    return CORVANTA_DENSITY_PAIR (goProBetterSound);
}
} // namespace

void LookAndFeelGoPro::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float, float, float, juce::Slider& slider)
{
    ImageDrawing::drawInBox (g, promptFor (slider.getValue()), { 0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height) });
}
