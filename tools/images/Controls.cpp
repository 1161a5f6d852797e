/*
 * Painting routines for the plug-in's controls: each one draws a single state or frame of a
 * control into the Graphics it is given, in the image's own coordinates from the origin, mostly at
 * fixed offsets and sizes. Helpers in the anonymous namespace draw parts that several controls
 * reuse: the lamp beside each lever row, the two pill halves that the A/B switch and the copy
 * button join into, and the ring shared by the info and support icons. State arrives as plain
 * arguments (frame, lit, down, highlighted row), so the caller chooses which state each image
 * shows. Colours, fonts and text come from the shared colours, font and drawText helpers.
 */
#include "Artwork.h"
#include "Painting.h"

namespace art
{
namespace
{
    // Used for a full turn when spacing the knob's notches and for the power symbol's arc.
    constexpr float pi = juce::MathConstants<float>::pi;

    /** A small lamp set into the cream panel; lit, it glows. */
    void lamp (juce::Graphics& g, juce::Point<float> centre, float radius, bool lit)
    {
        // A shade disc one pixel wider than the lens sits behind it as a bezel.
        g.setColour (colours::creamShade);
        fillCircle (g, centre, radius + 1.0f);

        if (lit)
        {
            // Lit: a radial glow that fades to clear at three times the lens radius, painted first
            // so the lens covers its centre.
            juce::ColourGradient glow (colours::lampLit.withAlpha (0.75f), centre,
                colours::lampLit.withAlpha (0.0f), centre.translated (radius * 3.0f, 0.0f), true);
            g.setGradientFill (glow);
            fillCircle (g, centre, radius * 3.0f);

            // Radial lens gradient, brightest a little up and left of centre.
            juce::ColourGradient lens (juce::Colour (0xfffff8d8), centre.translated (-radius * 0.3f, -radius * 0.3f),
                juce::Colour (0xfff0b92c), centre.translated (radius, radius), true);
            g.setGradientFill (lens);
        }
        else
        {
            // Unlit: a plain vertical gradient, lighter at the top.
            juce::ColourGradient lens (juce::Colour (0xff7b746a), centre.translated (0.0f, -radius),
                juce::Colour (0xff3d3932), centre.translated (0.0f, radius), false);
            g.setGradientFill (lens);
        }

        fillCircle (g, centre, radius);
        // A highlight up and to the left, strong when lit and faint when not.
        g.setColour (juce::Colours::white.withAlpha (lit ? 0.8f : 0.25f));
        fillCircle (g, centre.translated (-radius * 0.3f, -radius * 0.35f), radius * 0.35f);
    }

    /** One half of the toolbar pill: rounded at one end, square at the other, where it meets the
        other half. The square end runs past the image's edge so the seam is fully opaque. */
    void pillHalf (juce::Graphics& g, juce::Rectangle<float> area, bool roundLeft, bool raised)
    {
        // raised picks the lighter field colours; abCopy passes its pressed state here.
        const auto top = raised ? colours::fieldLight.brighter (0.1f) : colours::field.brighter (0.06f);
        const auto bottom = raised ? colours::fieldLight : colours::field.darker (0.15f);
        g.setGradientFill (juce::ColourGradient::vertical (top, area.getY(), bottom, area.getBottom()));

        // The corner radius is half the height, so the round end is a full semicircle; a piece
        // that wide is split off at the chosen end.
        const auto corner = area.getHeight() * 0.5f;
        auto square = area;
        const auto round = roundLeft ? square.removeFromLeft (corner) : square.removeFromRight (corner);

        {
            juce::Graphics::ScopedSaveState state (g);
            // Clips to the round end's columns over the full height plus a row, then fills a
            // rounded rectangle four corners long from that end. Only its rounded end falls inside
            // the clip.
            g.reduceClipRegion (round.withY (0.0f).withHeight (area.getBottom() + 1.0f).toNearestInt());
            g.fillRoundedRectangle (roundLeft ? round.withWidth (corner * 4.0f) : round.withLeft (round.getRight() - corner * 4.0f), corner);
        }

        // The rest is a plain rectangle, so the square end has hard corners where it meets the
        // other half.
        g.fillRect (square);
    }

    /** The round outline that the info and tooltip icons share. */
    void iconRing (juce::Graphics& g, juce::Colour colour)
    {
        g.setColour (colour);
        // A fixed centre at 18,18, which the marks each icon draws over the ring share.
        strokeCircle (g, { 18.0f, 18.0f }, 10.5f, 1.6f);
    }
} // namespace

//==============================================================================
void knob (juce::Graphics& g, float size, float discDiameter)
{
    // The disc is centred in a square of side size; discDiameter can be smaller, leaving room
    // around it.
    const juce::Point<float> centre { size * 0.5f, size * 0.5f };
    const auto radius = discDiameter * 0.5f;
    // The skirt is 7% of the diameter but at least 3 pixels; e.g. a 60-pixel disc has a 4.2-pixel
    // skirt and a face radius of 25.8.
    const auto skirt = juce::jmax (3.0f, discDiameter * 0.07f);
    const auto faceRadius = radius - skirt;

    // Skirt: the knurled, slightly darker rim.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xffe4d9c0), centre.y - radius,
        juce::Colour (0xffa89b7f), centre.y + radius));
    fillCircle (g, centre, radius);

    // About 1.1 notches per pixel of diameter, e.g. 66 for a 60-pixel disc. Each notch is a short
    // line across the skirt, from just outside the face to just inside the rim.
    const auto notches = juce::roundToInt (discDiameter * 1.1f);
    g.setColour (juce::Colour (0xff6e6352).withAlpha (0.28f));

    for (int i = 0; i < notches; ++i)
    {
        const auto angle = 2.0f * pi * (float) i / (float) notches;
        g.drawLine (juce::Line<float> (onArc (centre, faceRadius + 0.8f, angle), onArc (centre, radius - 0.6f, angle)), 0.7f);
    }

    g.setColour (juce::Colour (0xff5f5545).withAlpha (0.55f));
    strokeCircle (g, centre, radius - 0.4f, 0.8f);

    // Face: lit from the upper left, with a bevelled edge.
    g.setColour (juce::Colours::black.withAlpha (0.22f));
    // A dark copy of the face, 0.7 lower, casts a shadow onto the skirt.
    fillCircle (g, centre.translated (0.0f, 0.7f), faceRadius + 0.4f);

    // The face gradient runs from the upper left to the lower right.
    juce::ColourGradient face (colours::creamLight.brighter (0.08f), centre.translated (-faceRadius * 0.6f, -faceRadius * 0.8f),
        juce::Colour (0xffddd1b6), centre.translated (faceRadius * 0.6f, faceRadius * 0.9f), false);
    g.setGradientFill (face);
    fillCircle (g, centre, faceRadius);

    // The bevel is a stroke whose gradient goes from near-white at the top to a darker brown at
    // the bottom.
    juce::ColourGradient edge (juce::Colours::white.withAlpha (0.9f), centre.translated (0.0f, -faceRadius),
        juce::Colour (0xff8c7f66).withAlpha (0.6f), centre.translated (0.0f, faceRadius), false);
    g.setGradientFill (edge);
    strokeCircle (g, centre, faceRadius - 0.5f, 1.0f);

    // A faint spun cap in the middle.
    juce::ColourGradient cap (juce::Colours::white.withAlpha (0.0f), centre.translated (0.0f, -faceRadius * 0.35f),
        juce::Colour (0xff9d9077).withAlpha (0.45f), centre.translated (0.0f, faceRadius * 0.35f), false);
    g.setGradientFill (cap);
    // A thin ring at about a third of the face radius, clear at the top and darker at the bottom.
    strokeCircle (g, centre, faceRadius * 0.34f, 0.8f);

    juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.35f), centre.translated (-faceRadius * 0.35f, -faceRadius * 0.45f),
        juce::Colours::white.withAlpha (0.0f), centre.translated (faceRadius * 0.35f, faceRadius * 0.2f), true);
    g.setGradientFill (sheen);
    // A radial sheen from the upper left, clear by the lower right, drawn last over the whole
    // face.
    fillCircle (g, centre, faceRadius - 1.0f);
}

//==============================================================================
void ringFrame (juce::Graphics& g, int frame, int frames)
{
    // 30 segments sweep from the layout's start angle to its end angle; the last 4 turn red when
    // lit.
    constexpr int segments = 30;
    constexpr int redSegments = 4;
    constexpr float outer = 52.0f;
    constexpr float inner = 44.0f;
    // Each segment is shortened by 0.035 radians at both ends, leaving gaps between segments.
    constexpr float gap = 0.035f;
    const juce::Point<float> centre { 55.0f, 55.0f };
    const auto span = layout::endAngle - layout::startAngle;
    // Maps the frame to a count of lit segments, from 0 at frame 0 to 30 at the last frame; the
    // fraction lights one segment partly. E.g. with 61 frames, frame 15 gives 7.5: segments 0 to 6
    // full and segment 7 at half strength.
    const auto lit = (float) frame * (float) segments / (float) (frames - 1);

    for (int i = 0; i < segments; ++i)
    {
        const auto from = layout::startAngle + span * (float) i / (float) segments + gap;
        const auto to = layout::startAngle + span * (float) (i + 1) / (float) segments - gap;

        juce::Path segment;
        // addPieSegment takes the inner radius as a proportion of the outer one, 44/52 here.
        segment.addPieSegment (centre.x - outer, centre.y - outer, outer * 2.0f, outer * 2.0f, from, to, inner / outer);

        // Every segment first gets the dark unlit fill; lit ones are painted over it.
        g.setColour (juce::Colour (0xff2e2e34));
        g.fillPath (segment);

        // How much of segment i is lit: 1 below the lit count, 0 beyond it, a fraction at the
        // boundary.
        const auto level = juce::jlimit (0.0f, 1.0f, lit - (float) i);

        if (level > 0.0f)
        {
            // Segments 26 to 29 are red and the rest cyan.
            const auto colour = i >= segments - redSegments ? juce::Colour (0xffff4b4b) : colours::cyan;
            juce::Path glow;
            // The glow is the segment grown by 2 pixels on each side and 0.01 radians at each end,
            // faint in proportion to level.
            glow.addPieSegment (centre.x - outer - 2.0f, centre.y - outer - 2.0f, outer * 2.0f + 4.0f, outer * 2.0f + 4.0f,
                from - 0.01f, to + 0.01f, (inner - 2.0f) / (outer + 2.0f));
            g.setColour (colour.withAlpha (0.22f * level));
            g.fillPath (glow);
            g.setColour (colour.withAlpha (level));
            g.fillPath (segment);
        }
    }
}

//==============================================================================
void leverSwitch (juce::Graphics& g, juce::Rectangle<float> area, const juce::StringArray& labels, int positionFromBottom,
    bool lit)
{
    const auto count = labels.size();
    constexpr float margin = 10.0f;
    constexpr float slotX = 3.0f;
    constexpr float slotWidth = 11.0f;
    constexpr float lampX = 20.5f;
    constexpr float labelX = 26.0f;
    // Rows are spread evenly between 10-pixel margins at top and bottom; e.g. a 60-high area with
    // 3 labels gives a step of 20, with rows at 10, 30 and 50 below the top.
    const auto step = (area.getHeight() - 2.0f * margin) / (float) (count - 1);
    const auto rowY = [&] (int fromTop)
    { return area.getY() + margin + step * (float) fromTop; };
    // Positions count from the bottom but rows from the top: with 3 labels, position 0 is row 2.
    const auto active = count - 1 - positionFromBottom;

    // The slot the lever runs in, recessed into the panel.
    const juce::Rectangle<float> slot { slotX, rowY (0) - 6.5f, slotWidth, rowY (count - 1) - rowY (0) + 13.0f };
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    // A pale copy 0.8 lower, under the dark slot, shows as a highlight along its lower lip.
    g.fillRoundedRectangle (slot.translated (0.0f, 0.8f), slotWidth * 0.5f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff141210), slot.getY(), juce::Colour (0xff2e2a25), slot.getBottom()));
    g.fillRoundedRectangle (slot, slotWidth * 0.5f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // A dark 1-pixel line down the slot's middle, stopping 4 short of each end.
    g.fillRect (slot.getCentreX() - 0.5f, slot.getY() + 4.0f, 1.0f, slot.getHeight() - 8.0f);

    for (int i = 0; i < count; ++i)
    {
        const auto y = rowY (i);
        const auto isActive = i == active;
        // Only the active row's lamp glows, and only when lit is set; the active label is bold and
        // in the stronger ink.
        lamp (g, { lampX, y }, 2.7f, lit && isActive);
        drawText (g, labels[i], { labelX, y - 6.5f, area.getRight() - labelX - 0.5f, 13.0f }, juce::Justification::centredLeft,
            font (10.0f, isActive), isActive ? colours::ink : colours::inkSoft);
    }

    // The lever's handle: a cream bat with a grip line.
    const auto y = rowY (active);
    // The handle is 3 pixels wider than the slot and 9 high, centred on the active row.
    const juce::Rectangle<float> handle { slotX - 1.5f, y - 4.5f, slotWidth + 3.0f, 9.0f };
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The shadow is drawn first, 1.5 lower and half a pixel larger.
    g.fillRoundedRectangle (handle.translated (0.0f, 1.5f).expanded (0.5f), 3.5f);
    g.setGradientFill (juce::ColourGradient::vertical (colours::creamLight.brighter (0.1f), handle.getY(), juce::Colour (0xffc9bc9f), handle.getBottom()));
    g.fillRoundedRectangle (handle, 3.0f);
    g.setColour (juce::Colour (0xff7d705a));
    g.drawRoundedRectangle (handle.reduced (0.25f), 3.0f, 0.7f);
    g.setColour (colours::ink.withAlpha (0.5f));
    // The grip line crosses the handle 3 in from each side.
    g.fillRect (handle.getX() + 3.0f, y - 0.5f, handle.getWidth() - 6.0f, 1.0f);
}

//==============================================================================
void selector (juce::Graphics& g, juce::Rectangle<float> area, const juce::StringArray& lines, int highlighted)
{
    const auto body = area.reduced (0.5f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff202024), body.getY(), juce::Colour (0xff141417), body.getBottom()));
    g.fillRoundedRectangle (body, 6.0f);
    g.setColour (colours::offBorder.withAlpha (0.8f));
    g.drawRoundedRectangle (body, 6.0f, 1.0f);

    // Rows share the height left after 4-pixel insets at the top and bottom; e.g. 88 high with 4
    // lines gives 20-pixel rows.
    const auto rowHeight = (area.getHeight() - 8.0f) / (float) lines.size();

    for (int i = 0; i < lines.size(); ++i)
    {
        const juce::Rectangle<float> row { area.getX() + 4.0f, area.getY() + 4.0f + rowHeight * (float) i, area.getWidth() - 8.0f, rowHeight };
        // A highlighted value outside the rows leaves every row unlit.
        const auto isOn = i == highlighted;

        // The highlighted row gets a faint tint, a larger bullet and bold pale-yellow text.
        if (isOn)
        {
            g.setColour (colours::paleYellow.withAlpha (0.13f));
            g.fillRoundedRectangle (row.reduced (0.0f, 0.5f), 3.0f);
            g.setColour (colours::paleYellow);
            fillCircle (g, { row.getX() + 6.0f, row.getCentreY() }, 2.0f);
        }
        else
        {
            g.setColour (colours::offBorder);
            fillCircle (g, { row.getX() + 6.0f, row.getCentreY() }, 1.5f);
        }

        drawText (g, lines[i], row.withTrimmedLeft (12.0f), juce::Justification::centredLeft, font (11.0f, isOn),
            isOn ? colours::paleYellow : colours::offText.withAlpha (0.75f));
    }
}

//==============================================================================
void filterType (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text)
{
    const auto body = area.reduced (0.5f);
    g.setColour (juce::Colour (0xff1b1b1f));
    g.fillRoundedRectangle (body, 3.0f);
    g.setColour (colours::offBorder);
    g.drawRoundedRectangle (body, 3.0f, 1.0f);

    // The label is kept to a 20-pixel box starting 6 in, so the arrow from 27 to 33 stays clear of
    // it.
    drawText (g, text, { area.getX() + 6.0f, area.getY(), 20.0f, area.getHeight() }, juce::Justification::centredLeft,
        font (10.0f, true), juce::Colours::white);

    const auto midY = area.getCentreY();
    juce::Path arrow;
    // A small downward triangle to the right of the label.
    arrow.addTriangle (area.getX() + 27.0f, midY - 1.5f, area.getX() + 33.0f, midY - 1.5f, area.getX() + 30.0f, midY + 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.85f));
    g.fillPath (arrow);
}

//==============================================================================
void monitorButton (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text, juce::Colour lit)
{
    const auto body = area.reduced (0.5f);
    constexpr float corner = 5.0f;
    // The colour also carries the state: an opaque colour draws the lit look in that colour, while
    // any other alpha draws the off look and ignores the colour.
    const auto isLit = lit.isOpaque();

    if (isLit)
    {
        g.setGradientFill (juce::ColourGradient::vertical (lit.brighter (0.12f), body.getY(), lit.darker (0.12f), body.getBottom()));
        g.fillRoundedRectangle (body, corner);
        // A white glow that fades out by 55% of the height gives the lit face a shine at the top.
        juce::ColourGradient glow (juce::Colours::white.withAlpha (0.55f), body.getCentreX(), body.getY(),
            juce::Colours::white.withAlpha (0.0f), body.getCentreX(), body.getY() + body.getHeight() * 0.55f, false);
        g.setGradientFill (glow);
        g.fillRoundedRectangle (body.reduced (1.5f), corner - 1.5f);
        g.setColour (lit.darker (0.45f));
        g.drawRoundedRectangle (body, corner, 1.0f);
    }
    else
    {
        g.setGradientFill (juce::ColourGradient::vertical (colours::offFace, body.getY(), colours::offFaceDark, body.getBottom()));
        g.fillRoundedRectangle (body, corner);
        g.setColour (juce::Colours::white.withAlpha (0.07f));
        // Off: a faint 1-pixel highlight along the top, between the corners.
        g.fillRect (body.getX() + corner, body.getY() + 1.0f, body.getWidth() - 2.0f * corner, 1.0f);
        g.setColour (colours::offBorder);
        g.drawRoundedRectangle (body, corner, 1.0f);
    }

    // The text is inset 3 on each side; its colour follows the lit state.
    drawText (g, text, body.reduced (3.0f, 0.0f), juce::Justification::centred, font (10.5f, true),
        isLit ? colours::litText : colours::offText);
}

//==============================================================================
void ledTiny (juce::Graphics& g, bool on)
{
    // Fixed centre; the glow reaches 11 pixels, the housing 7.5 and the lens 5.5.
    const juce::Point<float> centre { 11.0f, 11.5f };

    if (on)
    {
        // The glow is drawn first, so the housing covers its centre.
        juce::ColourGradient glow (colours::cyan.withAlpha (0.5f), centre, colours::cyan.withAlpha (0.0f), centre.translated (11.0f, 0.0f), true);
        g.setGradientFill (glow);
        fillCircle (g, centre, 11.0f);
    }

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff55555c), centre.y - 7.5f, juce::Colour (0xff222226), centre.y + 7.5f));
    fillCircle (g, centre, 7.5f);

    if (on)
    {
        juce::ColourGradient lens (juce::Colour (0xffd8fbff), centre.translated (-1.0f, -1.5f), juce::Colour (0xff12b5d6), centre.translated (0.0f, 5.5f), true);
        g.setGradientFill (lens);
    }
    else
    {
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff75757c), centre.y - 5.5f, juce::Colour (0xff44444a), centre.y + 5.5f));
    }

    fillCircle (g, centre, 5.5f);
    g.setColour (juce::Colours::white.withAlpha (on ? 0.85f : 0.3f));
    // A highlight dot up and to the left, strong when on and faint when off.
    fillCircle (g, centre.translated (-1.8f, -2.0f), 1.6f);
}

//==============================================================================
void goPro (juce::Graphics& g, const juce::String& caption)
{
    // The button fills the top of a 100-wide image; the caption lines go below it at 31 and 44.
    const juce::Rectangle<float> button { 0.5f, 0.5f, 99.0f, 28.0f };
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff36363d), button.getY(), juce::Colour (0xff222226), button.getBottom()));
    g.fillRoundedRectangle (button, 7.0f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.fillRect (button.getX() + 7.0f, button.getY() + 1.0f, button.getWidth() - 14.0f, 1.0f);
    g.setColour (juce::Colour (0xff57575f));
    g.drawRoundedRectangle (button, 7.0f, 1.0f);

    const auto goFont = font (14.0f);
    const auto proFont = font (14.0f, true, 0.06f);
    const auto goWidth = goFont.getStringWidthFloat ("Go ");
    const auto proWidth = proFont.getStringWidthFloat ("PRO");
    // "Go " and "PRO" are measured in their own fonts so the pair can be centred as one.
    const auto left = button.getCentreX() - (goWidth + proWidth) * 0.5f;
    // Each text box gets 1 pixel of slack over the measured width.
    drawText (g, "Go ", { left, button.getY(), goWidth + 1.0f, button.getHeight() }, juce::Justification::centredLeft, goFont, colours::iconBright);
    drawText (g, "PRO", { left + goWidth, button.getY(), proWidth + 1.0f, button.getHeight() }, juce::Justification::centredLeft, proFont,
        colours::paleYellow);

    // The caption on two lines, broken where they come out most even.
    const auto captionFont = font (10.0f);
    // The whole caption stays on the first line with an empty second line unless a break below
    // gives narrower lines.
    juce::String first = caption, second;
    auto widest = captionFont.getStringWidthFloat (caption);

    // Tries each space as the break and keeps the one whose longer line is narrowest; ties keep
    // the earlier break. A space at index 0 ends the loop at once, since the condition needs a
    // positive index.
    for (int space = caption.indexOfChar (' '); space > 0; space = caption.indexOfChar (space + 1, ' '))
    {
        const auto head = caption.substring (0, space);
        const auto tail = caption.substring (space + 1);
        const auto width = juce::jmax (captionFont.getStringWidthFloat (head), captionFont.getStringWidthFloat (tail));

        if (width < widest)
        {
            widest = width;
            first = head;
            second = tail;
        }
    }
    drawText (g, first, { 0.0f, 31.0f, 100.0f, 13.0f }, juce::Justification::centred, captionFont, colours::screenText);
    drawText (g, second, { 0.0f, 44.0f, 100.0f, 13.0f }, juce::Justification::centred, captionFont, colours::screenText);
}

//==============================================================================
void abSwitch (juce::Graphics& g, bool slotB)
{
    const juce::Rectangle<float> area { 0.0f, 0.0f, 76.0f, 28.0f }; // the square end runs past the edge
    // The left half of the pill, never raised.
    pillHalf (g, area, true, false);

    const auto letterFont = font (15.0f, true);
    // The active letter is bright with a cyan bar under it; the other is grey.
    const auto drawLetter = [&] (const juce::String& letter, float centreX, bool active)
    {
        drawText (g, letter, { centreX - 10.0f, 4.0f, 20.0f, 18.0f }, juce::Justification::centred, letterFont,
            active ? colours::iconBright : juce::Colour (0xff66666d));

        if (active)
        {
            g.setColour (colours::cyan);
            g.fillRoundedRectangle (centreX - 4.5f, 21.0f, 9.0f, 2.0f, 1.0f);
        }
    };

    // A is active unless slotB is set.
    drawLetter ("A", 25.0f, ! slotB);
    drawLetter ("B", 51.0f, slotB);

    g.setColour (juce::Colour (0xff3a3a40));
    // Divider between the two letters.
    g.fillRect (37.0f, 9.0f, 1.0f, 10.0f);
}

void abCopy (juce::Graphics& g, bool down)
{
    const juce::Rectangle<float> area { -2.0f, 0.0f, 41.0f, 28.0f }; // the square end runs past the edge
    // The right half of the pill, raised while pressed.
    pillHalf (g, area, false, down);

    // The seam with the A/B switch on the left.
    g.setColour (juce::Colour (0xff3a3a40));
    // Drawn at x=0, the image's left edge, where it meets the A/B switch image.
    g.fillRect (0.0f, 6.0f, 1.0f, 16.0f);

    const auto ink = down ? colours::iconBright : colours::iconGrey;
    // Two overlapping outlined squares. The front one, 3.5 down and right, is first filled with
    // the face colour one pixel larger, so it hides the back square's lines beneath it.
    const juce::Rectangle<float> back { 13.5f, 8.0f, 8.0f, 8.0f };
    const auto front = back.translated (3.5f, 3.5f);

    g.setColour (ink);
    g.drawRoundedRectangle (back, 1.5f, 1.2f);
    g.setColour (down ? colours::fieldLight.brighter (0.05f) : colours::field);
    g.fillRoundedRectangle (front.expanded (1.0f), 2.0f);
    g.setColour (ink);
    g.drawRoundedRectangle (front, 1.5f, 1.2f);
}

//==============================================================================
void menuArrow (juce::Graphics& g)
{
    juce::Path arrow;
    // A downward triangle whose corners are rounded by 1 pixel.
    arrow.addTriangle (2.0f, 2.5f, 14.0f, 2.5f, 8.0f, 9.5f);
    g.setColour (juce::Colour (0xff8b8b8b));
    g.fillPath (arrow.createPathWithRoundedCorners (1.0f));
}

void updateSparkle (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    // Three white stars of falling size.
    g.fillPath (fourPointStar ({ 10.0f, 15.5f }, 8.5f));
    g.fillPath (fourPointStar ({ 19.5f, 6.5f }, 5.0f));
    g.fillPath (fourPointStar ({ 20.5f, 19.5f }, 3.3f));
}

void infoIcon (juce::Graphics& g, bool updateAvailable)
{
    iconRing (g, colours::iconGrey);
    // The i's dot and stem use the colour iconRing left set, so they must follow it.
    fillCircle (g, { 18.0f, 12.8f }, 1.4f);
    g.fillRoundedRectangle (16.9f, 15.6f, 2.2f, 8.2f, 1.1f);

    if (updateAvailable)
    {
        // Update badge: a disc of the chassis colour cuts a ring around the alert dot at the upper
        // right, then a small highlight is added.
        g.setColour (colours::chassisBottom);
        fillCircle (g, { 26.5f, 9.5f }, 5.3f);
        g.setColour (colours::alert);
        fillCircle (g, { 26.5f, 9.5f }, 3.8f);
        g.setColour (juce::Colours::white.withAlpha (0.45f));
        fillCircle (g, { 25.4f, 8.4f }, 1.1f);
    }
}

void powerIcon (juce::Graphics& g, bool active)
{
    juce::Path symbol;
    // The arc leaves a gap of 0.72 radians on either side of the top, where the vertical stroke
    // from 7.5 to 17 stands.
    symbol.addCentredArc (18.0f, 18.5f, 8.5f, 8.5f, 0.0f, 0.72f, 2.0f * pi - 0.72f, true);
    symbol.startNewSubPath (18.0f, 7.5f);
    symbol.lineTo (18.0f, 17.0f);

    if (active)
    {
        // Active: a wide, faint stroke under a thick bright one, as a glow; inactive: one thin,
        // dim stroke.
        g.setColour (colours::paleCyan.withAlpha (0.12f));
        g.strokePath (symbol, juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (colours::iconBright);
        g.strokePath (symbol, juce::PathStrokeType (2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    else
    {
        g.setColour (colours::iconDim);
        g.strokePath (symbol, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void presetArrow (juce::Graphics& g, bool next, bool down)
{
    juce::Path arrow;

    // next points right, otherwise left; both span y 5 to 13.
    if (next)
        arrow.addTriangle (8.5f, 5.0f, 14.0f, 9.0f, 8.5f, 13.0f);
    else
        arrow.addTriangle (12.5f, 5.0f, 7.0f, 9.0f, 12.5f, 13.0f);

    g.setColour (down ? juce::Colours::white : juce::Colour (0xff8b8b8b));
    g.fillPath (arrow.createPathWithRoundedCorners (1.0f));
}

void supportIcon (juce::Graphics& g, bool on)
{
    const auto ink = on ? colours::iconBright : colours::iconGrey;

    // When on, a faint filled disc sits inside the ring.
    if (on)
    {
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        fillCircle (g, { 18.0f, 18.0f }, 10.5f);
    }

    iconRing (g, ink);
    // The question mark is centred over the ring.
    drawText (g, "?", { 8.0f, 8.5f, 20.0f, 19.0f }, juce::Justification::centred, font (14.0f, true), ink);
}
} // namespace art
