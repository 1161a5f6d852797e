#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The label with the active slot's preset name. It only hands the mouse on to its owner's
    hooks: a press opens the preset menu, entering and leaving show and hide the arrows. */
class PresetPopupLabel : public juce::Label
{
public:
    PresetPopupLabel();
    ~PresetPopupLabel() override;

    void mouseEnter (const juce::MouseEvent&) override;

    /** Leaving onto a child lying inside the label (an arrow) is not leaving the label: the hook
        runs only once the pointer is outside the label's rectangle, edges counting as inside. */
    void mouseExit (const juce::MouseEvent&) override;

    void mouseDown (const juce::MouseEvent&) override;

    std::function<void()> onMouseDown;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseExit;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPopupLabel)
};
