#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The about box's update notice: a red rounded bar with white stars and its text on one line.
    Its click action is its onClick, set by the box; the images of juce::ImageButton stay unset. */
class UpdateNotificationButton : public juce::ImageButton
{
public:
    UpdateNotificationButton();
    ~UpdateNotificationButton() override;

    /** Hovering and pressing change nothing. */
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateNotificationButton)
};
