#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The text buttons of the about box. */
class LookAndFeelPurpleTextButton : public juce::LookAndFeel_V4
{
public:
    LookAndFeelPurpleTextButton();
    ~LookAndFeelPurpleTextButton() override;

    /** The button's colour in a box rounded at 14, square where connected to a neighbour;
        while down its brightness is multiplied by 0.8. Mouse-over changes nothing. */
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** 15 pixels at any button height. */
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelPurpleTextButton)
};
