/*
 * Supplies the next-preset arrow's normal and pressed images to PresetArrowButton.
 */
#include "PresetNextButton.h"

#include "BinaryData.h"

PresetNextButton::PresetNextButton()
    : PresetArrowButton (CORVANTA_DENSITY_PAIR (presetNext), CORVANTA_DENSITY_PAIR (presetNextDown))
{
}

PresetNextButton::~PresetNextButton() = default;
