/*
 * Turns slider clicks into choice selection: mouseDown opens the popup menu or flips between the
 * range ends, mouseUp handles the reset toggle, and neither passes the event to the slider, so no
 * drag starts. The menu result arrives later through a callback that writes the chosen index as
 * the value.
 */
#include "controls/Dropdown.h"

#include "controls/ChoiceText.h"
#include "controls/LookAndFeelPopupMenu.h"

#include <memory>

Dropdown::Dropdown() = default;

Dropdown::~Dropdown() = default;

void Dropdown::mouseDown (const juce::MouseEvent& e)
{
    // With onLeftClick set, no other mouse-down handling runs, whatever the button.
    if (onLeftClick != nullptr)
    {
        if (e.mods.isLeftButtonDown())
            onLeftClick();

        return;
    }

    if (! e.mods.isLeftButtonDown() || e.mouseWasDraggedSinceMouseDown())
        return;

    if (choices.size() > 2 || alwaysShowMenu)
    {
        showChoiceMenu();
        return;
    }

    // Any value below the maximum goes to the maximum, else to the minimum: with range 0 to 1, 0
    // becomes 1 and 1 becomes 0.
    const auto newValue = getValue() < getMaximum() ? getMaximum() : getMinimum();
    setValue (static_cast<double> (static_cast<float> (newValue)), juce::sendNotificationSync);
}

void Dropdown::mouseUp (const juce::MouseEvent& e)
{
    if (! (e.mods.isRightButtonDown() || e.mods.isAltDown()))
        return;

    const auto target = e.mods.isShiftDown() ? altResetValue : resetValue;
    const auto value = getValue();
    // A second press swaps back: value 3 with reset 0 goes to 0 and remembers 3, then returns to
    // 3.
    const auto newValue = juce::approximatelyEqual (value, target) ? valueBeforeReset : target;

    valueBeforeReset = value;
    setValue (newValue, juce::sendNotificationSync);
}

juce::String Dropdown::getTextFromValue (double value)
{
    return choiceText (choices, value);
}

void Dropdown::showChoiceMenu()
{
    // Shared with the callback, which JUCE destroys only after the menu window.
    auto menuLookAndFeel = std::make_shared<LookAndFeelPopupMenu>();

    juce::PopupMenu menu;
    menu.setLookAndFeel (menuLookAndFeel.get());

    for (int i = 0; i < choices.size(); ++i)
        menu.addItem (i + 1, choices[i], true, false);

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
        [dropdown = juce::Component::SafePointer<Dropdown> (this), menuLookAndFeel] (int result)
        {
            // The dropdown may have been deleted while the menu was open.
            if (dropdown == nullptr)
                return;

            if (result != 0)
                dropdown->setValue (result - 1, juce::sendNotificationSync);

            dropdown->repaint();
        });
}
