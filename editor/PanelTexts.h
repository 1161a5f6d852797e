#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The texts and choices of the control panel that do not depend on a live editor. */
namespace PanelTexts
{
/** The frequency knob's value: whole hertz, halves rounded away from zero. */
juce::String freqText (double value);

/** The width knob's value: one decimal and " %". */
juce::String widthText (double value);

/** The harmonics knob's value: one decimal and " %", or "Off" at 0.001 and below. */
juce::String harmonicsText (double value);

/** Which upgrade picture the prompt shows (0 full version, 1 harmonics, 2 stereo control, 3
    better sound), from the harmonics amount, the mode index and the width. random01 is asked
    only when the choice needs chance. */
int choosePromo (float harmonics, float mode, float width, const std::function<float()>& random01);

/** The paid edition's product page. */
juce::URL productPage();

/** The store account page from which an update is downloaded. */
juce::URL storeAccountPage();

/** The interface size as a scale factor: uiScale x 0.01, or 1 for a size outside what the
    editor can sensibly show (not above 0, or absurdly large). */
float interfaceScale (int uiScale) noexcept;

inline constexpr int minUiScale = 50;
inline constexpr int maxUiScale = 200;
} // namespace PanelTexts
