#pragma once

#include "processor/Settings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The information and settings panel that covers the editor while it is shown. */
class AboutBox : public juce::Component
{
public:
    explicit AboutBox (Settings&);
    ~AboutBox() override;

    const int boxWidth = 1085;
    const int boxHeight = 668;

    Settings& settings;

    /** The editor size to return to when the box closes. */
    int savedEditorWidth = 0;
    int savedEditorHeight = 0;

    /** The newest version known; no update notice while empty. */
    juce::String latestVersion;

    std::function<void()> onClose;
    std::function<void()> onScaleChange;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutBox)
};
