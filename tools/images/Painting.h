#pragma once

#include <juce_graphics/juce_graphics.h>

/** Small drawing helpers shared by the artwork. */
namespace art
{
/** The typeface every image is lettered in. */
constexpr const char* typefaceName = "DejaVu Sans";

/** DejaVu Sans (installed with the build dependencies), so the lettering is the same on every machine. */
juce::Font font (float height, bool bold = false, float kerning = 0.0f);

/** One line of text, squeezed horizontally when it would not fit the box. */
void drawText (juce::Graphics&, const juce::String& text, juce::Rectangle<float> box, juce::Justification,
    const juce::Font&, juce::Colour);

/** The point at a radius and angle from a centre; angle 0 is 12 o'clock, positive turns clockwise. */
juce::Point<float> onArc (juce::Point<float> centre, float radius, float angle);

/** A soft round shadow: opaque up to the radius, fading out over the spread. */
void roundShadow (juce::Graphics&, juce::Point<float> centre, float radius, float spread, float alpha);

/** A four-pointed star with concave sides. */
juce::Path fourPointStar (juce::Point<float> centre, float radius);

/** Fills a circle. */
void fillCircle (juce::Graphics&, juce::Point<float> centre, float radius);

/** Strokes a circle. */
void strokeCircle (juce::Graphics&, juce::Point<float> centre, float radius, float thickness);
} // namespace art
