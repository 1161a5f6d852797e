#pragma once

#include "editor/PresetArrowButton.h"

/** The arrow that loads the next preset of the list. */
class PresetNextButton : public PresetArrowButton
{
public:
    PresetNextButton();
    ~PresetNextButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNextButton)
};
