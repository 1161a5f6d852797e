/*
 * Returns an empty tip for every component while tipsEnabled is false; otherwise JUCE's own tip
 * lookup answers.
 */
#include "controls/TooltipWindowWithBypass.h"

TooltipWindowWithBypass::TooltipWindowWithBypass (juce::Component* parent, int delayMs)
    : juce::TooltipWindow (parent, delayMs)
{
}

TooltipWindowWithBypass::~TooltipWindowWithBypass() = default;

juce::String TooltipWindowWithBypass::getTipFor (juce::Component& component)
{
    if (! tipsEnabled)
        return {};

    return juce::TooltipWindow::getTipFor (component);
}
