#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A tooltip window whose tips can be switched off as a whole. */
class TooltipWindowWithBypass : public juce::TooltipWindow
{
public:
    explicit TooltipWindowWithBypass (juce::Component* parent = nullptr, int delayMs = 700);
    ~TooltipWindowWithBypass() override;

    /** No tip while `tipsEnabled` is false; otherwise JUCE's choice. */
    juce::String getTipFor (juce::Component&) override;

    /** False: no tip is ever shown. The window keeps running, so switching back on needs no
        new window. */
    bool tipsEnabled = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipWindowWithBypass)
};
