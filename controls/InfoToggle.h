#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The info button: on adds a red dot, for an available update.

    Drawn entirely as one of two pictures (36 x 36) at its top-left corner; clicking, toggling and
    listeners are JUCE's. Only the toggle state chooses the picture: hovering and pressing change nothing. */
class InfoToggle final : public juce::ToggleButton
{
public:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
