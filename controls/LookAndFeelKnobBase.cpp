#include "controls/LookAndFeelKnobBase.h"

#include "controls/SliderLabelCompQEN.h"

namespace
{
const juce::Colour tooltipBackground { 0xff54587a };
constexpr float tooltipFontHeight = 13.0f;
constexpr float tooltipMaximumWidth = 400.0f;

/** Gives the slider back the bounds it had before the entry and removes its text box. A box
    that is gone was replaced or went with its slider: then nothing is pending. */
void endValueEntry (juce::Component::SafePointer<juce::Slider> sliderRef, juce::Component::SafePointer<juce::Label> boxRef)
{
    if (sliderRef == nullptr || boxRef == nullptr)
        return;

    auto& slider = *sliderRef;
    constexpr auto side = LookAndFeelKnobBase::valueEntrySideMargin;
    constexpr auto boxHeight = LookAndFeelKnobBase::valueEntryBoxHeight;

    // The box's side records which way the slider grew, so the slider returns exactly to where
    // it was wherever it sits in its parent.
    const auto grewUpwards = slider.getTextBoxPosition() == juce::Slider::TextBoxAbove;
    const auto enlarged = slider.getBounds();

    slider.setBounds (enlarged.getX() + side,
        grewUpwards ? enlarged.getY() + boxHeight : enlarged.getY(),
        enlarged.getWidth() - 2 * side,
        enlarged.getHeight() - boxHeight);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}
} // namespace

LookAndFeelKnobBase::LookAndFeelKnobBase()
{
    setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::black);
    setColour (juce::BubbleComponent::outlineColourId, juce::Colours::black);
}

LookAndFeelKnobBase::~LookAndFeelKnobBase() = default;

void LookAndFeelKnobBase::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>&, const juce::Rectangle<float>& body)
{
    juce::Path outline;
    outline.addRoundedRectangle (body.getX() - 5.0f, body.getY(), body.getWidth() + 5.0f, body.getHeight(), 5.0f, 5.0f, true, true, true, true);

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (outline);

    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

juce::Label* LookAndFeelKnobBase::createSliderTextBox (juce::Slider& slider)
{
    auto* box = new SliderLabelCompQEN();

    box->setJustificationType (juce::Justification::centred);
    box->setKeyboardType (juce::TextInputTarget::decimalKeyboard);

    box->setColour (juce::Label::textColourId, juce::Colours::black);
    box->setColour (juce::Label::backgroundColourId, slider.findColour (juce::Slider::textBoxBackgroundColourId));
    box->setColour (juce::Label::outlineColourId, juce::Colour (0x00ffffff));
    box->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    box->setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    box->setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00ffffff));
    box->setColour (juce::TextEditor::highlightColourId, juce::Colours::black);
    box->setColour (juce::Label::textWhenEditingColourId, juce::Colours::black);

    box->onEditorHide = [sliderRef = juce::Component::SafePointer<juce::Slider> (&slider),
                            boxRef = juce::Component::SafePointer<juce::Label> (box)]
    {
        if (sliderRef == nullptr || boxRef == nullptr)
            return;

        // Return, focus loss and clicks elsewhere have already copied the typed text into the
        // label; Escape has left the text the box opened with.
        const auto text = boxRef->getText();

        // This handler is the one place where the text reaches the slider: the slider's own
        // route from the edited label would apply it a second time.
        boxRef->onTextChange = nullptr;
        sliderRef->setValue (sliderRef->getValueFromText (text), juce::sendNotification);
        boxRef->setVisible (false);

        // Not here: JUCE's label code goes on using the box after this handler returns.
        juce::MessageManager::callAsync ([sliderRef, boxRef]
            { endValueEntry (sliderRef, boxRef); });
    };

    return box;
}

int LookAndFeelKnobBase::getSliderPopupPlacement (juce::Slider&)
{
    return juce::BubbleComponent::below;
}

void LookAndFeelKnobBase::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour (tooltipBackground);
    g.fillRoundedRectangle (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 0.0f);

    const auto textColour = findColour (juce::TooltipWindow::textColourId);
    layoutTooltipText (text, textColour).draw (g, { 7.0f, 2.0f, (float) width - 20.0f, (float) height });
}

juce::TextLayout LookAndFeelKnobBase::layoutTooltipText (const juce::String& text, juce::Colour colour) const
{
    juce::AttributedString attributed;
    attributed.append (text, juce::Font (tooltipFontHeight, juce::Font::bold), colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (attributed, tooltipMaximumWidth);
    return layout;
}
