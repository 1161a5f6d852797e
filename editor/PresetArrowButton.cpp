/*
 * Draws an arrow button as a dark field with its normal or pressed picture, and passes the pointer
 * leaving it to an optional callback.
 */
#include "PresetArrowButton.h"

PresetArrowButton::PresetArrowButton (ImageDrawing::DensityPair upPicture, ImageDrawing::DensityPair downPicture)
    : normal (upPicture)
    , down (downPicture)
{
}

PresetArrowButton::~PresetArrowButton() = default;

void PresetArrowButton::mouseExit (const juce::MouseEvent&)
{
    if (onMouseExit != nullptr)
        onMouseExit();
}

void PresetArrowButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    g.fillAll (juce::Colour (fieldColour));
    // The picture fills a fixed 21 by 18 box from the top left, whatever the button's bounds.
    ImageDrawing::drawInBox (g, shouldDrawButtonAsDown ? down : normal, { 0.0f, 0.0f, 21.0f, 18.0f });
}
