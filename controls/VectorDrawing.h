#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Shapes and text that the vector-drawn look-and-feels share. */
namespace VectorDrawing
{
/** The font of the menus and text buttons. */
constexpr float buttonAndMenuFontHeight = 15.0f;
/** The border around popup-menu items. */
constexpr int menuBorderSize = 2;
/** The corner size of buttons and dropdown boxes. */
constexpr float boxCornerSize = 14.0f;

/** A component's bounds shrunk by half a pixel on every side, never negative in size. */
juce::Rectangle<float> halfPixelInset (int width, int height) noexcept;

/** Fills a button's box rounded at 14, with square corners on the sides where the button is
    connected to a neighbour (left and right only). */
void fillButtonBox (juce::Graphics&, const juce::Button&, juce::Colour fill);

/** A slider's text for its current value in the given area, with an ellipsis when too long. */
void drawValueText (juce::Graphics&, juce::Slider&, juce::Rectangle<int> area, juce::Justification);

/** A black box rounded at 14 over the slider's bounds, holding `text` in white, centred, in the
    context's current font, with an ellipsis when too long. */
void drawDropdownBox (juce::Graphics&, const juce::Slider&, const juce::String& text);
} // namespace VectorDrawing
