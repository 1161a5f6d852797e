#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** One image of the plug-in: the file is <name>.png, its double-density twin <name>2x.png. */
struct CatalogueImage
{
    const char* name;
    int width; // single density
    int height; // single density, all frames
    int frames; // stacked top to bottom, frame 0 at the top
    bool opaque;
    bool twin;
    void (*draw) (juce::Graphics&, juce::Rectangle<float> box, int frame); // one frame at the origin, single-density units

    int getFrameHeight() const noexcept { return height / frames; }
};

/** Every image, in the order of the catalogue the controls are built on. */
const std::vector<CatalogueImage>& getCatalogue();
