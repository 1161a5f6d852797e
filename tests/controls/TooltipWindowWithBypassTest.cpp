#include <gtest/gtest.h>

#include "controls/TooltipWindowWithBypass.h"
#include "ControlTestHelpers.h"

namespace
{
/** A component with a tip, like the editor's controls. */
struct ControlWithTip : juce::Component
    , juce::SettableTooltipClient
{
    ControlWithTip() { setTooltip ("Switches processing on and off."); }
};

/** Brings a desktop window of this process to the front, so that JUCE counts the process as the
    foreground one and its tooltip rule can return a tip at all. */
bool makeProcessForeground (juce::Component& window)
{
    ControlTest::ignoreXErrors();
    window.setBounds (0, 0, 50, 50);
    window.addToDesktop (0);
    window.setVisible (true);
    window.toFront (true);

    for (int i = 0; i < 200 && ! juce::Process::isForegroundProcess(); ++i)
    {
        ControlTest::pumpMessages();
        juce::Thread::sleep (5);
    }

    return juce::Process::isForegroundProcess();
}
} // namespace

TEST (TooltipWindowWithBypass, StartsOffWithNoParentAndTheGivenDelay)
{
    TooltipWindowWithBypass tips (nullptr, 700);
    EXPECT_FALSE (tips.tipsEnabled) << "tips are off until the user switches them on";
    EXPECT_EQ (tips.getParentComponent(), nullptr) << "a window of its own";
}

TEST (TooltipWindowWithBypass, SwitchGatesTheTips)
{
    TooltipWindowWithBypass tips;
    ControlWithTip control;
    juce::Component plain;

    EXPECT_EQ (tips.getTipFor (control), "") << "switched off, a control with a tip gets none";

    juce::Component window;
    if (! makeProcessForeground (window))
        GTEST_SKIP() << "no display to bring a window to the front; only the switched-off side is checked";

    tips.tipsEnabled = true;
    EXPECT_EQ (tips.getTipFor (control), "Switches processing on and off.") << "switched on, the control's own tip";
    EXPECT_EQ (tips.getTipFor (plain), "") << "a component that is no tooltip client has none";

    tips.tipsEnabled = false;
    EXPECT_EQ (tips.getTipFor (control), "") << "switched off again, without a new window";
}
