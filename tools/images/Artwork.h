#pragma once

#include <juce_graphics/juce_graphics.h>

/** The drawings behind every image, in logical units of the single-density image: the caller
    scales the context by 2 for the double-density twin, so both are the same artwork. */
namespace art
{
//==============================================================================
/** One palette for the whole set: cream hardware on a dark chassis, lit parts in pale yellow and cyan. */
namespace colours
{
    const juce::Colour chassisTop { 0xff323237 };
    const juce::Colour chassisBottom { 0xff27272b };
    const juce::Colour chassisEdge { 0xff141416 };
    const juce::Colour field { 0xff212121 }; // the editor's preset field and text buttons
    const juce::Colour fieldLight { 0xff3a3a3f };

    const juce::Colour screenTop { 0xff0c0c0e };
    const juce::Colour screenBottom { 0xff030304 };
    const juce::Colour screenFrame { 0xff3b3b41 };
    const juce::Colour screenText { 0xff8a8a93 };

    const juce::Colour creamLight { 0xfff3ecdb };
    const juce::Colour cream { 0xffe9e0cb };
    const juce::Colour creamDark { 0xffd7ccb2 };
    const juce::Colour creamShade { 0xffb9ac90 };
    const juce::Colour ink { 0xff2b2824 };
    const juce::Colour inkSoft { 0xff5d564c };
    const juce::Colour well { 0xff1d1b19 };

    const juce::Colour offFace { 0xff313136 };
    const juce::Colour offFaceDark { 0xff26262a };
    const juce::Colour offBorder { 0xff48484f };
    const juce::Colour offText { 0xffa3a3ab };
    const juce::Colour iconGrey { 0xff8e8e96 };
    const juce::Colour iconDim { 0xff5a5a61 };
    const juce::Colour iconBright { 0xfff4f4f6 };

    const juce::Colour paleYellow { 0xfff5e9a6 };
    const juce::Colour paleYellowDeep { 0xffe6d47a };
    const juce::Colour paleCyan { 0xffbdf1f9 };
    const juce::Colour paleCyanDeep { 0xff86dcea };
    const juce::Colour litText { 0xff26231d };
    const juce::Colour cyan { 0xff34dfff }; // the harmonics ring's wedge colour
    const juce::Colour lampLit { 0xffffd659 };
    const juce::Colour lampDark { 0xff5b554b };
    const juce::Colour alert { 0xffe95050 };
    const juce::Colour meterRed { 0xff4b0c10 };
} // namespace colours

//==============================================================================
/** Control positions on the editor's 863 x 445 panel; the background is laid out around them. */
namespace layout
{
    const juce::Rectangle<float> freqKnob { 236, 281, 83, 83 };
    const juce::Rectangle<float> widthKnob { 378, 249, 109, 109 };
    const juce::Rectangle<float> gainKnob { 545, 281, 83, 83 };
    const juce::Rectangle<float> harmonicsKnob { 722, 281, 83, 83 };
    const juce::Rectangle<float> harmonicsRing { 727, 286, 73, 73 };
    const juce::Rectangle<float> modeSwitch { 31, 309, 63, 43 };
    const juce::Rectangle<float> slopeSwitch { 125, 309, 40, 43 };
    const juce::Rectangle<float> meter { 140, 84, 580, 80 };
    const juce::Rectangle<float> inputValue { 125, 414, 46, 30 };
    const juce::Rectangle<float> outputValue { 796, 414, 46, 30 };
    const juce::Rectangle<float> monStereoOut { 760, 64, 75, 24 };
    const juce::Rectangle<float> monPre { 760, 98, 38, 24 };
    const juce::Rectangle<float> monDelta { 798, 98, 38, 24 };
    const juce::Rectangle<float> monMid { 760, 130, 38, 24 };
    const juce::Rectangle<float> monSide { 798, 130, 38, 24 };
    const juce::Rectangle<float> monFocus { 760, 164, 75, 24 };
    const juce::Rectangle<float> goPro { 17, 98, 100, 58 };
    const juce::Rectangle<float> power { 815, 2, 36, 36 };
    const juce::Rectangle<float> info { 14, 411, 36, 36 };
    const juce::Rectangle<float> support { 42, 411, 36, 36 };
    const juce::Rectangle<float> abSwitch { 203, 6, 74, 28 };
    const juce::Rectangle<float> abCopy { 277, 6, 39, 28 };
    const juce::Rectangle<float> presetField { 326, 6, 239, 29 };
    const juce::Rectangle<float> presetLabel { 334, 11, 226, 20 };
    const juce::Rectangle<float> loadButton { 574, 6, 59, 29 };
    const juce::Rectangle<float> saveButton { 642, 6, 59, 29 };
    const juce::Rectangle<float> menuArrow { 548, 18, 8, 6 };

    /** Knob body diameters: the 83 disc leaves the harmonics ring (73) a thin rim and clears the pointer (64.75). */
    constexpr float mediumDisc = 67.0f;
    constexpr float bigDisc = 91.0f;
    constexpr float smallDisc = 45.0f;

    /** The knobs' travel: 270 degrees with the gap at the bottom; 0 is 12 o'clock, clockwise. */
    constexpr float startAngle = -2.3562f;
    constexpr float endAngle = 2.3562f;
} // namespace layout

//==============================================================================
// Controls.cpp
void knob (juce::Graphics&, float size, float discDiameter);
void ringFrame (juce::Graphics&, int frame, int frames);
/** A vertical lever switch; labels run from the top, the lever position counts from the bottom. */
void leverSwitch (juce::Graphics&, juce::Rectangle<float> area, const juce::StringArray& labels, int positionFromBottom, bool lit);
void selector (juce::Graphics&, juce::Rectangle<float> area, const juce::StringArray& lines, int highlighted);
void filterType (juce::Graphics&, juce::Rectangle<float> area, const juce::String& text);
/** A monitor button; an opaque lit colour draws it lit, a transparent one unlit. */
void monitorButton (juce::Graphics&, juce::Rectangle<float> area, const juce::String& text, juce::Colour lit);
void ledTiny (juce::Graphics&, bool on);
void goPro (juce::Graphics&, const juce::String& caption);
void abSwitch (juce::Graphics&, bool slotB);
void abCopy (juce::Graphics&, bool down);
void menuArrow (juce::Graphics&);
void updateSparkle (juce::Graphics&);
void infoIcon (juce::Graphics&, bool updateAvailable);
void powerIcon (juce::Graphics&, bool active);
void presetArrow (juce::Graphics&, bool next, bool down);
void supportIcon (juce::Graphics&, bool on);

// Panels.cpp
void balanceMeterPanel (juce::Graphics&);
void editorBackground (juce::Graphics&);
void aboutBackground (juce::Graphics&);
} // namespace art
