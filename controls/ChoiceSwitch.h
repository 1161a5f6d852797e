#pragma once

#include "controls/TextEntrySlider.h"

/** A vertical multi-position switch: a click selects the segment under the mouse, a click on
    the segment already selected returns to the previous value, and the reset toggle of
    TextEntrySlider works as there. It opens no typed-value box. */
class ChoiceSwitch : public TextEntrySlider
{
public:
    ChoiceSwitch();
    ~ChoiceSwitch() override;

    void mouseUp (const juce::MouseEvent&) override;

    /** The choice of the value, without suffix; empty outside the choices. */
    juce::String getTextFromValue (double value) override;

    /** The choice texts; usually those of the attached choice parameter. */
    juce::StringArray choices;
    /** Dead zone at the top of the switch, in percent of its height. */
    double clickPaddingPercent = 6.0;
    /** True: the top segment is index 0; false: the top segment is the highest index. */
    bool firstChoiceAtTop = false;

private:
    void selectSegmentAt (const juce::MouseEvent&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceSwitch)
};
