#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The base of the knob and number-slider look-and-feels: a black value bubble below the slider,
    the typed-value text box, and the tooltip drawing.

    The text box is meant for a slider that was enlarged around it for the time of the entry (20
    pixels on each side, 22 taller on the box's side, as TextEntrySlider does): when the entry ends,
    the typed text is applied once and, on the next message-loop turn, the slider gets back its
    earlier bounds and loses the box. Removing the box later rather than from inside its own
    editor-hide notification keeps the box alive for JUCE's label code that runs after the
    notification. */
class LookAndFeelKnobBase : public juce::LookAndFeel_V4
{
public:
    LookAndFeelKnobBase();
    ~LookAndFeelKnobBase() override;

    /** A rounded rectangle reaching 5 pixels left of the body, without arrow, in the bubble's
        background and outline colours. */
    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip, const juce::Rectangle<float>& body) override;

    /** A SliderLabelCompQEN: black text, centred, decimal keyboard, white while editing. */
    juce::Label* createSliderTextBox (juce::Slider&) override;

    /** The value bubble goes below the slider. */
    int getSliderPopupPlacement (juce::Slider&) override;

    /** The tip left- and top-aligned at (7, 2) on a flat 0xff54587a window. */
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    /** The tip's text as bold 13-pixel lines of balanced length, at most 400 pixels wide,
        left-aligned (the window size comes from JUCE's own layout of the same text). */
    juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour) const;

    /** Pixels the slider grows by on each side, and upwards or downwards, for a typed entry. */
    static constexpr int valueEntrySideMargin = 20;
    static constexpr int valueEntryBoxHeight = 22;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelKnobBase)
};
