#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The bypass switch: a bright power symbol while processing (off), a dim one while bypassed (on).

    Drawn entirely as one of two pictures (36 x 36) at its top-left corner; clicking, toggling and
    listeners are JUCE's. Only the toggle state chooses the picture: hovering and pressing change nothing. */
class PowerToggle final : public juce::ToggleButton
{
public:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
