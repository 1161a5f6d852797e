#pragma once

#include "editor/PresetArrowButton.h"

/** The arrow that loads the previous preset of the list. */
class PresetPrevButton : public PresetArrowButton
{
public:
    PresetPrevButton();
    ~PresetPrevButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPrevButton)
};
