/*
 * Draws the harmonics-type selector as the filmstrip frame that the slider's value and maximum
 * select, fitted into the whole area.
 */
#include "controls/LookAndFeelChoiceSwitchHarmType.h"

#include "BinaryData.h"
#include "controls/ImageDrawing.h"

void LookAndFeelChoiceSwitchHarmType::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float, float, float, juce::Slider& slider)
{
    ImageDrawing::drawFilmstripFrame (g, CORVANTA_DENSITY_PAIR (switchHarmType), slider.getMaximum(), slider.getValue(),
        { 0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height) });
}
