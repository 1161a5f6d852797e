#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The tooltip switch: a white question mark while tooltips are on, grey while off.

    Drawn entirely as one of two pictures (36 x 36) at its top-left corner; clicking, toggling and
    listeners are JUCE's. Only the toggle state chooses the picture: hovering and pressing change nothing. */
class SupportToggle final : public juce::ToggleButton
{
public:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
