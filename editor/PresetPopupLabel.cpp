/*
 * Passes enter, exit and press events on to the owner's hooks, skipping each hook while it is
 * unset.
 */
#include "PresetPopupLabel.h"

PresetPopupLabel::PresetPopupLabel() = default;

PresetPopupLabel::~PresetPopupLabel() = default;

void PresetPopupLabel::mouseEnter (const juce::MouseEvent&)
{
    if (onMouseEnter != nullptr)
        onMouseEnter();
}

void PresetPopupLabel::mouseExit (const juce::MouseEvent& e)
{
    // The position is converted into the label's own coordinates, because the event may belong to
    // a child that the pointer has just moved onto.
    const auto position = e.getEventRelativeTo (this).position;

    if (position.x >= 0.0f && position.x <= (float) getWidth() && position.y >= 0.0f && position.y <= (float) getHeight())
        return;

    if (onMouseExit != nullptr)
        onMouseExit();
}

void PresetPopupLabel::mouseDown (const juce::MouseEvent&)
{
    if (onMouseDown != nullptr)
        onMouseDown();
}
