#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A toggle drawn as a rounded box reading "On" on 0xff54587a or "Off" on black, in white. */
class LookAndFeelVectorToggleButton : public juce::LookAndFeel_V4
{
public:
    LookAndFeelVectorToggleButton();
    ~LookAndFeelVectorToggleButton() override;

    /** 15 pixels at any button height. */
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

    /** The state box alone: no tick, no focus outline; highlighted and down look plain. */
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelVectorToggleButton)
};
