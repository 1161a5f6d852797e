/*
 * A label created with an empty name and empty text, whose wheel handler does nothing.
 */
#include "controls/SliderLabelCompQEN.h"

SliderLabelCompQEN::SliderLabelCompQEN()
    : juce::Label ({}, {})
{
}

SliderLabelCompQEN::~SliderLabelCompQEN() = default;

void SliderLabelCompQEN::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
}
