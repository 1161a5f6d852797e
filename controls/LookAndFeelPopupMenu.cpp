/*
 * Gives popup menus the shared 15-pixel font and 2-pixel border from VectorDrawing; all other menu
 * drawing stays with JUCE's look-and-feel.
 */
#include "controls/LookAndFeelPopupMenu.h"

#include "controls/VectorDrawing.h"

LookAndFeelPopupMenu::LookAndFeelPopupMenu() = default;

LookAndFeelPopupMenu::~LookAndFeelPopupMenu() = default;

juce::Font LookAndFeelPopupMenu::getPopupMenuFont()
{
    return juce::Font (VectorDrawing::buttonAndMenuFontHeight);
}

int LookAndFeelPopupMenu::getPopupMenuBorderSize()
{
    return VectorDrawing::menuBorderSize;
}
