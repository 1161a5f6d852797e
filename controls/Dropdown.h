#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A slider that offers its choices in a popup menu (item i sets value i), or, with two
    choices or fewer, toggles between its range ends on a click. Alt-click or right-click
    toggles a reset value. It is never dragged.

    The menu is shown asynchronously: a plug-in cannot rely on modal loops. The chosen item is
    applied when the menu closes, and the menu's look-and-feel lives until then. */
class Dropdown : public juce::Slider
{
public:
    Dropdown();
    ~Dropdown() override;

    /** Calls `onLeftClick` when set, else opens the menu or toggles; never starts a drag. */
    void mouseDown (const juce::MouseEvent&) override;

    /** The reset toggle on a right-button or Alt release; nothing else. */
    void mouseUp (const juce::MouseEvent&) override;

    /** The choice of the value, without suffix; empty outside the choices. */
    juce::String getTextFromValue (double value) override;

    /** When set, a left mouse-down calls it instead of opening the menu. */
    std::function<void()> onLeftClick;
    /** The menu's item texts; item i has the value i. */
    juce::StringArray choices;
    /** Show the menu even for two choices or fewer. */
    bool alwaysShowMenu = false;
    /** As in TextEntrySlider. */
    double resetValue = 0.0;
    double valueBeforeReset = 0.0;
    double altResetValue = 0.0;

private:
    void showChoiceMenu();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Dropdown)
};
