/*
 * Paints the whole notice by hand and ignores the button's state: a red rounded fill, the sparkle
 * image in a fixed box, then the text.
 */
#include "UpdateNotificationButton.h"

#include "BinaryData.h"
#include "controls/ImageDrawing.h"

UpdateNotificationButton::UpdateNotificationButton() = default;

UpdateNotificationButton::~UpdateNotificationButton() = default;

void UpdateNotificationButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = getWidth();
    const auto h = getHeight();

    g.setColour (juce::Colour (0xffe95050));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 4.0f);

    ImageDrawing::drawInBox (g, CORVANTA_DENSITY_PAIR (updateSparkle), { 11.0f, 6.0f, 26.0f, 26.0f });

    g.setColour (juce::Colours::white);
    g.setFont (14.0f);
    // The text starts to the right of the image box, which ends at x = 37, and keeps a 6-pixel
    // margin on the right: 46 + (w - 52) = w - 6.
    g.drawFittedText (getButtonText(), 46, 0, w - 52, h, juce::Justification::left, 1);
}
