#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The A/B slot switch: off lights A, on lights B.

    Drawn entirely as one of two pictures (74 x 28) at its top-left corner; clicking, toggling and
    listeners are JUCE's. Only the toggle state chooses the picture: hovering and pressing change nothing. */
class ABswitch final : public juce::ToggleButton
{
public:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
