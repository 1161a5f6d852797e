#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The value text box that LookAndFeelKnobBase gives a slider for a typed entry. */
class SliderLabelCompQEN : public juce::Label
{
public:
    SliderLabelCompQEN();
    ~SliderLabelCompQEN() override;

    /** Swallowed: a wheel turn over the open box must neither edit it nor reach the slider
        behind it, whose own wheel handling would close the box in the middle of the entry. */
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLabelCompQEN)
};
