#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The button that copies the active A/B slot to the other one: its picture lightens while it is held down.

    Drawn entirely as one of two pictures (39 x 28) at its top-left corner; clicking, toggling and
    listeners are JUCE's. Only the down state chooses the picture: the image-button base
    is given no images, and the toggle state is ignored. */
class ABcopyButton final : public juce::ImageButton
{
public:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
