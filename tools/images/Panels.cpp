/*
 * Paints the fixed background artwork for the editor window and the about window, all in
 * juce::Graphics calls. editorPanel draws the whole editor face in editor pixels (863 by 445) from
 * a PanelStyle: chassis and top bar, screen and meter recess, curved control panel, captions, knob
 * wells with scales and the bottom bar. editorBackground uses it with the free style.
 * proWindowPicture reuses it with the pro style, scaled into a rectangle, then adds knobs,
 * switches, monitor buttons and the meter on top. aboutBackground lays out the about page, with
 * credits and the logo on the left and the miniature with its invitation on the right.
 */
#include "Artwork.h"
#include "Painting.h"

namespace art
{
namespace
{
    // Layout in editor pixels. bottomBarTop is both the bottom of the curved panel and the line
    // that divides it from the bottom bar.
    constexpr float editorWidth = 863.0f;
    constexpr float editorHeight = 445.0f;
    constexpr float topBarHeight = 40.0f;
    constexpr float bottomBarTop = 402.0f;
    constexpr float panelEdgeY = 226.0f; // the panel's curved top edge at the window's sides ...
    constexpr float panelCrestY = 204.0f; // ... and in the middle
    // Well radii: the medium one serves the freq, gain and harmonics knobs, and the big one serves
    // the width knob.
    constexpr float mediumWell = 39.5f;
    constexpr float bigWell = 51.5f;
    constexpr float captionY = 372.0f;

    /** What differs between the free edition's panel and the picture of the paid one. */
    struct PanelStyle
    {
        juce::Colour panelTop, panelMiddle, panelBottom, edgeLight, inkColour, softInk;
        juce::String title, badge;
        juce::Colour badgeFill, badgeText;
    };

    // The free panel uses the shared cream palette with an ink badge. The pro picture uses its own
    // dark palette with a cyan badge.
    const PanelStyle freeStyle { colours::creamLight, colours::cream, colours::creamDark, juce::Colour (0xfffffcf3),
        colours::ink, colours::inkSoft, "CORVANTA", "FREE", colours::ink, colours::creamLight };

    const PanelStyle proStyle { juce::Colour (0xff4a4e57), juce::Colour (0xff3b3f47), juce::Colour (0xff30333a),
        juce::Colour (0xff6d727d), juce::Colour (0xffe9e0cb), juce::Colour (0xffa9a394), "CORVANTA", "PRO",
        colours::cyan, colours::litText };

    // Maps 10 Hz to 0 and 2500 Hz to 1. For example, 400 Hz gives (390 / 2490)^0.375, which is
    // about 0.50, so 400 sits near the top of the arc. Callers here pass only values from 10 to
    // 2500.
    float proportionOfFrequency (float hz)
    {
        // The frequency knob's skew: 10 Hz to 2.5 kHz with a skew factor of 0.375.
        return std::pow ((hz - 10.0f) / 2490.0f, 0.375f);
    }

    // Linear between the layout's start and end angles, so proportion 0.5 lands exactly halfway
    // round the knob's travel.
    float angleOf (float proportion)
    {
        return layout::startAngle + (layout::endAngle - layout::startAngle) * proportion;
    }

    struct ScaleLabel
    {
        // Must equal one of the tick proportions exactly for that tick to be drawn as major.
        float proportion;
        const char* text;
    };

    /** Tick marks around a knob well, with labels set just outside the ticks. */
    void knobScale (juce::Graphics& g, const PanelStyle& style, juce::Point<float> centre, float wellRadius,
        const std::vector<float>& ticks, const std::vector<ScaleLabel>& labels)
    {
        // Ticks start 3.5 px outside the well edge and end 7 px out. Major ticks reach 2 px
        // further and are drawn thicker.
        const auto inner = wellRadius + 3.5f;
        const auto outer = wellRadius + 7.0f;

        for (const auto proportion : ticks)
        {
            // Exact float comparison holds here because every label proportion comes from the same
            // values as the ticks. freqTicks entries are reused, and 0, 0.5 and 1 equal i / 10.0f
            // for i = 0, 5 and 10.
            const auto major = std::any_of (labels.begin(), labels.end(), [&] (const ScaleLabel& label)
                { return label.proportion == proportion; });
            const auto angle = angleOf (proportion);
            g.setColour (major ? style.inkColour : style.softInk);
            g.drawLine (juce::Line<float> (onArc (centre, inner, angle), onArc (centre, major ? outer + 2.0f : outer, angle)),
                major ? 1.4f : 1.0f);
        }

        const auto labelFont = font (10.0f);

        for (const auto& label : labels)
        {
            const auto angle = angleOf (label.proportion);
            const auto width = labelFont.getStringWidthFloat (label.text);
            constexpr float height = 11.0f;
            // Pushed out along the spoke by half its size, so labels of any width keep one baseline.
            const auto at = onArc (centre, outer + 4.0f, angle).translated (std::sin (angle) * width * 0.5f, -std::cos (angle) * height * 0.5f);
            // The box is 2 px wider than the measured text, so drawText never needs to squeeze a
            // label.
            drawText (g, label.text, juce::Rectangle<float> (width + 2.0f, height).withCentre (at), juce::Justification::centred, labelFont,
                style.softInk.darker (0.25f));
        }
    }

    /** The dark recess a knob sits in, with the knob's shadow. */
    void knobWell (juce::Graphics& g, juce::Point<float> centre, float radius, float discDiameter)
    {
        // A bevel: shaded above, catching the light below.
        juce::ColourGradient bevel (juce::Colours::black.withAlpha (0.35f), centre.translated (0.0f, -radius),
            juce::Colours::white.withAlpha (0.75f), centre.translated (0.0f, radius), false);
        // The bevel is filled 1.5 px larger than the recess drawn next, so only a thin ring of it
        // stays visible, dark at the top and light at the bottom.
        g.setGradientFill (bevel);
        fillCircle (g, centre, radius + 1.5f);

        // This radial gradient is centred half a radius below the well centre and reaches
        // colours::well at the top edge.
        juce::ColourGradient recess (juce::Colour (0xff2c2925), centre.translated (0.0f, radius * 0.5f),
            colours::well, centre.translated (0.0f, -radius), true);
        g.setGradientFill (recess);
        fillCircle (g, centre, radius);

        // The shadow is sized to the knob disc rather than the well and dropped 2.5 px, so it
        // falls beneath where the knob sits.
        roundShadow (g, centre.translated (0.0f, 2.5f), discDiameter * 0.5f, 5.0f, 0.6f);
    }

    void caption (juce::Graphics& g, const PanelStyle& style, const juce::String& text, float centreX, float y)
    {
        // The box is 120 wide and centred on centreX; longer captions are squeezed by drawText.
        drawText (g, text, { centreX - 60.0f, y, 120.0f, 12.0f }, juce::Justification::centred, font (10.5f, true, 0.12f), style.inkColour);
    }

    void chassis (juce::Graphics& g, juce::Rectangle<float> area)
    {
        g.setGradientFill (juce::ColourGradient::vertical (colours::chassisTop, area.getY(), colours::chassisBottom, area.getBottom()));
        g.fillRect (area);
    }

    const juce::String makerName { "VELKARO" };

    juce::Font logoFont (float scale)
    {
        return font (13.0f * scale, true, 0.22f);
    }

    float logoWidth (float scale)
    {
        // The mark's 22 px diameter plus the 7 px gap, both scaled, plus the width of the name.
        // aboutBackground uses this to centre the whole logo.
        return (22.0f + 7.0f) * scale + logoFont (scale).getStringWidthFloat (makerName);
    }

    /** The maker's mark, a V cut into a cream disc, and its name. */
    void logo (juce::Graphics& g, juce::Point<float> markCentre, float scale, juce::Colour wordColour)
    {
        const auto radius = 11.0f * scale;
        g.setColour (colours::creamLight);
        fillCircle (g, markCentre, radius);

        juce::Path v;
        v.startNewSubPath (markCentre.translated (-5.5f * scale, -5.0f * scale));
        v.lineTo (markCentre.translated (0.0f, 6.0f * scale));
        v.lineTo (markCentre.translated (5.5f * scale, -5.0f * scale));
        g.setColour (colours::ink);
        g.strokePath (v, juce::PathStrokeType (2.4f * scale, juce::PathStrokeType::mitered, juce::PathStrokeType::square));

        // The name starts 7 scaled pixels past the disc's edge, the same gap logoWidth counts.
        drawText (g, makerName, { markCentre.x + radius + 7.0f * scale, markCentre.y - 8.0f * scale, 120.0f * scale, 16.0f * scale },
            juce::Justification::centredLeft, logoFont (scale), wordColour);
    }

    juce::Path panelShape()
    {
        juce::Path shape;
        shape.startNewSubPath (0.0f, panelEdgeY);
        // A quadratic's midpoint lies at (P0 + 2C + P2) / 4, so a control y of 2 * crest - edge
        // puts the middle at the crest. Here 2 * 204 - 226 = 182 gives (226 + 364 + 226) / 4 =
        // 204.
        shape.quadraticTo (editorWidth * 0.5f, 2.0f * panelCrestY - panelEdgeY, editorWidth, panelEdgeY);
        shape.lineTo (editorWidth, bottomBarTop);
        shape.lineTo (0.0f, bottomBarTop);
        shape.closeSubPath();
        return shape;
    }

    /** The whole editor panel; the paid edition's picture draws it in its own colours. */
    void editorPanel (juce::Graphics& g, const PanelStyle& style)
    {
        // Top bar with the maker's logo.
        chassis (g, { 0.0f, 0.0f, editorWidth, editorHeight });
        g.setColour (colours::chassisEdge);
        // A dark divider under the top bar and a faint highlight along the window's top row.
        g.fillRect (0.0f, topBarHeight, editorWidth, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.06f));
        g.fillRect (0.0f, 0.0f, editorWidth, 1.0f);
        // The mark centre's y of 20 places the logo in the middle of the 40 px top bar.
        logo (g, { 30.0f, 20.0f }, 1.0f, juce::Colour (0xffe2dbcc));

        // The display: a black screen behind the meter, the promo and the monitor buttons.
        const juce::Rectangle<float> screen { 8.5f, 46.5f, editorWidth - 17.0f, 200.0f };
        g.setGradientFill (juce::ColourGradient::vertical (colours::screenTop, screen.getY(), colours::screenBottom, screen.getBottom()));
        g.fillRoundedRectangle (screen, 10.0f);
        g.setColour (colours::screenFrame);
        g.drawRoundedRectangle (screen, 10.0f, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        // A second dark line inset by 1 px, with the radius reduced by 1 to match, gives the
        // screen frame depth.
        g.drawRoundedRectangle (screen.reduced (1.0f), 9.0f, 1.0f);

        const auto meter = layout::meter;
        g.setColour (juce::Colours::black);
        // The black recess is 2.5 px larger than layout::meter on every side; its labels sit 6 px
        // below it.
        g.fillRoundedRectangle (meter.expanded (2.5f), 16.0f);
        g.setColour (juce::Colour (0xff2a2a30));
        g.drawRoundedRectangle (meter.expanded (2.5f), 16.0f, 1.0f);

        const auto labelFont = font (10.0f);
        const auto labelY = meter.getBottom() + 6.0f;
        // The "left" and "right" labels are centred a quarter of the meter's width in from each
        // end.
        const auto quarter = meter.getWidth() * 0.25f;
        drawText (g, "-1", { meter.getX() + 6.0f, labelY, 30.0f, 12.0f }, juce::Justification::centredLeft, labelFont, colours::screenText);
        drawText (g, "left", { meter.getX() + quarter - 30.0f, labelY, 60.0f, 12.0f }, juce::Justification::centred, labelFont, colours::screenText);
        drawText (g, "right", { meter.getRight() - quarter - 30.0f, labelY, 60.0f, 12.0f }, juce::Justification::centred, labelFont,
            colours::screenText);
        drawText (g, "-1", { meter.getRight() - 36.0f, labelY, 30.0f, 12.0f }, juce::Justification::centredRight, labelFont, colours::screenText);

        const juce::Rectangle<float> monitors { 752.5f, 56.5f, 91.0f, 140.0f };
        g.setColour (juce::Colour (0xff111114));
        g.fillRoundedRectangle (monitors, 8.0f);
        g.setColour (juce::Colour (0xff26262c));
        g.drawRoundedRectangle (monitors, 8.0f, 1.0f);

        // The control panel with its curved top edge.
        const auto shape = panelShape();
        {
            juce::Graphics::ScopedSaveState state (g);
            // The same shape, shifted up 2 px in half-black and drawn before the panel fill,
            // leaves only a dark band just above the curved edge.
            g.addTransform (juce::AffineTransform::translation (0.0f, -2.0f));
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            g.fillPath (shape);
        }

        // A vertical gradient from the crest down to the bottom bar, with the middle colour at
        // 45%.
        juce::ColourGradient panelFill (style.panelTop, 0.0f, panelCrestY, style.panelBottom, 0.0f, bottomBarTop, false);
        panelFill.addColour (0.45, style.panelMiddle);
        g.setGradientFill (panelFill);
        g.fillPath (shape);

        juce::Path edge;
        edge.startNewSubPath (0.0f, panelEdgeY + 0.5f);
        // The highlight follows the same curve 0.5 px lower, using the same control-point rule as
        // panelShape.
        edge.quadraticTo (editorWidth * 0.5f, 2.0f * panelCrestY - panelEdgeY + 0.5f, editorWidth, panelEdgeY + 0.5f);
        g.setColour (style.edgeLight);
        g.strokePath (edge, juce::PathStrokeType (1.2f));

        // Title and edition badge.
        drawText (g, style.title, { 28.0f, 229.0f, 200.0f, 30.0f }, juce::Justification::centredLeft, font (25.0f, true, 0.06f),
            style.inkColour);
        const auto badgeFont = font (9.5f, true, 0.15f);
        // The badge width follows the badge text plus 14 px of padding. A corner radius of 7.5,
        // half the 15 px height, gives round ends.
        const juce::Rectangle<float> badge { 30.0f, 262.0f, badgeFont.getStringWidthFloat (style.badge) + 14.0f, 15.0f };
        g.setColour (style.badgeFill);
        g.fillRoundedRectangle (badge, 7.5f);
        drawText (g, style.badge, badge.translated (0.6f, 0.0f), juce::Justification::centred, badgeFont, style.badgeText);

        // Switch captions.
        caption (g, style, "MODE", layout::modeSwitch.getCentreX(), layout::modeSwitch.getY() - 17.0f);
        caption (g, style, "SLOPE", layout::slopeSwitch.getCentreX(), layout::slopeSwitch.getY() - 17.0f);

        // The side-harmonics section.
        const auto harmonics = layout::harmonicsKnob.getCentre();
        // The section panel is 144 px wide and centred on the harmonics knob.
        const juce::Rectangle<float> section { harmonics.x - 72.0f, 232.5f, 144.0f, 161.0f };
        g.setColour (style.panelBottom.withAlpha (0.55f));
        g.fillRoundedRectangle (section, 10.0f);
        g.setColour (style.softInk.withAlpha (0.35f));
        g.drawRoundedRectangle (section, 10.0f, 1.0f);
        g.setColour (style.edgeLight.withAlpha (0.6f));
        // A second outline 1 px lower in the edge light gives the section a lifted lower rim.
        g.drawRoundedRectangle (section.translated (0.0f, 1.0f), 10.0f, 0.6f);
        caption (g, style, "SIDE HARMONICS", harmonics.x, section.getY() + 8.0f);

        // Knob wells with their scales.
        std::vector<float> linearTicks;

        // Eleven evenly spaced ticks: 0, 0.1, ... up to 1.
        for (int i = 0; i <= 10; ++i)
            linearTicks.push_back ((float) i / 10.0f);

        std::vector<float> freqTicks;

        // Thirteen frequencies; index 7 is 400 Hz, which is why freqTicks[7] carries the "400"
        // label.
        for (const auto hz : { 10.0f, 20.0f, 30.0f, 50.0f, 100.0f, 200.0f, 300.0f, 400.0f, 600.0f, 1000.0f, 1500.0f, 2000.0f, 2500.0f })
            freqTicks.push_back (proportionOfFrequency (hz));

        const auto freq = layout::freqKnob.getCentre();
        knobScale (g, style, freq, mediumWell, freqTicks, { { freqTicks.front(), "10" }, { freqTicks[7], "400" }, { freqTicks.back(), "2.5k" } });
        knobWell (g, freq, mediumWell, layout::mediumDisc);
        caption (g, style, "FREQ", freq.x, captionY);

        const auto width = layout::widthKnob.getCentre();
        knobScale (g, style, width, bigWell, linearTicks, { { 0.0f, "0%" }, { 0.5f, "50%" }, { 1.0f, "100%" } });
        knobWell (g, width, bigWell, layout::bigDisc);
        caption (g, style, "WIDTH", width.x, captionY);

        const auto gain = layout::gainKnob.getCentre();
        knobScale (g, style, gain, mediumWell, linearTicks, { { 0.0f, "-10" }, { 0.5f, "0" }, { 1.0f, "+10" } });
        knobWell (g, gain, mediumWell, layout::mediumDisc);
        caption (g, style, "GAIN", gain.x, captionY);

        knobScale (g, style, harmonics, mediumWell, linearTicks, { { 0.0f, "0" }, { 1.0f, "100%" } });
        knobWell (g, harmonics, mediumWell, layout::mediumDisc);
        g.setColour (juce::Colour (0xff35312c));
        // A ring just inside half the width of layout::harmonicsRing marks the harmonics knob.
        strokeCircle (g, harmonics, layout::harmonicsRing.getWidth() * 0.5f - 1.5f, 2.6f);
        caption (g, style, "AMOUNT", harmonics.x, captionY);

        // Bottom bar: the input and output values sit in recessed fields.
        g.setColour (colours::chassisEdge);
        g.fillRect (0.0f, bottomBarTop, editorWidth, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.05f));
        g.fillRect (0.0f, bottomBarTop + 1.0f, editorWidth, 1.0f);

        for (const auto& value : { layout::inputValue, layout::outputValue })
        {
            // Each field is a fixed 53 by 23 box centred on its value's rectangle.
            const auto field = juce::Rectangle<float> (53.0f, 23.0f).withCentre (value.getCentre());
            g.setColour (juce::Colour (0xff1b1b1e));
            g.fillRoundedRectangle (field, 6.0f);
            g.setColour (juce::Colour (0xff3e3e45));
            g.drawRoundedRectangle (field, 6.0f, 1.0f);
        }

        const auto barFont = font (10.0f, true, 0.12f);
        const auto barText = juce::Colour (0xffa39e93);
        // The labels are right-justified, so their ends stay at x 118 and 788 whatever the text
        // width.
        drawText (g, "INPUT", { 79.0f, layout::inputValue.getCentreY() - 6.0f, 39.0f, 12.0f }, juce::Justification::centredRight, barFont, barText);
        drawText (g, "OUTPUT", { 730.0f, layout::outputValue.getCentreY() - 6.0f, 58.0f, 12.0f }, juce::Justification::centredRight, barFont,
            barText);
    }

    /** A miniature of the paid edition's window with its knobs and buttons in place. */
    void proWindowPicture (juce::Graphics& g, juce::Rectangle<float> area)
    {
        // Editor pixels to picture pixels; for example, a 484 wide area gives 484 / 863, about
        // 0.561.
        const auto scale = area.getWidth() / editorWidth;

        g.setColour (juce::Colours::black.withAlpha (0.5f));
        // The drop shadow is drawn before the clip, 6 px lower and 4 px larger, so it can spill
        // outside the picture.
        g.fillRoundedRectangle (area.translated (0.0f, 6.0f).expanded (4.0f), 10.0f);

        juce::Graphics::ScopedSaveState state (g);
        // The clip is set before the transform, so it is taken in page coordinates and trims
        // everything drawn afterwards to the picture's area.
        g.reduceClipRegion (area.toNearestInt());
        // Scales first and then moves to the area's corner, so editor coordinates map straight
        // into the picture.
        g.addTransform (juce::AffineTransform::scale (scale).translated (area.getX(), area.getY()));
        editorPanel (g, proStyle);

        // The knob painter draws at its own origin, so each call gets a translated saved state.
        // The pointer line is drawn after that state ends, in editor coordinates, from 15% to 87%
        // of the reach along the knob's angle.
        const auto drawKnob = [&] (juce::Rectangle<float> box, float disc, float proportion)
        {
            {
                juce::Graphics::ScopedSaveState knobState (g);
                g.addTransform (juce::AffineTransform::translation (box.getX(), box.getY()));
                knob (g, box.getWidth(), disc);
            }

            const auto angle = angleOf (proportion);
            const auto centre = box.getCentre();
            const auto reach = box.getWidth() * 0.5f - 4.0f;
            g.setColour (juce::Colours::black);
            g.drawLine (juce::Line<float> (onArc (centre, reach * 0.15f, angle), onArc (centre, reach * 0.87f, angle)), 4.0f);
        };

        drawKnob (layout::freqKnob, layout::mediumDisc, 0.45f);
        drawKnob (layout::widthKnob, layout::bigDisc, 0.62f);
        drawKnob (layout::gainKnob, layout::mediumDisc, 0.55f);
        drawKnob (layout::harmonicsKnob, layout::mediumDisc, 0.35f);

        for (const auto& box : { layout::modeSwitch, layout::slopeSwitch })
        {
            // The switch painter draws at the origin; each saved state restores the transform
            // before the next switch.
            juce::Graphics::ScopedSaveState switchState (g);
            g.addTransform (juce::AffineTransform::translation (box.getX(), box.getY()));
            leverSwitch (g, { box.getWidth(), box.getHeight() }, { "", "" }, 1, true);
        }

        const auto monitors = std::initializer_list<juce::Rectangle<float>> { layout::monStereoOut, layout::monPre, layout::monDelta,
            layout::monMid, layout::monSide, layout::monFocus };
        // Names pair with the monitors list by index; only the first button gets the pale cyan
        // colour, and the rest get transparent black.
        const char* names[] = { "Stereo Out", "Pre", "Delta", "M", "S", "Solo" };
        int index = 0;

        for (const auto& box : monitors)
        {
            juce::Graphics::ScopedSaveState buttonState (g);
            g.addTransform (juce::AffineTransform::translation (box.getX(), box.getY()));
            monitorButton (g, { box.getWidth(), box.getHeight() }, names[index], index == 0 ? colours::paleCyan : juce::Colours::transparentBlack);
            ++index;
        }

        {
            juce::Graphics::ScopedSaveState meterState (g);
            g.addTransform (juce::AffineTransform::translation (layout::meter.getX(), layout::meter.getY()));
            // balanceMeterPanel draws a fixed 582 by 80 area at the origin, so it is moved to the
            // meter's corner.
            balanceMeterPanel (g);
        }

        g.setColour (juce::Colour (0xffe2ecfd));
        // A 3 px bar 12 px left of the meter centre, running from 2 px below its top.
        g.fillRoundedRectangle (layout::meter.getCentreX() - 12.0f, layout::meter.getY() + 2.0f, 3.0f, layout::meter.getHeight() - 2.0f, 1.5f);
    }
} // namespace

//==============================================================================
void balanceMeterPanel (juce::Graphics& g)
{
    const juce::Rectangle<float> area { 0.0f, 0.0f, 582.0f, 80.0f };
    // Red at both ends, fading through a dark tone at 20% and 80% to black in the middle.
    juce::ColourGradient across (colours::meterRed, area.getX(), 0.0f, colours::meterRed, area.getRight(), 0.0f, false);
    across.addColour (0.2, juce::Colour (0xff1d0406));
    across.addColour (0.5, juce::Colours::black);
    across.addColour (0.8, juce::Colour (0xff1d0406));
    g.setGradientFill (across);
    g.fillRoundedRectangle (area, 14.0f);

    // A second pass darkens the top and bottom edges and leaves the band from 35% to 75% clear.
    juce::ColourGradient depth (juce::Colours::black.withAlpha (0.45f), 0.0f, area.getY(), juce::Colours::black.withAlpha (0.3f), 0.0f,
        area.getBottom(), false);
    depth.addColour (0.35, juce::Colours::transparentBlack);
    depth.addColour (0.75, juce::Colours::transparentBlack);
    g.setGradientFill (depth);
    g.fillRoundedRectangle (area, 14.0f);

    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.drawRoundedRectangle (area.reduced (0.5f), 13.5f, 1.0f);
}

void editorBackground (juce::Graphics& g)
{
    editorPanel (g, freeStyle);
}

void aboutBackground (juce::Graphics& g)
{
    // A 1085 by 668 page with two columns centred at x 262 and 814, split by a faint line at x
    // 530.
    constexpr float width = 1085.0f;
    constexpr float height = 668.0f;
    constexpr float leftCentre = 262.0f;
    constexpr float rightCentre = 814.0f;

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff222227), 0.0f, juce::Colour (0xff121215), height));
    g.fillRect (0.0f, 0.0f, width, height);
    g.setColour (juce::Colours::white.withAlpha (0.05f));
    // The divider is 1 px wide and stops 40 px short of the top and the bottom.
    g.fillRect (530.0f, 40.0f, 1.0f, height - 80.0f);

    // Left: title, edition badge, credits and the maker's logo.
    drawText (g, "CORVANTA", { leftCentre - 220.0f, 118.0f, 440.0f, 56.0f }, juce::Justification::centred, font (46.0f, true, 0.08f),
        colours::creamLight);
    drawText (g, "low-end stereo width", { leftCentre - 220.0f, 172.0f, 440.0f, 20.0f }, juce::Justification::centred, font (14.0f, false, 0.1f),
        colours::screenText);

    const auto badgeFont = font (12.0f, true, 0.15f);
    // The badge is 64 by 22 and centred in the left column; a radius of 11, half its height, makes
    // round ends.
    const auto badge = juce::Rectangle<float> (64.0f, 22.0f).withCentre ({ leftCentre, 214.0f });
    g.setColour (colours::paleYellow);
    g.fillRoundedRectangle (badge, 11.0f);
    drawText (g, "FREE", badge.translated (0.8f, 0.0f), juce::Justification::centred, badgeFont, colours::litText);

    const char* credits[] = { "Designed and developed by Velkaro", "Signal processing: Velkaro Audio Lab", "Interface: Velkaro Design",
        "Built with the JUCE framework", "VST is a trademark of Steinberg Media Technologies GmbH" };
    // Credit lines start at y 286 and are spaced 24 px apart.
    auto y = 286.0f;

    for (const auto* line : credits)
    {
        drawText (g, line, { leftCentre - 230.0f, y, 460.0f, 18.0f }, juce::Justification::centred, font (13.0f), juce::Colour (0xffa4a4ac));
        y += 24.0f;
    }

    constexpr float logoScale = 1.6f;
    // The left edge of the whole logo is leftCentre minus half of logoWidth; adding the scaled
    // mark radius gives the mark centre, so the mark and the name together sit centred on
    // leftCentre.
    logo (g, { leftCentre - logoWidth (logoScale) * 0.5f + 11.0f * logoScale, 560.0f }, logoScale, juce::Colour (0xffe2dbcc));

    // Right: the paid edition and the invitation to it.
    proWindowPicture (g, juce::Rectangle<float> (484.0f, 484.0f * editorHeight / editorWidth).withCentre ({ rightCentre, 196.0f }));

    drawText (g, "Linear phase width, harmonics shaping and more:", { rightCentre - 250.0f, 342.0f, 500.0f, 20.0f }, juce::Justification::centred,
        font (15.0f), juce::Colour (0xffd6d6dc));
    drawText (g, "take the next step with CORVANTA PRO", { rightCentre - 250.0f, 366.0f, 500.0f, 22.0f }, juce::Justification::centred,
        font (16.0f, true, 0.02f), colours::paleYellow);
}
} // namespace art
