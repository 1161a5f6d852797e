/*
 * Chooses between the two densities of an image by the context's physical pixel scale, decodes the
 * chosen bytes through JUCE's image cache and draws the result into a box, optionally cutting one
 * filmstrip frame first. The combined calls run density choice, fetch, cut and placement in that
 * order, and an invalid image at any step draws nothing.
 */
#include "controls/ImageDrawing.h"

#include <cmath>

namespace ImageDrawing
{
bool wantsDoubleDensity (float physicalPixelScale) noexcept
{
    return static_cast<double> (physicalPixelScale) >= 1.1;
}

bool wantsDoubleDensity (juce::Graphics& g)
{
    return wantsDoubleDensity (g.getInternalContext().getPhysicalPixelScaleFactor());
}

juce::Image fetch (ImageData image)
{
    // Empty data gives an invalid image without asking the cache.
    if (image.data == nullptr || image.size <= 0)
        return {};

    return juce::ImageCache::getFromMemory (image.data, image.size);
}

juce::Image fetchForDensity (juce::Graphics& g, const DensityPair& pair)
{
    return fetch (wantsDoubleDensity (g) ? pair.doubleDensity : pair.normal);
}

void drawInBox (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> box)
{
    // The final false draws the image in its own colours rather than filling its alpha with the
    // current colour.
    g.drawImage (image, box, juce::RectanglePlacement (juce::RectanglePlacement::onlyReduceInSize), false);
}

void drawInBox (juce::Graphics& g, const DensityPair& pair, juce::Rectangle<float> box)
{
    drawInBox (g, fetchForDensity (g, pair), box);
}

juce::Rectangle<int> filmstripFrame (int stripWidth, int stripHeight, double maximum, double value) noexcept
{
    // Compared as doubles before any conversion, so that a frame count of zero or less, a value
    // that is not a number or one far outside the range never reaches an int conversion.
    const auto frameHeight = std::trunc (static_cast<double> (stripHeight) / (maximum + 1.0));

    if (! (frameHeight >= 1.0 && frameHeight <= static_cast<double> (stripHeight)))
        return {};

    const auto frameTop = std::trunc (value * frameHeight);

    if (! (frameTop > -frameHeight && frameTop < static_cast<double> (stripHeight)))
        return {};

    return { 0, static_cast<int> (frameTop), stripWidth, static_cast<int> (frameHeight) };
}

juce::Image cutFilmstripFrame (const juce::Image& strip, double maximum, double value)
{
    if (! strip.isValid())
        return {};

    const auto frame = filmstripFrame (strip.getWidth(), strip.getHeight(), maximum, value);

    if (frame.isEmpty())
        return {};

    // A frame that crosses the strip's top or bottom is cut to its part inside the strip.
    return strip.getClippedImage (frame);
}

void drawFilmstripFrame (juce::Graphics& g, const DensityPair& pair, double maximum, double value, juce::Rectangle<float> box)
{
    drawInBox (g, cutFilmstripFrame (fetchForDensity (g, pair), maximum, value), box);
}
} // namespace ImageDrawing
