#pragma once

#include "controls/ImageDrawing.h"

/** Draws one of a control's two pictures (off or on, up or down) into its box, at the density
    the context wants.

    Both pictures are fetched at each paint, so JUCE's image cache keeps the other one decoded
    and a change of state never waits for a PNG decode. */
void drawTwoStateImage (juce::Graphics&, const ImageDrawing::DensityPair& off, const ImageDrawing::DensityPair& on, bool showOn, juce::Rectangle<float> box);
