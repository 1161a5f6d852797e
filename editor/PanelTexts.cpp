/*
 * Stateless helpers that format knob values as text, pick the upgrade-prompt picture, build the
 * two web addresses and map the stored interface size to a scale factor. Only choosePromo takes
 * outside input, through its random01 callback.
 */
#include "PanelTexts.h"

#include <cmath>

namespace PanelTexts
{
juce::String freqText (double value)
{
    // std::round takes halves away from zero, as the knob shows them.
    return juce::String ((juce::int64) std::round (value));
}

juce::String widthText (double value)
{
    return juce::String (value, 1) + " %";
}

juce::String harmonicsText (double value)
{
    // The same 0.001 threshold the editor uses to reset harmonics; 12.34 shows "12.3 %".
    if (value > 0.001)
        return juce::String (std::abs (value), 1) + " %";

    return "Off";
}

int choosePromo (float harmonics, float mode, float width, const std::function<float()>& random01)
{
    // The first matching rule wins. For example, harmonics 5, mode 0 and width 80 give 3 when
    // random01 returns 0.5, and 0 when it returns 0.2.
    if (harmonics > 10.0f)
        return random01() > 0.38f ? 1 : 3;

    if (mode == 1.0f)
        return random01() > 0.38f ? 2 : 3;

    if (width < 99.0f)
        return random01() > 0.38f ? 3 : 0;

    return 0;
}

juce::URL productPage()
{
    return juce::URL ("https://velkaro.audio/corvanta-pro.html");
}

juce::URL storeAccountPage()
{
    // Kept as Base64 text, decoded at each use.
    juce::MemoryOutputStream decoded;
    juce::Base64::convertFromBase64 (decoded, "aHR0cHM6Ly92ZWxrYXJvLmF1ZGlvL2FjY291bnQvZG93bmxvYWRz");
    return juce::URL (decoded.toUTF8());
}

float interfaceScale (int uiScale) noexcept
{
    // 125 gives 1.25 and 200 gives 2.0, while 40 or 201 fall back to 1.
    if (uiScale < minUiScale || uiScale > maxUiScale)
        return 1.0f;

    return (float) ((double) uiScale * 0.01);
}
} // namespace PanelTexts
