#pragma once

#include <juce_core/juce_core.h>

/** The text of choice (int) value, truncated toward zero; empty outside the choices. */
inline juce::String choiceText (const juce::StringArray& choices, double value)
{
    // Tested as a double first, so that no value outside the int range is converted.
    if (! (value > -1.0 && value < static_cast<double> (choices.size())))
        return {};

    return choices[static_cast<int> (value)];
}
