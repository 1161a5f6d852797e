#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The Solo monitor button: a toggle button drawn as its off or on picture (75 x 24) at its top-left corner.

    Only the toggle state chooses the picture: mouse-over, pressing and a disabled button look
    the same, and no text, tick or focus outline is drawn. */
class LookAndFeelMonFocus final : public juce::LookAndFeel_V4
{
public:
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
