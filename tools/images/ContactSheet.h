#pragma once

#include "Catalogue.h"

#include <vector>

/** One drawn image at single density, for the contact sheet. */
struct ContactSheetEntry
{
    const CatalogueImage* item;
    juce::Image image;
};

/** A review sheet: the editor and the about box put together from the images as the plug-in
    would show them, then every image with its name, strips laid out frame by frame. */
juce::Image makeContactSheet (const std::vector<ContactSheetEntry>& entries);
