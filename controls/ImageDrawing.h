#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The drawing rules that every image drawer shares: which density of an image to draw, how an
    image sits in its logical box, and which frame of a filmstrip shows a value.

    Images are fetched from JUCE's image cache at each paint and never held between paints, so a
    change of display density is picked up by the next paint. */
namespace ImageDrawing
{
/** One compiled-in PNG: its bytes and their count. */
struct ImageData
{
    const char* data = nullptr;
    int size = 0;
};

/** An image at normal density and its twin at double density (twice as wide and high). */
struct DensityPair
{
    ImageData normal;
    ImageData doubleDensity;
};

/** True when the double-density twin is to be drawn: from a physical pixel scale of 1.1 on.
    The scale is widened to double first, so the float 1.1 (slightly above the double 1.1)
    reaches the threshold; a scale that is not a number takes the normal image. */
bool wantsDoubleDensity (float physicalPixelScale) noexcept;

/** The same choice for the context being painted. */
bool wantsDoubleDensity (juce::Graphics& g);

/** The decoded image from JUCE's image cache; invalid when the bytes do not decode. */
juce::Image fetch (ImageData image);

/** The image of the pair that suits the context's density. */
juce::Image fetchForDensity (juce::Graphics& g, const DensityPair& pair);

/** Draws an image into a logical box: scaled down to fit when larger (aspect ratio kept), never
    enlarged, centred. An invalid image draws nothing. */
void drawInBox (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> box);

/** Density choice, fetch and placement in one call. */
void drawInBox (juce::Graphics& g, const DensityPair& pair, juce::Rectangle<float> box);

/** The frame of a vertical filmstrip (frames stacked top to bottom) that shows a value, for a
    control whose range ends at `maximum`: frame height truncate(H / (maximum + 1)) and frame top
    truncate(value x frame height). Empty when there is no whole frame to show: a strip lower than
    its number of positions, a range that gives no positive frame count, or a value whose frame
    lies wholly outside the strip. */
juce::Rectangle<int> filmstripFrame (int stripWidth, int stripHeight, double maximum, double value) noexcept;

/** The frame of `strip` that shows `value` as an image sharing the strip's pixels; invalid when
    the strip is invalid or there is no frame. */
juce::Image cutFilmstripFrame (const juce::Image& strip, double maximum, double value);

/** Density choice, fetch, frame cut and placement in one call. */
void drawFilmstripFrame (juce::Graphics& g, const DensityPair& pair, double maximum, double value, juce::Rectangle<float> box);
} // namespace ImageDrawing

/** A DensityPair from a resource name as the binary-data step writes it, e.g.
    CORVANTA_DENSITY_PAIR (knobBig) for BinaryData::knobBig_png and BinaryData::knobBig2x_png.
    The use site includes "BinaryData.h". */
#define CORVANTA_DENSITY_PAIR(name)                                                            \
    ImageDrawing::DensityPair                                                                  \
    {                                                                                          \
        ImageDrawing::ImageData { BinaryData::name##_png, BinaryData::name##_pngSize },        \
            ImageDrawing::ImageData { BinaryData::name##2x_png, BinaryData::name##2x_pngSize } \
    }
