#pragma once

#include "controls/ImageDrawing.h"

/** The drawing that the image knobs share: a knob body of fixed size at the top of the slider
    area, centred on the area's middle, and a black pointer bar turned to the value's angle. */
namespace ImageKnob
{
/** What tells one image knob from another. */
struct Artwork
{
    ImageDrawing::DensityPair images;
    int size = 0; // the body's width and height, in logical pixels
    int leftOfMiddle = 0; // the body's left edge lies this far left of the area's middle
    float barWidth = 0.0f;
    float barOuterGap = 0.0f; // between the bar's outer end and the pointer radius, as a share of it
};

/** Draws a knob for the arguments JUCE passes to drawRotarySlider.

    The body's box is placed from the area's width alone, so a slider that grows around a typed-value
    box keeps its body where it was on screen; the pointer turns about the area's centre, with a
    radius 4 pixels inside the smaller half side. */
void draw (juce::Graphics&, int x, int y, int width, int height, float proportion, float rotaryStart, float rotaryEnd, const Artwork&);
} // namespace ImageKnob
