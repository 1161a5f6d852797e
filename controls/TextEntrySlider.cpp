/*
 * Extends a JUCE slider with a reset toggle, a typed entry on double-click, and SHIFT linking.
 * Mouse-downs, wheel turns and modifier changes set the owner's link flag, and each value change
 * or drag end writes the change since the last recorded value into the owner's delta. A
 * double-click grows the slider and shows an editable box, and getValueFromText reads what is
 * typed.
 */
#include "controls/TextEntrySlider.h"

#include "controls/LookAndFeelKnobBase.h"

#include <cmath>

namespace
{
// The slider sits this close to its parent's bottom edge or closer: the box opens above it.
constexpr int boxAboveWithinPixelsOfBottom = 30;
constexpr int valueBoxWidth = 100;

// Compared as the float 0.001 widened, strictly greater.
constexpr double resetTolerance = static_cast<double> (0.001f);
} // namespace

TextEntrySlider::TextEntrySlider()
{
    linkLastValue = getValue();
}

TextEntrySlider::~TextEntrySlider() = default;

void TextEntrySlider::mouseExit (const juce::MouseEvent& e)
{
    // Leaving the slider ends the link, even while SHIFT is still held.
    if (linkFlag != nullptr)
        *linkFlag = false;

    juce::Slider::mouseExit (e);
}

void TextEntrySlider::mouseDown (const juce::MouseEvent& e)
{
    updateLinkFlag (e.mods);
    juce::Slider::mouseDown (e);
}

void TextEntrySlider::mouseUp (const juce::MouseEvent& e)
{
    // A reset click is handled first and never opens the value box; JUCE's own handling runs after
    // either branch.
    if (isResetClick (e))
        toggleReset (e);
    else if (e.getNumberOfClicks() == 2 && textEntryOnDoubleClick)
        openValueBox();

    juce::Slider::mouseUp (e);
}

void TextEntrySlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    updateLinkFlag (e.mods);

    if (! isValueBoxOpen())
        juce::Slider::mouseWheelMove (e, wheel);
}

void TextEntrySlider::modifierKeysChanged (const juce::ModifierKeys& mods)
{
    updateLinkFlag (mods);
}

void TextEntrySlider::startedDragging()
{
    linkLastValue = getValue();
}

void TextEntrySlider::stoppedDragging()
{
    writeLinkDelta();
}

void TextEntrySlider::valueChanged()
{
    writeLinkDelta();
}

double TextEntrySlider::getValueFromText (const juce::String& text)
{
    auto t = text.trimStart();

    const auto suffix = getTextValueSuffix();

    if (suffix.isNotEmpty() && t.endsWith (suffix))
        t = t.length() <= suffix.length() ? juce::String() : t.dropLastCharacters (suffix.length());

    t = t.replace (",", ".");

    // Example: "1,5k" has become "1.5k", whose leading number 1.5 gives 1500.
    if (t.endsWithIgnoreCase ("k"))
        return t.getDoubleValue() * 1000.0;

    while (t.startsWith ("+"))
        t = t.substring (1).trimStart();

    // Example: "-6,5 dB" with suffix " dB" has become "-6.5" and reads -6.5.
    return t.initialSectionContainingOnly ("0123456789.,-").getDoubleValue();
}

bool TextEntrySlider::isResetClick (const juce::MouseEvent& e) noexcept
{
    return e.mods.isRightButtonDown() || e.mods.isAltDown();
}

void TextEntrySlider::toggleReset (const juce::MouseEvent& e)
{
    const auto target = e.mods.isShiftDown() ? altResetValue : resetValue;
    const auto value = getValue();
    auto newValue = valueBeforeReset;

    // Within 0.001 of the target counts as already there: at 0.0005 with target 0 the slider
    // returns to valueBeforeReset; at 0.5 it stores 0.5 and jumps to 0.
    if (std::abs (value - target) > resetTolerance)
    {
        valueBeforeReset = value;
        newValue = target;
    }

    // Synchronous, so listeners and valueChanged run before the click handling goes on.
    setValue (newValue, juce::sendNotificationSync);
}

void TextEntrySlider::updateLinkFlag (const juce::ModifierKeys& mods) noexcept
{
    if (linkFlag != nullptr)
        *linkFlag = mods.isShiftDown() && ! mods.isAltDown() && ! mods.isRightButtonDown();
}

void TextEntrySlider::writeLinkDelta() noexcept
{
    if (linkFlag == nullptr || linkDelta == nullptr)
        return;

    const auto value = getValue();
    *linkDelta = value - linkLastValue;
    // Example: last 2.0 and value 2.5 write 0.5; a further move to 2.3 then writes -0.2.
    linkLastValue = value;
}

bool TextEntrySlider::isValueBoxOpen() const
{
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->isBeingEdited())
            return true;

    return false;
}

void TextEntrySlider::openValueBox()
{
    // A box that is still set up belongs to an entry whose end is pending: one entry at a time.
    if (getTextBoxPosition() != NoTextBox)
        return;

    // The value bubble is hidden so that it does not show during the typed entry.
    if (auto* bubble = getCurrentPopupDisplay())
        bubble->setVisible (false);

    constexpr auto side = LookAndFeelKnobBase::valueEntrySideMargin;
    constexpr auto boxHeight = LookAndFeelKnobBase::valueEntryBoxHeight;

    const auto bounds = getBounds();
    // Example: parent 300 high and slider 40 high at y 240 give 240 > 230, so the box opens above.
    const auto above = bounds.getY() > getParentHeight() - bounds.getHeight() - boxAboveWithinPixelsOfBottom;

    setBounds (bounds.getX() - side, above ? bounds.getY() - boxHeight : bounds.getY(),
        bounds.getWidth() + 2 * side, bounds.getHeight() + boxHeight);
    // Editable box, 100 wide and 22 high, on the side towards which the slider grew.
    setTextBoxStyle (above ? TextBoxAbove : TextBoxBelow, false, valueBoxWidth, boxHeight);
    showTextBox();
}
