/*
 * Builds one PNG sheet of the plugin's controls for a person to inspect. Each add function creates
 * controls with their look-and-feels, sets them to a few values or states, and passes each one to
 * Gallery::add. Gallery::add snapshots the control at densities 1 and 2 straight away, so one
 * component can be changed and added again. Gallery keeps rows of captioned cells, and write runs
 * layout twice: once to measure the sheet's height, then to paint onto an image of exactly that
 * height. The test runs the add functions in order and writes the sheet to galleryFile. It checks
 * only that the file was written and that some picture was taken.
 */
#include <gtest/gtest.h>

#include "ControlTestHelpers.h"
#include "controls/ABcopyButton.h"
#include "controls/ABswitch.h"
#include "controls/ChoiceSwitch.h"
#include "controls/Dropdown.h"
#include "controls/InfoToggle.h"
#include "controls/LookAndFeelChoiceSwitchBandSlope.h"
#include "controls/LookAndFeelChoiceSwitchDynamicsMode.h"
#include "controls/LookAndFeelChoiceSwitchHarm.h"
#include "controls/LookAndFeelChoiceSwitchHarmType.h"
#include "controls/LookAndFeelChoiceSwitchMode.h"
#include "controls/LookAndFeelChoiceSwitchNull.h"
#include "controls/LookAndFeelChoiceSwitchSlope.h"
#include "controls/LookAndFeelChoiceSwitchSubCleanup.h"
#include "controls/LookAndFeelCorvantaBigKnob.h"
#include "controls/LookAndFeelCorvantaBigMed.h"
#include "controls/LookAndFeelCorvantaBigSm.h"
#include "controls/LookAndFeelCorvantaSmallRingMeter.h"
#include "controls/LookAndFeelDropdown.h"
#include "controls/LookAndFeelDropdownAllCaps.h"
#include "controls/LookAndFeelFilterTypeDisplay.h"
#include "controls/LookAndFeelGoPro.h"
#include "controls/LookAndFeelModRingHuge.h"
#include "controls/LookAndFeelMonDelta.h"
#include "controls/LookAndFeelMonFocus.h"
#include "controls/LookAndFeelMonMid.h"
#include "controls/LookAndFeelMonPre.h"
#include "controls/LookAndFeelMonSide.h"
#include "controls/LookAndFeelMonStereoOut.h"
#include "controls/LookAndFeelNumberSlider.h"
#include "controls/LookAndFeelNumberSliderGreyLeft.h"
#include "controls/LookAndFeelPopupMenu.h"
#include "controls/LookAndFeelPopupMenuPresets.h"
#include "controls/LookAndFeelPopupSliderLabelBig.h"
#include "controls/LookAndFeelPurpleTextButton.h"
#include "controls/LookAndFeelRoundedTextButton.h"
#include "controls/LookAndFeelTinyTurButton.h"
#include "controls/LookAndFeelVectorKnob.h"
#include "controls/LookAndFeelVectorToggleButton.h"
#include "controls/MultiCorrelationBalanceMeter.h"
#include "controls/PowerToggle.h"
#include "controls/SupportToggle.h"
#include "controls/TextEntrySlider.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace
{
/** The editor's rotary angles, turned by a full circle because JUCE's slider wants them from 0 on. */
constexpr float rotaryStart = -2.3562f + juce::MathConstants<float>::twoPi;
// Both ends get the same full circle added, so the sweep from rotaryStart to rotaryEnd is as wide
// as it was before the turn.
constexpr float rotaryEnd = 2.3562f + juce::MathConstants<float>::twoPi;

/** A sheet of every control in its main states, each painted at densities 1 and 2 side by side,
    grouped in captioned rows, for a person to look over. */
class Gallery
{
public:
    /** Starts a new row of related pictures. */
    void row (const juce::String& title)
    {
        // The new row starts empty, and every add goes into it until row is called again.
        rows.push_back ({ title, {} });
    }

    /** Adds a component as it paints now; it may be changed and added again. */
    void add (const juce::String& caption, juce::Component& component)
    {
        // Both pictures are taken now rather than at write time, which is why callers may reuse
        // one component for several states. rows.back() needs a prior call to row; without one it
        // is undefined behaviour.
        rows.back().cells.push_back ({ caption, ControlTest::render (component, 1.0f), ControlTest::render (component, 2.0f) });
    }

    /** Writes the sheet as a PNG; false when the file cannot be written. */
    bool write (const juce::File& file) const
    {
        // The whole sheet is painted before the file is touched.
        const auto sheet = paintSheet();
        // JUCE's FileOutputStream writes after any existing content. Removing the old file first
        // keeps a rerun from appending a second PNG to the first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        // openedOk is tested first, so the encoder never writes to a stream that failed to open.
        // The result is false if either step fails.
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (sheet, out);
    }

    // Counts cells across all rows. Each cell holds two pictures of one state but counts once.
    int countPictures() const
    {
        int count = 0;

        for (const auto& r : rows)
            count += (int) r.cells.size();

        return count;
    }

private:
    // One captioned state: normal is the snapshot at density 1 and doubled the one at density 2,
    // drawn side by side.
    struct Cell
    {
        juce::String caption;
        juce::Image normal, doubled;
    };

    struct Row
    {
        juce::String title;
        std::vector<Cell> cells;
    };

    // Sheet geometry in pixels. The width is fixed and the height comes from layout.
    static constexpr int sheetWidth = 1800, margin = 12, captionHeight = 16, titleHeight = 22, gap = 6;

    // A cell is as wide as its two pictures plus the gap, or as its 12-point caption plus a margin
    // if that is wider. Example: pictures 83 and 166 wide give 83 + 6 + 166 = 255.
    static int cellWidth (const Cell& c)
    {
        const auto pictures = c.normal.getWidth() + gap + c.doubled.getWidth();
        return juce::jmax (pictures, juce::Font (12.0f).getStringWidth (c.caption) + margin);
    }

    // The caption strip plus the doubled picture's height; the normal picture's height is not
    // consulted.
    static int cellHeight (const Cell& c) { return captionHeight + c.doubled.getHeight(); }

    /** Lays out every cell, calling `place` with each cell and its top-left; returns the height used. */
    int layout (const std::function<void (const Row*, const Cell*, juce::Point<int>)>& place) const
    {
        auto y = margin;

        for (const auto& r : rows)
        {
            // The title call comes first in each row, at the left margin.
            place (&r, nullptr, { margin, y });
            y += titleHeight;
            auto x = margin;
            auto lineHeight = 0;

            for (const auto& c : r.cells)
            {
                // Wraps when the cell would cross the right margin, but never before the first
                // cell of a line, so a cell wider than the sheet still gets a line of its own.
                // Example: at x = 1500, a 300-wide cell would end at 1800, past 1788, so it moves
                // down.
                if (x > margin && x + cellWidth (c) > sheetWidth - margin)
                {
                    x = margin;
                    // The next line starts below the tallest cell of the current line plus one
                    // margin.
                    y += lineHeight + margin;
                    lineHeight = 0;
                }

                place (&r, &c, { x, y });
                // Neighbouring cells are two margins apart.
                x += cellWidth (c) + 2 * margin;
                lineHeight = juce::jmax (lineHeight, cellHeight (c));
            }

            // A double margin separates the last line from the next title. An empty row still
            // takes titleHeight plus 2 * margin.
            y += lineHeight + 2 * margin;
        }

        // The final y includes the bottom margin and is the sheet's height.
        return y;
    }

    juce::Image paintSheet() const
    {
        // The first pass only measures: the empty place draws nothing, and the returned height
        // sizes the image.
        const auto height = layout ([] (const Row*, const Cell*, juce::Point<int>) {});
        // RGB has no alpha, so transparency in the controls shows only through the checkerboard
        // drawn under each picture.
        juce::Image sheet (juce::Image::RGB, sheetWidth, height, true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff3a3a3e));

        // The second pass paints at exactly the positions the first pass measured.
        layout ([&g] (const Row* r, const Cell* c, juce::Point<int> at)
            {
                // A null cell marks the row's title.
                if (c == nullptr)
                {
                    g.setColour (juce::Colours::white);
                    g.setFont (juce::Font (15.0f, juce::Font::bold));
                    // The title spans the sheet inside the margins and is 4 pixels shorter than
                    // titleHeight, which leaves a gap above the captions.
                    g.drawText (r->title, at.x, at.y, sheetWidth - 2 * margin, titleHeight - 4, juce::Justification::left);
                    return;
                }

                g.setColour (juce::Colour (0xffc8c8c8));
                g.setFont (12.0f);
                g.drawText (c->caption, at.x, at.y, cellWidth (*c), captionHeight - 2, juce::Justification::left);

                // A checkerboard under each picture shows what is transparent.
                const auto top = at.y + captionHeight;
                const juce::Rectangle<int> normalArea (at.x, top, c->normal.getWidth(), c->normal.getHeight());
                // The doubled picture sits gap pixels right of the normal one, both top-aligned
                // under the caption, which is the width cellWidth accounts for.
                const juce::Rectangle<int> doubledArea (normalArea.getRight() + gap, top, c->doubled.getWidth(), c->doubled.getHeight());

                for (const auto& area : { normalArea, doubledArea })
                    g.fillCheckerBoard (area.toFloat(), 8.0f, 8.0f, juce::Colour (0xff707070), juce::Colour (0xff606060));

                // The pictures go over the checkerboard, so their alpha blends onto it.
                g.drawImageAt (c->normal, normalArea.getX(), normalArea.getY());
                g.drawImageAt (c->doubled, doubledArea.getX(), doubledArea.getY()); });

        return sheet;
    }

    std::vector<Row> rows;
};

/** Where the sheet goes: the folder named by CORVANTA_GALLERY_DIR, else the test program's own
    build folder (never the source tree). */
juce::File galleryFile()
{
    // The environment variable takes precedence whenever it is set.
    if (const auto* folder = std::getenv ("CORVANTA_GALLERY_DIR"))
        return juce::File (folder).getChildFile ("controls-gallery.png");

    // Next to the test executable, so each build folder keeps its own sheet.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("controls-gallery.png");
}

/** A rotary slider as the editor sets one up, drawn by `lookAndFeel`. */
struct GallerySlider
{
    // Sets the sweep, range and look-and-feel as the editor does. An interval of 0 leaves the
    // value continuous, while 1 snaps to whole steps as the filmstrips need.
    GallerySlider (juce::LookAndFeel& lookAndFeel, double minimum, double maximum, double interval, int width, int height)
    {
        slider.setRotaryParameters (rotaryStart, rotaryEnd, true);
        slider.setRange (minimum, maximum, interval);
        slider.setLookAndFeel (&lookAndFeel);
        slider.setSize (width, height);
    }

    // JUCE asserts when a LookAndFeel is destroyed while a component still refers to it, so the
    // slider lets go of it first.
    ~GallerySlider() { slider.setLookAndFeel (nullptr); }

    // Sets the value without notifying listeners and returns the slider, so a state can be added
    // in one expression.
    juce::Slider& at (double value)
    {
        slider.setValue (value, juce::dontSendNotification);
        return slider;
    }

    // With no text box, only the look-and-feel's rotary drawing appears in the picture.
    juce::Slider slider { juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox };
};

// Three knob sizes at three values each, then the level ring alone, then the ring stacked under
// the medium knob.
void addImageKnobs (Gallery& gallery)
{
    LookAndFeelCorvantaBigMed medium;
    LookAndFeelCorvantaBigKnob big;
    LookAndFeelCorvantaBigSm small;
    LookAndFeelCorvantaSmallRingMeter ring;

    gallery.row ("Image knobs: minimum, middle, maximum");

    // Each look-and-feel is paired with the square size in pixels it is drawn at.
    for (const auto& knob : std::initializer_list<std::pair<juce::LookAndFeel*, int>> { { &big, 109 }, { &medium, 83 }, { &small, 55 } })
    {
        // One slider per size serves all three values, because add snapshots immediately.
        GallerySlider slider (*knob.first, 0.0, 1.0, 0.0, knob.second, knob.second);

        for (const auto value : { 0.0, 0.5, 1.0 })
            gallery.add (juce::String (knob.second) + " px, " + juce::String (value), slider.at (value));
    }

    gallery.row ("Harmonics level ring (-70, -35, 0 dB) and the harmonics knob over it at -20 dB");
    GallerySlider level (ring, -70.0, 0.0, 0.0, 73, 73);

    for (const auto value : { -70.0, -35.0, 0.0 })
        gallery.add (juce::String (value) + " dB", level.at (value));

    // The editor's layout: the 73-pixel ring under the 83-pixel knob, sharing its centre.
    juce::Component stack;
    stack.setSize (83, 83);
    GallerySlider under (ring, -70.0, 0.0, 0.0, 73, 73);
    GallerySlider over (medium, 0.0, 1.0, 0.0, 83, 83);
    // (83 - 73) / 2 = 5 pixels on each side centres the ring under the knob.
    under.slider.setTopLeftPosition (5, 5);
    // The ring is added first, so the knob added after it paints on top.
    stack.addAndMakeVisible (under.at (-20.0));
    stack.addAndMakeVisible (over.at (0.7));
    gallery.add ("ring -20 dB, knob 0.7", stack);
}

void addFilmstrips (Gallery& gallery)
{
    struct Strip
    {
        const char* name;
        std::unique_ptr<juce::LookAndFeel> lookAndFeel;
        int positions, width, height;
    };

    // Each entry holds the caption, the look-and-feel, the number of positions and the control
    // size. The array outlives every slider made from it in the loop.
    Strip strips[] { { "mode", std::make_unique<LookAndFeelChoiceSwitchMode>(), 2, 63, 43 },
        { "slope", std::make_unique<LookAndFeelChoiceSwitchSlope>(), 2, 40, 43 },
        { "null", std::make_unique<LookAndFeelChoiceSwitchNull>(), 4, 50, 75 },
        { "sub cleanup", std::make_unique<LookAndFeelChoiceSwitchSubCleanup>(), 4, 59, 75 },
        { "harmonics", std::make_unique<LookAndFeelChoiceSwitchHarm>(), 4, 59, 75 },
        { "dynamics mode", std::make_unique<LookAndFeelChoiceSwitchDynamicsMode>(), 3, 59, 58 },
        { "harmonics type", std::make_unique<LookAndFeelChoiceSwitchHarmType>(), 3, 81, 52 },
        { "band slope", std::make_unique<LookAndFeelChoiceSwitchBandSlope>(), 3, 56, 58 },
        { "filter type", std::make_unique<LookAndFeelFilterTypeDisplay>(), 2, 40, 15 } };

    gallery.row ("Filmstrip switches: every value from 0");

    for (auto& strip : strips)
    {
        // A range of 0 to positions - 1 in whole steps gives one value per frame; for example, 4
        // positions give values 0 to 3.
        GallerySlider slider (*strip.lookAndFeel, 0.0, strip.positions - 1, 1.0, strip.width, strip.height);

        for (int value = 0; value < strip.positions; ++value)
            gallery.add (juce::String (strip.name) + " " + juce::String (value), slider.at (value));
    }

    gallery.row ("Upgrade prompt (values 0, 1, 2, 3) and the large level ring (-70, -35, 0)");
    LookAndFeelGoPro prompt;
    // Four whole values from 0 to 3, one picture each.
    GallerySlider promo (prompt, 0.0, 3.0, 1.0, 100, 58);

    for (int value = 0; value <= 3; ++value)
        gallery.add ("prompt " + juce::String (value), promo.at (value));

    LookAndFeelModRingHuge ringLookAndFeel;
    GallerySlider ring (ringLookAndFeel, -70.0, 0.0, 0.0, 110, 110);

    for (const auto value : { -70.0, -35.0, 0.0 })
        gallery.add ("ring " + juce::String (value), ring.at (value));
}

void addToggles (Gallery& gallery)
{
    struct Toggle
    {
        const char* name;
        std::unique_ptr<juce::LookAndFeel> lookAndFeel;
        int width, height;
    };

    Toggle toggles[] { { "Stereo Out", std::make_unique<LookAndFeelMonStereoOut>(), 75, 24 },
        { "Pre", std::make_unique<LookAndFeelMonPre>(), 38, 24 },
        { "Delta", std::make_unique<LookAndFeelMonDelta>(), 38, 24 },
        { "Mid", std::make_unique<LookAndFeelMonMid>(), 38, 24 },
        { "Side", std::make_unique<LookAndFeelMonSide>(), 38, 24 },
        { "Solo", std::make_unique<LookAndFeelMonFocus>(), 75, 24 },
        { "tiny lamp", std::make_unique<LookAndFeelTinyTurButton>(), 22, 23 } };

    gallery.row ("Monitor buttons and the tiny lamp: off, on");

    for (auto& toggle : toggles)
    {
        // A plain ToggleButton, so only the look-and-feel decides how it looks.
        juce::ToggleButton button;
        button.setLookAndFeel (toggle.lookAndFeel.get());
        button.setSize (toggle.width, toggle.height);

        for (const auto on : { false, true })
        {
            button.setToggleState (on, juce::dontSendNotification);
            gallery.add (juce::String (toggle.name) + (on ? " on" : " off"), button);
        }

        // Cleared before the button leaves scope each time round the loop.
        button.setLookAndFeel (nullptr);
    }

    gallery.row ("Toolbar buttons: off or up, on or down (power on = bypassed); the A/B pill as the editor places it");
    ABswitch abSwitch;
    ABcopyButton abCopy;
    InfoToggle info;
    SupportToggle support;
    PowerToggle power;
    // Only the A/B switch and the copy button get their pill sizes here; the loop below makes the
    // other toggles 36 x 36.
    abSwitch.setSize (74, 28);
    abCopy.setSize (39, 28);

    for (const auto& toggle : std::initializer_list<std::pair<juce::Button*, const char*>> { { &abSwitch, "A/B" }, { &info, "info" }, { &support, "tooltips" }, { &power, "power" } })
    {
        // Every toggle except the A/B switch is sized square.
        if (toggle.first != &abSwitch)
            toggle.first->setSize (36, 36);

        for (const auto on : { false, true })
        {
            toggle.first->setToggleState (on, juce::dontSendNotification);
            gallery.add (juce::String (toggle.second) + (on ? " on" : " off"), *toggle.first);
        }
    }

    for (const auto down : { false, true })
    {
        // The copy button's two looks are set through its button state rather than a toggle state.
        abCopy.setState (down ? juce::Button::buttonDown : juce::Button::buttonNormal);
        gallery.add (down ? "copy down" : "copy", abCopy);
    }

    juce::Component pill;
    pill.setSize (113, 28);
    // The loops above left A/B on and copy down, so both are reset to their resting looks for the
    // pill.
    abSwitch.setToggleState (false, juce::dontSendNotification);
    abCopy.setState (juce::Button::buttonNormal);
    // The copy button starts where the 74-wide switch ends: 74 + 39 = 113, the pill's width.
    abCopy.setTopLeftPosition (74, 0);
    pill.addAndMakeVisible (abSwitch);
    pill.addAndMakeVisible (abCopy);
    gallery.add ("A/B switch + copy", pill);
}
// Text-entry sliders in three looks, the vector knob, the freq knob before and after its text box
// opens, then the choice switches and dropdowns.
void addSlidersAndSwitches (Gallery& gallery)
{
    gallery.row ("Typed-value sliders: number, grey left, big label, vector knob; the freq knob with its typed-value box open");
    LookAndFeelNumberSlider number;
    LookAndFeelNumberSliderGreyLeft greyLeft;
    LookAndFeelPopupSliderLabelBig bigLabel;
    LookAndFeelVectorKnob vectorKnob;

    for (const auto& style : std::initializer_list<std::pair<juce::LookAndFeel*, const char*>> { { &number, "number" }, { &greyLeft, "grey left" }, { &bigLabel, "big label" } })
    {
        TextEntrySlider slider;
        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // -60 to 12 dB in 0.1 steps; the pictures show -4.5 and the top of the range.
        slider.setRange (-60.0, 12.0, 0.1);
        slider.setTextValueSuffix (" dB");
        slider.setLookAndFeel (style.first);
        slider.setSize (70, 30);

        for (const auto value : { -4.5, 12.0 })
        {
            slider.setValue (value, juce::dontSendNotification);
            gallery.add (juce::String (style.second) + " " + juce::String (value), slider);
        }

        slider.setLookAndFeel (nullptr);
    }

    GallerySlider knob (vectorKnob, 0.0, 1.0, 0.0, 60, 60);

    for (const auto value : { 0.0, 0.5, 1.0 })
        gallery.add ("vector knob " + juce::String (value), knob.at (value));

    // The freq knob where the editor puts it, double-clicked: it grows around a text box below.
    LookAndFeelCorvantaBigMed medium;
    // A parent the editor's size, so the freq knob sits at its editor bounds when the box opens
    // around it.
    juce::Component editorArea;
    editorArea.setSize (863, 445);
    TextEntrySlider freq;
    freq.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    freq.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    freq.setRotaryParameters (rotaryStart, rotaryEnd, true);
    freq.setRange (10.0, 2500.0, 1.0);
    // The skew puts 400 Hz at the middle of the sweep, and the value set next is that midpoint.
    freq.setSkewFactorFromMidPoint (400.0);
    freq.setTextValueSuffix (" Hz");
    freq.setValue (400.0, juce::dontSendNotification);
    freq.setLookAndFeel (&medium);
    freq.setBounds (236, 281, 83, 83);
    editorArea.addAndMakeVisible (freq);
    gallery.add ("freq 400 Hz", freq);
    // Delivers a mouse-up with a click count of 2 at the knob's centre. The next picture records
    // this as typed entry open.
    freq.mouseUp (ControlTest::mouseEvent (freq, freq.getLocalBounds().getCentre().toFloat(), ControlTest::Mods::left, 2));
    gallery.add ("freq, typed entry open", freq);
    // Passing true discards whatever the box holds. Pending messages then run while medium still
    // exists, before the look-and-feel is cleared.
    freq.hideTextBox (true);
    ControlTest::pumpMessages();
    freq.setLookAndFeel (nullptr);

    gallery.row ("The editor's choice switches (mode, slope) at each value, and the dropdowns");
    LookAndFeelChoiceSwitchMode mode;
    LookAndFeelChoiceSwitchSlope slope;

    // Each tuple holds the look-and-feel, the caption and the width; both switches are 43 high.
    for (const auto& choice : std::initializer_list<std::tuple<juce::LookAndFeel*, const char*, int>> { { &mode, "mode", 63 }, { &slope, "slope", 40 } })
    {
        ChoiceSwitch sw;
        sw.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        sw.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // Two whole positions, 0 and 1.
        sw.setRange (0.0, 1.0, 1.0);
        sw.setLookAndFeel (std::get<0> (choice));
        sw.setSize (std::get<2> (choice), 43);

        for (const auto value : { 0.0, 1.0 })
        {
            sw.setValue (value, juce::dontSendNotification);
            gallery.add (juce::String (std::get<1> (choice)) + " " + juce::String (value), sw);
        }

        sw.setLookAndFeel (nullptr);
    }

    LookAndFeelDropdown dropdownStyle;
    LookAndFeelDropdownAllCaps allCapsStyle;

    for (const auto& style : std::initializer_list<std::pair<juce::LookAndFeel*, const char*>> { { &dropdownStyle, "dropdown" }, { &allCapsStyle, "all caps" } })
    {
        Dropdown dropdown;
        // One choice per value of the 0 to 1 range.
        dropdown.choices = { "Classic", "Flat" };
        dropdown.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        dropdown.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        dropdown.setRange (0.0, 1.0, 1.0);
        dropdown.setLookAndFeel (style.first);
        dropdown.setSize (110, 28);

        for (const auto value : { 0.0, 1.0 })
        {
            dropdown.setValue (value, juce::dontSendNotification);
            gallery.add (juce::String (style.second) + " " + juce::String (value), dropdown);
        }

        dropdown.setLookAndFeel (nullptr);
    }
}

void addButtonsMenusAndTips (Gallery& gallery)
{
    gallery.row ("Text buttons (normal, down; connected on both sides), the vector toggle (off, on)");
    LookAndFeelRoundedTextButton rounded;
    LookAndFeelPurpleTextButton purple;
    LookAndFeelVectorToggleButton vectorToggle;

    for (const auto& style : std::initializer_list<std::pair<juce::LookAndFeel*, const char*>> { { &rounded, "Load" }, { &purple, "Manual" } })
    {
        // The button's text is also its caption in the gallery.
        juce::TextButton button (style.second);
        button.setLookAndFeel (style.first);
        // The same fixed fill for both looks, so only the look-and-feel differs between them.
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff212121));
        button.setSize (70, 28);

        for (const auto down : { false, true })
        {
            button.setState (down ? juce::Button::buttonDown : juce::Button::buttonNormal);
            gallery.add (juce::String (style.second) + (down ? " down" : ""), button);
        }

        // Back to normal, so the connected picture differs from the first only in its edges.
        button.setState (juce::Button::buttonNormal);
        button.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        gallery.add (juce::String (style.second) + " connected", button);
        button.setLookAndFeel (nullptr);
    }

    juce::ToggleButton toggle;
    toggle.setLookAndFeel (&vectorToggle);
    toggle.setSize (70, 28);

    for (const auto on : { false, true })
    {
        toggle.setToggleState (on, juce::dontSendNotification);
        gallery.add (on ? "vector toggle on" : "vector toggle off", toggle);
    }

    toggle.setLookAndFeel (nullptr);

    gallery.row ("Popup menus (dropdown and size, presets) with one item highlighted; a tooltip; a value bubble");
    LookAndFeelPopupMenu menuStyle;
    LookAndFeelPopupMenuPresets presetMenuStyle;

    for (const auto& style : std::initializer_list<std::pair<juce::LookAndFeel*, const char*>> { { &menuStyle, "menu" }, { &presetMenuStyle, "preset menu" } })
    {
        const juce::StringArray items { "Classic", "Flat", "100 %" };
        // Draws a popup menu by calling the look-and-feel directly, with no menu window: the
        // background first, then one row per item.
        ControlTest::PaintedBy menu ([&items, lookAndFeel = style.first] (juce::Graphics& g)
            {
                const auto border = lookAndFeel->getPopupMenuBorderSize();
                // Each row is 1.3 times the menu font's height, rounded.
                const auto itemHeight = juce::roundToInt (lookAndFeel->getPopupMenuFont().getHeight() * 1.3f);
                lookAndFeel->drawPopupMenuBackground (g, 120, 2 * border + items.size() * itemHeight);

                for (int i = 0; i < items.size(); ++i)
                    lookAndFeel->drawPopupMenuItem (g, { border, border + i * itemHeight, 120 - 2 * border, itemHeight }, false, true, i == 1, i == 0, false, items[i], {}, nullptr, nullptr); });
        // Repeats the painter's formula: two borders plus the item count times the row height, so
        // the painted menu fills the component exactly.
        menu.setSize (120, 2 * style.first->getPopupMenuBorderSize() + items.size() * juce::roundToInt (style.first->getPopupMenuFont().getHeight() * 1.3f));
        gallery.add (style.second, menu);
    }

    // The base look-and-feel whose tooltip and bubble drawing the last two pictures use.
    LookAndFeelKnobBase base;
    const juce::String tip ("Sets the frequency below which the stereo width is narrowed.");
    // The tooltip size is worked out within the editor's 863 x 445 area. It is used both to size
    // the component and to paint.
    const auto tipBounds = base.getTooltipBounds (tip, {}, { 0, 0, 863, 445 });
    ControlTest::PaintedBy tooltip ([&] (juce::Graphics& g)
        { base.drawTooltip (g, tip, tipBounds.getWidth(), tipBounds.getHeight()); });
    tooltip.setSize (tipBounds.getWidth(), tipBounds.getHeight());
    gallery.add ("tooltip", tooltip);

    // The bubble component drawBubble takes; it gets the base look-and-feel and is added to no
    // parent.
    ControlTest::EmptyBubble bubble;
    bubble.setLookAndFeel (&base);
    ControlTest::PaintedBy bubbleArea ([&] (juce::Graphics& g)
        { base.drawBubble (g, bubble, {}, { 8.0f, 3.0f, 60.0f, 20.0f }); });
    bubbleArea.setSize (76, 26);
    gallery.add ("value bubble", bubbleArea);
    bubble.setLookAndFeel (nullptr);
}

void addBalanceMeter (Gallery& gallery)
{
    gallery.row ("Balance meter: silence, a trail swinging left and right, anti-phase content");
    std::atomic<float> value { 0.0f };
    MultiCorrelationBalanceMeter meter;
    // With the timer stopped, only the explicit paints below advance the meter.
    meter.stopTimer();
    meter.setSize (580, 80);
    // The meter reads its input through this pointer. value is declared before meter, so it
    // outlives the meter.
    meter.meter.valueSource = &value;

    // The editor's smoothing for 0.8 Hz at 60 paints a second.
    const auto a = std::exp (0.8 * meter.meter.minusTwoPi / 60.0);
    meter.meter.smoothingCoefficients[0] = a;
    meter.meter.smoothingCoefficients[1] = 1.0 - a;
    meter.meter.smoothingCoefficients[2] = -a;

    // Each paint takes one sample; the gallery's own two paints per picture take two more.
    const auto feed = [&] (const std::function<float (int)>& signal, int paints)
    {
        // History is cleared so each picture shows only its own signal.
        meter.meter.resetHistory();

        for (int i = 0; i < paints; ++i)
        {
            value = signal (i);
            // Rendering is what takes a sample; the image itself is thrown away.
            ControlTest::render (meter.meter, 1.0f);
        }
    };

    feed ([] (int)
        { return 0.0f; },
        10);
    gallery.add ("silence", meter);
    // Over 118 paints, the phase reaches 0.12 x 117 ≈ 14 radians, a little over two full swings.
    feed ([] (int i)
        { return 0.9f * std::sin ((float) i * 0.12f); },
        118);
    gallery.add ("swinging", meter);
    // Holds -0.3 for 80 paints, then -1.9 for the last 38.
    feed ([] (int i)
        { return i < 80 ? -0.3f : -1.9f; },
        118);
    gallery.add ("anti-phase", meter);
}
} // namespace

// Only the write and a non-zero picture count are checked; the picture itself is for a person to
// look at.
TEST (Gallery, WritesEveryControlInItsMainStates)
{
    Gallery gallery;
    addImageKnobs (gallery);
    addFilmstrips (gallery);
    addToggles (gallery);
    addSlidersAndSwitches (gallery);
    addButtonsMenusAndTips (gallery);
    addBalanceMeter (gallery);

    const auto file = galleryFile();
    // ASSERT stops the test here, so the count is not checked when the file could not be written.
    ASSERT_TRUE (gallery.write (file)) << "the sheet could not be written to " << file.getFullPathName();
    EXPECT_GT (gallery.countPictures(), 0) << "the sheet shows the controls";
    std::cout << "Gallery of " << gallery.countPictures() << " pictures: " << file.getFullPathName() << std::endl;
}
