/*
 * A mouse-up either toggles the inherited reset or, when the mouse was not dragged, turns the
 * press height into a segment and sets its value asynchronously.
 */
#include "controls/ChoiceSwitch.h"

#include "controls/ChoiceText.h"

#include <limits>

ChoiceSwitch::ChoiceSwitch() = default;

ChoiceSwitch::~ChoiceSwitch() = default;

void ChoiceSwitch::mouseUp (const juce::MouseEvent& e)
{
    if (isResetClick (e))
        toggleReset (e);
    else if (! e.mouseWasDraggedSinceMouseDown())
        selectSegmentAt (e);

    // The plain slider's mouse-up: TextEntrySlider's would open a value box on a double-click.
    juce::Slider::mouseUp (e);
}

juce::String ChoiceSwitch::getTextFromValue (double value)
{
    return choiceText (choices, value);
}

void ChoiceSwitch::selectSegmentAt (const juce::MouseEvent& e)
{
    const auto height = getHeight();
    const auto maximum = getMaximum();
    // With a height of 100 and 6 %, the pad is 6 px.
    const auto pad = static_cast<int> (clickPaddingPercent * static_cast<double> (0.01f) * height);

    // A switch lower than its number of positions has no segment to select.
    const auto segment = static_cast<double> (height) / (1.0 + maximum);

    if (! (segment >= 1.0 && segment < static_cast<double> (std::numeric_limits<int>::max())))
        return;

    const auto index = (e.getMouseDownY() - pad) / static_cast<int> (segment);
    const auto newValue = firstChoiceAtTop ? static_cast<double> (index) : maximum - index;
    const auto current = getValue();

    if (newValue != current)
    {
        // The value is saved so that a second click on the same segment returns to it.
        valueBeforeReset = current;
        setValue (newValue, juce::sendNotificationAsync);
    }
    else
    {
        setValue (valueBeforeReset, juce::sendNotificationAsync);
    }

    repaint();
}
