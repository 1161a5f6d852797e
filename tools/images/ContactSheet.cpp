/*
 * Builds one review image: a mock-up of the editor at the top left, the about box to its right,
 * and below them one cell per entry, flowed left to right into rows that wrap at the sheet width.
 * makeContactSheet first measures every cell with cellSize and lays out the rows, which fixes the
 * sheet height. Then it paints the two mock-ups, and finally each entry's frames over a
 * checkerboard with the name underneath. The mock-ups fetch images by name through a lookup
 * closure over the entries, so a name absent from the entries yields an empty juce::Image.
 */
#include "ContactSheet.h"

#include "Artwork.h"
#include "Painting.h"

namespace
{
// Width of the whole sheet in pixels; cells wrap to a new row before they would cross the right
// margin.
constexpr int sheetWidth = 2010;
// Space around the sheet's edge, between the two mock-ups, and between cells and rows.
constexpr int margin = 20;
// Height kept at the bottom of each cell for its name.
constexpr int labelHeight = 16;
// A strip with more frames than this wraps onto further rows inside its cell; e.g. 31 frames take
// 3 rows of at most 15.
constexpr int framesPerRow = 15;

using Lookup = std::function<juce::Image (const juce::String&)>;

// Draws the whole image into box under JUCE's onlyReduceInSize placement: never scaled up, only
// shrunk when box is too small for it.
void place (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> box)
{
    g.drawImage (image, box, juce::RectanglePlacement::onlyReduceInSize, false);
}

// Cuts one of frames equal horizontal slices out of a vertical strip and places it; e.g. a
// 60-pixel-high strip with 2 frames gives frame 1 the rows 30 to 59.
void placeFrame (juce::Graphics& g, const juce::Image& strip, int frame, int frames, juce::Rectangle<float> box)
{
    const auto frameHeight = strip.getHeight() / frames;
    place (g, strip.getClippedImage ({ 0, frame * frameHeight, strip.getWidth(), frameHeight }), box);
}

/** The black pointer bar the knob look-and-feel draws over the knob image. */
void pointer (juce::Graphics& g, juce::Rectangle<float> box, float proportion)
{
    // Half the box's smaller side, truncated to whole pixels, less 4; a 60-pixel box gives 26.
    const auto radius = (float) (juce::jmin ((int) box.getWidth() / 2, (int) box.getHeight() / 2) - 4);
    // proportion 0 points at the layout's start angle, 1 at its end angle, linearly in between.
    const auto angle = art::layout::startAngle + (art::layout::endAngle - art::layout::startAngle) * proportion;
    juce::Path bar;
    // The bar is built pointing up from the origin, 5 wide: with radius 26 it spans y from -22.75
    // to about -3.77, before the rotation turns it and the translation moves it to the box centre.
    bar.addRoundedRectangle (-2.5f, 0.125f * radius - radius, 5.0f, 0.73f * radius, 2.5f);
    g.setColour (juce::Colours::black);
    g.fillPath (bar, juce::AffineTransform::rotation (angle).translated (box.getCentre()));
}

// A filled rounded button with centred text, the way the mock-ups show plain text buttons.
void textButton (juce::Graphics& g, juce::Rectangle<float> box, const juce::String& text, juce::Colour fill, juce::Colour ink)
{
    g.setColour (fill);
    g.fillRoundedRectangle (box.reduced (0.5f), 14.0f);
    art::drawText (g, text, box, juce::Justification::centred, juce::Font (15.0f), ink);
}

// Draws the editor at its own 863 by 445 size, with its origin at the top left: the background,
// then each control at the position the layout gives it, with fixed sample values. Later drawing
// paints over earlier drawing, so the order matters.
void editorMockup (juce::Graphics& g, const Lookup& image)
{
    namespace layout = art::layout;
    place (g, image ("editorBackground"), { 0, 0, 863, 445 });

    g.setColour (juce::Colour (0xff212121));
    g.fillRoundedRectangle (layout::presetField, 14.0f);
    art::drawText (g, "Default", layout::presetLabel.withTrimmedLeft (5.0f), juce::Justification::centredLeft, juce::Font (14.0f),
        juce::Colour (0xff8b8b8b));
    place (g, image ("menuArrow"), layout::menuArrow);
    textButton (g, layout::loadButton, "Load", juce::Colour (0xff212121), juce::Colour (0xff8b8b8b));
    textButton (g, layout::saveButton, "Save", juce::Colour (0xff212121), juce::Colour (0xff8b8b8b));
    place (g, image ("abSwitchA"), layout::abSwitch);
    place (g, image ("abCopy"), layout::abCopy);
    place (g, image ("powerActive"), layout::power);
    place (g, image ("infoOn"), layout::info);
    place (g, image ("supportOff"), layout::support);

    for (const auto& box : { layout::inputValue, layout::outputValue })
        art::drawText (g, "0.0 dB", box, juce::Justification::centred, juce::Font (12.0f), juce::Colours::white);

    const auto meter = layout::meter;
    place (g, image ("balanceMeterBackground"), meter);
    g.setColour (juce::Colour (0xff7e7b81));

    // Tick lines at half, a quarter and three quarters of the meter's width, each snapped to a
    // whole pixel by the int cast.
    for (const auto x : { 0.5f, 0.25f, 0.75f })
        g.fillRect (meter.getX() + (float) (int) (meter.getWidth() * x), meter.getY(), 1.0f, meter.getHeight());

    // A sample balance indicator: a faint line and a bright rounded marker 262 pixels into the
    // meter.
    g.setColour (juce::Colour (0xcc5330ff));
    g.fillRect (meter.getX() + 262.0f, meter.getY(), 1.0f, meter.getHeight());
    g.setColour (juce::Colour (0xffe2ecfd));
    g.fillRoundedRectangle (meter.getX() + 261.0f, meter.getY() + 2.0f, 3.0f, meter.getHeight() - 2.0f, 3.0f);
    g.setColour (juce::Colours::black);
    // A 3-pixel black line along the meter's top edge, drawn last so it covers the top of the
    // marker.
    g.drawLine (meter.getX(), meter.getY(), meter.getRight(), meter.getY(), 3.0f);

    place (g, image ("knobMedium"), layout::freqKnob);
    pointer (g, layout::freqKnob, 0.447f);
    place (g, image ("knobBig"), layout::widthKnob);
    pointer (g, layout::widthKnob, 0.8f);
    place (g, image ("knobMedium"), layout::gainKnob);
    pointer (g, layout::gainKnob, 0.5f);

    juce::Path wedge;
    const auto ring = layout::harmonicsRing;
    // The wedge shows the harmonics ring at 70% of its sweep; it is drawn before the knob so the
    // knob image sits on top.
    wedge.addPieSegment (ring, layout::startAngle, layout::startAngle + (layout::endAngle - layout::startAngle) * 0.7f, 0.0f);
    g.setColour (art::colours::cyan);
    g.fillPath (wedge);
    place (g, image ("knobMedium"), layout::harmonicsKnob);
    pointer (g, layout::harmonicsKnob, 0.4f);

    // The switch images are two-frame strips: frame 0 of the mode switch and frame 1 of the slope
    // switch are shown.
    placeFrame (g, image ("switchMode"), 0, 2, layout::modeSwitch);
    placeFrame (g, image ("switchSlope"), 1, 2, layout::slopeSwitch);
    place (g, image ("monStereoOutOn"), layout::monStereoOut);
    place (g, image ("monPreOff"), layout::monPre);
    place (g, image ("monDeltaOff"), layout::monDelta);
    place (g, image ("monMidOn"), layout::monMid);
    place (g, image ("monSideOff"), layout::monSide);
    place (g, image ("monFocusOff"), layout::monFocus);
    place (g, image ("goProFullVersion"), layout::goPro);
}

// Draws the about box at its own 1085 by 668 size: background, version label, a sample update
// banner with its sparkle icon, then the buttons.
void aboutMockup (juce::Graphics& g, const Lookup& image)
{
    place (g, image ("aboutBackground"), { 0, 0, 1085, 668 });
    art::drawText (g, "V1.0.3", { 169, 37, 186, 16 }, juce::Justification::centred, juce::Font (14.0f), juce::Colours::white);

    const juce::Rectangle<float> update { 99, 57, 328, 38 };
    g.setColour (juce::Colour (0xffe95050));
    g.fillRoundedRectangle (update, 4.0f);
    // The sparkle is 26 pixels square, placed 11 in from the banner's left and 6 down.
    place (g, image ("updateSparkle"), update.withSize (26, 26).translated (11, 6));
    // fromUTF8 reads the escaped bytes as UTF-8; the text starts 46 pixels in, past the sparkle.
    art::drawText (g, juce::String::fromUTF8 ("Version 1.1.0 is available. Download update \xc2\xbb"), update.withTrimmedLeft (46).withTrimmedRight (6),
        juce::Justification::centredLeft, juce::Font (14.0f), juce::Colours::white);

    textButton (g, { 750, 421, 128, 36 }, "Learn More", juce::Colour (0xff54587a), juce::Colours::white);
    textButton (g, { 750, 467, 128, 36 }, "Close", juce::Colour (0xff54587a), juce::Colours::white);
    textButton (g, { 750, 614, 128, 28 }, "UI 100%", juce::Colours::white.withAlpha (0.13f), juce::Colours::white);
    place (g, image ("menuArrow"), { 860, 625, 8, 6 });
}

// Fills area with 10-pixel squares of two greys so transparent pixels show. Each row of squares is
// shifted 10 pixels from the one above, and squares at the right or bottom edge are clipped to
// area.
void checkerboard (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (juce::Colour (0xff4c4c52));
    g.fillRect (area);
    g.setColour (juce::Colour (0xff414146));

    for (int y = area.getY(); y < area.getBottom(); y += 10)
        for (int x = area.getX() + ((y - area.getY()) / 10 % 2) * 10; x < area.getRight(); x += 20)
            g.fillRect (juce::Rectangle<int> (x, y, 10, 10).getIntersection (area));
}

/** Where each entry goes: frames side by side, wrapped after a row of them. */
struct Cell
{
    // Points into the entries vector passed to makeContactSheet, so a cell is only valid while
    // that vector lives.
    const ContactSheetEntry* entry;
    // The cell's place and size on the sheet, as cellSize measured it.
    juce::Rectangle<int> area;
};

// Width is the larger of the label width plus 8 and the frames across times the frame width,
// adding 4 per frame when there are several. Height is one frame plus 4 per row, plus the label.
// E.g. 31 frames of 40 by 30 give 15 across and 3 rows: 660 wide and 3*34+16 = 118 high, unless
// the name is wider.
juce::Point<int> cellSize (const ContactSheetEntry& entry)
{
    const auto& item = *entry.item;
    const auto across = juce::jmin (item.frames, framesPerRow);
    const auto rows = (item.frames + framesPerRow - 1) / framesPerRow;
    const auto labelWidth = (int) art::font (11.0f).getStringWidthFloat (item.name) + 8;
    return { juce::jmax (labelWidth, across * (item.width + (item.frames > 1 ? 4 : 0))), rows * (item.getFrameHeight() + 4) + labelHeight };
}
} // namespace

juce::Image makeContactSheet (const std::vector<ContactSheetEntry>& entries)
{
    // Linear search of the entries by catalogue name; the first match wins.
    const Lookup lookup = [&] (const juce::String& name)
    {
        for (const auto& entry : entries)
            if (name == entry.item->name)
                return entry.image;

        return juce::Image();
    };

    // Flow the cells into rows.
    std::vector<Cell> cells;
    // Cells start below the mock-ups, whose tallest part is the 668-pixel about box.
    const auto top = margin + 668 + margin;
    juce::Point<int> cursor { margin, top };
    auto rowHeight = 0;

    for (const auto& entry : entries)
    {
        const auto size = cellSize (entry);

        // Wraps when the cell would cross the right margin, but never for a row's first cell. A
        // cell wider than the sheet is therefore still placed, rather than leaving an empty row
        // behind.
        if (cursor.x + size.x > sheetWidth - margin && cursor.x > margin)
        {
            cursor = { margin, cursor.y + rowHeight + margin };
            rowHeight = 0;
        }

        cells.push_back ({ &entry, { cursor.x, cursor.y, size.x, size.y } });
        cursor.x += size.x + margin;
        rowHeight = juce::jmax (rowHeight, size.y);
    }

    // The height comes from the last row's bottom; the width is fixed, so a cell wider than the
    // sheet is cut off at its edge.
    juce::Image sheet (juce::Image::RGB, sheetWidth, cursor.y + rowHeight + margin, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff3a3a3e));

    {
        juce::Graphics::ScopedSaveState state (g);
        // Each mock-up draws from its own origin; the saved state drops the translation again at
        // the end of the block.
        g.addTransform (juce::AffineTransform::translation ((float) margin, (float) margin));
        editorMockup (g, lookup);
    }

    {
        juce::Graphics::ScopedSaveState state (g);
        // The about box sits one margin to the right of the 863-pixel-wide editor.
        g.addTransform (juce::AffineTransform::translation ((float) (margin + 863 + margin), (float) margin));
        aboutMockup (g, lookup);
    }

    for (const auto& cell : cells)
    {
        const auto& item = *cell.entry->item;
        const auto frameHeight = item.getFrameHeight();
        // Uses the same step as cellSize, so the frames fill the measured cell exactly.
        const auto step = item.width + (item.frames > 1 ? 4 : 0);

        for (int frame = 0; frame < item.frames; ++frame)
        {
            // Frame f goes to column f % 15 and row f / 15 of its cell; e.g. frame 17 lands in
            // column 2, row 1.
            const juce::Rectangle<int> box { cell.area.getX() + (frame % framesPerRow) * step,
                cell.area.getY() + (frame / framesPerRow) * (frameHeight + 4), item.width, frameHeight };
            checkerboard (g, box);
            placeFrame (g, cell.entry->image, frame, item.frames, box.toFloat());
        }

        // The name fills the cell's bottom labelHeight pixels, aligned to the bottom left.
        art::drawText (g, item.name, cell.area.withTop (cell.area.getBottom() - labelHeight).toFloat(), juce::Justification::bottomLeft, art::font (11.0f),
            juce::Colours::white);
    }

    return sheet;
}
