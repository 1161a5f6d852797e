/*
 * Builds the shared lettering font and draws one line of text fitted and aligned inside a box.
 * Also supplies small geometry helpers for points on a circle, soft round shadows, a concave star
 * and filled or stroked circles. drawText measures the text, squeezes it if needed, places it and
 * then lays out the glyphs. roundShadow paints through fillCircle.
 */
#include "Painting.h"

namespace art
{
juce::Font font (float height, bool bold, float kerning)
{
    // The face always comes from typefaceName; the kerning factor is applied after construction,
    // so 0 leaves the spacing unchanged.
    juce::Font result (typefaceName, height, bold ? juce::Font::bold : juce::Font::plain);
    result.setExtraKerningFactor (kerning);
    return result;
}

void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, juce::Justification justification,
    const juce::Font& textFont, juce::Colour colour)
{
    auto fitted = textFont;
    auto width = fitted.getStringWidthFloat (text);

    // The width > 0 test avoids dividing by zero on empty text. For example, text 150 wide in a
    // 100 wide box gets a horizontal scale of about 0.667. The width is then measured again so the
    // alignment below uses the squeezed width.
    if (width > box.getWidth() && width > 0.0f)
    {
        fitted.setHorizontalScale (box.getWidth() / width);
        width = fitted.getStringWidthFloat (text);
    }

    // Whole units for the start and the baseline put the glyphs on the same pixel grid at both densities.
    auto x = box.getX();

    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x = box.getCentreX() - width * 0.5f;
    else if (justification.testFlags (juce::Justification::right))
        x = box.getRight() - width;

    // Centres the span from ascent to descent: with ascent 9 and descent 3 the baseline sits 3
    // below the box centre, so the glyphs run from centre - 6 to centre + 6.
    auto baseline = box.getCentreY() + (fitted.getAscent() - fitted.getDescent()) * 0.5f;

    if (justification.testFlags (juce::Justification::top))
        baseline = box.getY() + fitted.getAscent();
    else if (justification.testFlags (juce::Justification::bottom))
        baseline = box.getBottom() - fitted.getDescent();

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (fitted, text, std::round (x), std::round (baseline));
    g.setColour (colour);
    glyphs.draw (g);
}

juce::Point<float> onArc (juce::Point<float> centre, float radius, float angle)
{
    // The angle is in radians and screen y grows downwards, so x uses sin and y uses minus cos;
    // for example, angle pi/2 gives centre + (radius, 0).
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

void roundShadow (juce::Graphics& g, juce::Point<float> centre, float radius, float spread, float alpha)
{
    const auto outer = radius + spread;
    // A radial gradient out to radius + spread holds the full alpha up to radius / outer and drops
    // to 30% halfway through the spread. For example, radius 10 and spread 5 give stops at 0.667
    // and 0.833.
    juce::ColourGradient gradient (juce::Colours::black.withAlpha (alpha), centre,
        juce::Colours::black.withAlpha (0.0f), centre.translated (outer, 0.0f), true);
    gradient.addColour (radius / outer, juce::Colours::black.withAlpha (alpha));
    gradient.addColour ((radius + spread * 0.5f) / outer, juce::Colours::black.withAlpha (alpha * 0.3f));
    g.setGradientFill (gradient);
    fillCircle (g, centre, outer);
}

juce::Path fourPointStar (juce::Point<float> centre, float radius)
{
    // Each quadratic runs from one tip to the next, clockwise from the top. Its control point sits
    // 14% of the radius from the centre, which pulls the side inward.
    const auto waist = radius * 0.14f;
    juce::Path star;
    star.startNewSubPath (centre.x, centre.y - radius);
    star.quadraticTo (centre.x + waist, centre.y - waist, centre.x + radius, centre.y);
    star.quadraticTo (centre.x + waist, centre.y + waist, centre.x, centre.y + radius);
    star.quadraticTo (centre.x - waist, centre.y + waist, centre.x - radius, centre.y);
    star.quadraticTo (centre.x - waist, centre.y - waist, centre.x, centre.y - radius);
    star.closeSubPath();
    return star;
}

void fillCircle (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    // fillEllipse takes a top-left corner and a size, hence the offset by radius on both axes.
    g.fillEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
}

void strokeCircle (juce::Graphics& g, juce::Point<float> centre, float radius, float thickness)
{
    g.drawEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f, thickness);
}
} // namespace art
