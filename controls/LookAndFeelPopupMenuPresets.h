#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The style of the preset menu: a 15-pixel font and a 2-pixel border; everything else is
    JUCE's, with the colours the showing code sets. */
class LookAndFeelPopupMenuPresets : public juce::LookAndFeel_V4
{
public:
    LookAndFeelPopupMenuPresets();
    ~LookAndFeelPopupMenuPresets() override;

    juce::Font getPopupMenuFont() override;
    int getPopupMenuBorderSize() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelPopupMenuPresets)
};
