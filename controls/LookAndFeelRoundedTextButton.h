#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's Load and Save buttons. */
class LookAndFeelRoundedTextButton : public juce::LookAndFeel_V4
{
public:
    LookAndFeelRoundedTextButton();
    ~LookAndFeelRoundedTextButton() override;

    /** The button's colour in a box rounded at 14, square where connected to a neighbour;
        while down its brightness is set to 0.2. Mouse-over changes nothing. */
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** 15 pixels at any button height. */
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelRoundedTextButton)
};
