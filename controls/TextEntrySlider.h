#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The slider behind every knob and number slider of the editor.

    Besides JUCE's slider handling it offers:
    - a reset toggle: Alt-click or right-click jumps to `resetValue` (with SHIFT to
      `altResetValue`) and, when already there, back to the value before the jump;
    - a typed entry on a double-click: the slider grows by 20 pixels on each side and by 22 on
      the side of a value text box (above when the slider sits within 30 pixels of its parent's
      bottom, else below); the box comes from the look-and-feel, which for LookAndFeelKnobBase
      applies the text and shrinks the slider back when the entry ends;
    - text to value with "," as decimal point and a trailing "k" for thousands;
    - a link: while SHIFT is held, the slider writes whether it is linked through `linkFlag` and
      its latest change through `linkDelta`, so that its owner can move another slider by the
      opposite amount.

    The pointers do not own their targets; the owner keeps them alive while they are set. */
class TextEntrySlider : public juce::Slider
{
public:
    TextEntrySlider();
    ~TextEntrySlider() override;

    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** Not passed on while the value box is open: JUCE's wheel handling would close the box
        without discarding it, a path on which the box is still used after its editor-hide
        notification, and a wheel turn must not change a slider that is being typed into. */
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** Updates the link flag only. */
    void modifierKeysChanged (const juce::ModifierKeys&) override;

    void startedDragging() override;
    void stoppedDragging() override;
    void valueChanged() override;

    /** Reads a typed value: leading spaces and the text suffix go, "," counts as ".", a trailing
        "k" or "K" multiplies the leading number by 1000, leading "+" signs are skipped, and
        otherwise the leading run of digits, points, commas and minus signs is read; 0 when
        nothing can be read. */
    double getValueFromText (const juce::String& text) override;

    /** Value that Alt-click or right-click jumps to. */
    double resetValue = 0.0;
    /** Value to return to when the slider already sits at the reset value. */
    double valueBeforeReset = 0.0;
    /** A double-click opens the typed-value text box. */
    bool textEntryOnDoubleClick = true;
    /** Value that SHIFT with Alt-click or right-click jumps to. */
    double altResetValue = 0.0;
    /** Null: not linked. Else true while SHIFT without Alt and without the right button was held
        at the last mouse-down, wheel turn or modifier change, false once the mouse leaves. */
    bool* linkFlag = nullptr;
    /** Slider value at the last drag start or linked change; starts at the value on construction. */
    double linkLastValue = 0.0;
    /** Receives the value minus `linkLastValue` at each change while linked. */
    double* linkDelta = nullptr;

protected:
    /** True for a mouse event that toggles the reset: the right button or Alt. */
    static bool isResetClick (const juce::MouseEvent&) noexcept;

    /** Jumps to the reset target, or back to `valueBeforeReset` when already there. */
    void toggleReset (const juce::MouseEvent&);

private:
    void updateLinkFlag (const juce::ModifierKeys&) noexcept;
    void writeLinkDelta() noexcept;
    bool isValueBoxOpen() const;
    void openValueBox();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextEntrySlider)
};
