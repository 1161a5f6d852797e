/*
 * Lists every image the tool draws, each with a name, a pixel size, a frame count, two flags and a
 * lambda that paints it through the art namespace. Each lambda receives the graphics context, a
 * box and a frame index. Some pass the box on to the artwork, and others ignore it because their
 * art function draws at its own fixed coordinates. Multi-frame entries turn the frame index into a
 * switch position, a selector highlight, a ring frame or a label, and the lever helper below
 * handles the switch strips.
 */
#include "Catalogue.h"

#include "Artwork.h"

namespace
{
using juce::Graphics;

using Box = juce::Rectangle<float>;

/** A lever-switch strip: frame k shows the lever at the k-th label from the bottom; the strips
    that start at "off" show their first frame with a dark lamp. */
void lever (Graphics& g, Box box, int frame, const juce::StringArray& labels, bool offFirst)
{
    // The frame index goes straight through as the position from the bottom, so with { "auto",
    // "right", "left", "off" } frame 0 puts the lever on "off" and frame 3 on "auto". The lamp is
    // lit except on frame 0 of a strip flagged offFirst. That makes switchNull frame 0 dark and
    // frames 1 to 3 lit, while switchSlope, which is not flagged, is lit in both frames, with
    // frame 0 on "6".
    art::leverSwitch (g, box, labels, frame, ! offFirst || frame > 0);
}

// A fully transparent colour makes monitorButton draw its unlit face. Keeping it at namespace
// scope lets the capture-less lambdas below use it directly, as each Off entry pairs with an On
// entry that passes an opaque pale colour.
const auto off = juce::Colours::transparentBlack;
} // namespace

// The table is a function-local static, so it is built on the first call and every later call
// returns a reference to that same vector. Heights of multi-frame entries are whole multiples of
// the frame count: switchMode is 86 = 2 x 43, which matches layout::modeSwitch at 63 x 43, and
// ringHuge is 9900 = 90 x 110, with ringFrame also told there are 90 frames. Knob entries take
// their size from the box width, so knobBig draws at 109 with the 91 disc and knobMedium at 83
// with the 67 disc. filterType shows "LP" on frame 0 and "BP" on any other frame. menuArrow is the
// only entry whose second flag is false.
const std::vector<CatalogueImage>& getCatalogue()
{
    // clang-format off
    static const std::vector<CatalogueImage> catalogue {
        { "aboutBackground", 1085, 668, 1, true, true, [] (Graphics& g, Box, int) { art::aboutBackground (g); } },
        { "goProBetterSound", 100, 58, 1, false, true, [] (Graphics& g, Box, int) { art::goPro (g, "better sound and more control"); } },
        { "goProFullVersion", 100, 58, 1, false, true, [] (Graphics& g, Box, int) { art::goPro (g, "check out the full version"); } },
        { "goProHarmonics", 100, 58, 1, false, true, [] (Graphics& g, Box, int) { art::goPro (g, "for next level stereo harmonics"); } },
        { "goProStereoControl", 100, 58, 1, false, true, [] (Graphics& g, Box, int) { art::goPro (g, "more transparent stereo control"); } },
        { "monDeltaOff", 38, 24, 1, false, true, [] (Graphics& g, Box b, int) { art::monitorButton (g, b, "Delta", off); } },
        { "monDeltaOn", 38, 24, 1, false, true, [] (Graphics& g, Box b, int) { art::monitorButton (g, b, "Delta", art::colours::paleYellow); } },
        { "monPreOff", 38, 24, 1, false, true, [] (Graphics& g, Box b, int) { art::monitorButton (g, b, "Pre", off); } },
        { "monPreOn", 38, 24, 1, false, true, [] (Graphics& g, Box b, int) { art::monitorButton (g, b, "Pre", art::colours::paleYellow); } },
        { "balanceMeterBackground", 582, 80, 1, false, true, [] (Graphics& g, Box, int) { art::balanceMeterPanel (g); } },
        { "switchSubCleanup", 59, 300, 4, false, true, [] (Graphics& g, Box b, int f) { lever (g, b, f, { "boost", "stereo", "side", "off" }, true); } },
        { "switchNull", 50, 300, 4, false, true, [] (Graphics& g, Box b, int f) { lever (g, b, f, { "auto", "right", "left", "off" }, true); } },
        { "switchHarm", 59, 300, 4, false, true, [] (Graphics& g, Box b, int f) { lever (g, b, f, { "mid", "stereo", "side", "off" }, true); } },
        { "switchSlope", 40, 86, 2, false, true, [] (Graphics& g, Box b, int f) { lever (g, b, f, { "12", "6" }, false); } },
        { "switchBandSlope", 56, 174, 3, false, true, [] (Graphics& g, Box b, int f) { lever (g, b, f, { "sharp", "norm", "soft" }, false); } },
        { "editorBackground", 863, 445, 1, true, true, [] (Graphics& g, Box, int) { art::editorBackground (g); } },
        { "knobBig", 109, 109, 1, false, true, [] (Graphics& g, Box b, int) { art::knob (g, b.getWidth(), art::layout::bigDisc); } },
        { "knobMedium", 83, 83, 1, false, true, [] (Graphics& g, Box b, int) { art::knob (g, b.getWidth(), art::layout::mediumDisc); } },
        { "switchMode", 63, 86, 2, false, true, [] (Graphics& g, Box b, int f) { lever (g, b, f, { "flat", "classic" }, false); } },
        { "switchDynamicsMode", 59, 174, 3, false, true, [] (Graphics& g, Box b, int f) { lever (g, b, f, { "stereo", "side", "off" }, true); } },
        { "ledTinyOff", 22, 23, 1, false, true, [] (Graphics& g, Box, int) { art::ledTiny (g, false); } },
        { "ledTinyOn", 22, 23, 1, false, true, [] (Graphics& g, Box, int) { art::ledTiny (g, true); } },
        { "switchHarmType", 81, 156, 3, false, true, [] (Graphics& g, Box b, int f) { art::selector (g, b, { "2nd/3rd", "even/odd", "crunchy" }, f); } },
        { "monFocusOff", 75, 24, 1, false, true, [] (Graphics& g, Box b, int) { art::monitorButton (g, b, "Solo", off); } },
        { "monFocusOn", 75, 24, 1, false, true, [] (Graphics& g, Box b, int) { art::monitorButton (g, b, "Solo", art::colours::paleYellow); } },
        { "monMidOff", 38, 24, 1, false, true, [] (Graphics& g, Box b, int) { art::monitorButton (g, b, "M", off); } },
        { "monMidOn", 38, 24, 1, false, true, [] (Graphics& g, Box b, int) { art::monitorButton (g, b, "M", art::colours::paleYellow); } },
        { "monSideOff", 38, 24, 1, false, true, [] (Graphics& g, Box b, int) { art::monitorButton (g, b, "S", off); } },
        { "monSideOn", 38, 24, 1, false, true, [] (Graphics& g, Box b, int) { art::monitorButton (g, b, "S", art::colours::paleYellow); } },
        { "monStereoOutOff", 75, 24, 1, false, true, [] (Graphics& g, Box b, int) { art::monitorButton (g, b, "Stereo Out", off); } },
        { "monStereoOutOn", 75, 24, 1, false, true, [] (Graphics& g, Box b, int) { art::monitorButton (g, b, "Stereo Out", art::colours::paleCyan); } },
        { "ringHuge", 110, 9900, 90, false, true, [] (Graphics& g, Box, int f) { art::ringFrame (g, f, 90); } },
        { "knobSmall", 55, 55, 1, false, true, [] (Graphics& g, Box b, int) { art::knob (g, b.getWidth(), art::layout::smallDisc); } },
        { "filterType", 40, 30, 2, false, true, [] (Graphics& g, Box b, int f) { art::filterType (g, b, f == 0 ? "LP" : "BP"); } },
        { "abCopyDown", 39, 28, 1, false, true, [] (Graphics& g, Box, int) { art::abCopy (g, true); } },
        { "abCopy", 39, 28, 1, false, true, [] (Graphics& g, Box, int) { art::abCopy (g, false); } },
        { "abSwitchA", 74, 28, 1, false, true, [] (Graphics& g, Box, int) { art::abSwitch (g, false); } },
        { "abSwitchB", 74, 28, 1, false, true, [] (Graphics& g, Box, int) { art::abSwitch (g, true); } },
        { "menuArrow", 16, 12, 1, false, false, [] (Graphics& g, Box, int) { art::menuArrow (g); } },
        { "updateSparkle", 26, 26, 1, false, true, [] (Graphics& g, Box, int) { art::updateSparkle (g); } },
        { "infoOn", 36, 36, 1, false, true, [] (Graphics& g, Box, int) { art::infoIcon (g, true); } },
        { "infoOff", 36, 36, 1, false, true, [] (Graphics& g, Box, int) { art::infoIcon (g, false); } },
        { "powerBypassed", 36, 36, 1, false, true, [] (Graphics& g, Box, int) { art::powerIcon (g, false); } },
        { "powerActive", 36, 36, 1, false, true, [] (Graphics& g, Box, int) { art::powerIcon (g, true); } },
        { "presetNextDown", 21, 18, 1, false, true, [] (Graphics& g, Box, int) { art::presetArrow (g, true, true); } },
        { "presetNext", 21, 18, 1, false, true, [] (Graphics& g, Box, int) { art::presetArrow (g, true, false); } },
        { "presetPrevDown", 21, 18, 1, false, true, [] (Graphics& g, Box, int) { art::presetArrow (g, false, true); } },
        { "presetPrev", 21, 18, 1, false, true, [] (Graphics& g, Box, int) { art::presetArrow (g, false, false); } },
        { "supportOff", 36, 36, 1, false, true, [] (Graphics& g, Box, int) { art::supportIcon (g, false); } },
        { "supportOn", 36, 36, 1, false, true, [] (Graphics& g, Box, int) { art::supportIcon (g, true); } },
    };
    // clang-format on

    return catalogue;
}
