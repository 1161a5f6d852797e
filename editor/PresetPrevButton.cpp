/*
 * Supplies the previous-preset arrow's normal and pressed images to PresetArrowButton.
 */
#include "PresetPrevButton.h"

#include "BinaryData.h"

PresetPrevButton::PresetPrevButton()
    : PresetArrowButton (CORVANTA_DENSITY_PAIR (presetPrev), CORVANTA_DENSITY_PAIR (presetPrevDown))
{
}

PresetPrevButton::~PresetPrevButton() = default;
