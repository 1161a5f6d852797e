/*
 * Draws the dynamics-mode switch as the frame of its filmstrip that the slider's value and maximum
 * select, fitted into the slider's whole area.
 */
#include "controls/LookAndFeelChoiceSwitchDynamicsMode.h"

#include "BinaryData.h"
#include "controls/ImageDrawing.h"

void LookAndFeelChoiceSwitchDynamicsMode::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float, float, float, juce::Slider& slider)
{
    ImageDrawing::drawFilmstripFrame (g, CORVANTA_DENSITY_PAIR (switchDynamicsMode), slider.getMaximum(), slider.getValue(),
        { 0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height) });
}
