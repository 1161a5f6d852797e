/*
 * Sets the preset menu's font to the shared 15-pixel height and its border to the shared 2-pixel
 * size, the same VectorDrawing constants the other menu style reads.
 */
#include "controls/LookAndFeelPopupMenuPresets.h"

#include "controls/VectorDrawing.h"

LookAndFeelPopupMenuPresets::LookAndFeelPopupMenuPresets() = default;

LookAndFeelPopupMenuPresets::~LookAndFeelPopupMenuPresets() = default;

juce::Font LookAndFeelPopupMenuPresets::getPopupMenuFont()
{
    return juce::Font (VectorDrawing::buttonAndMenuFontHeight);
}

int LookAndFeelPopupMenuPresets::getPopupMenuBorderSize()
{
    return VectorDrawing::menuBorderSize;
}
