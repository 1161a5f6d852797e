/*
 * Builds one 760 x 330 window holding sliders, dropdowns, buttons, toggles, a tooltip, a value
 * bubble and a balance meter, each drawn by one of the project's look-and-feels. It paints the
 * window at twice its size into a single image. The only check is that something is drawn. The
 * picture is meant to be looked at, and it is saved as a PNG when CORVANTA_GALLERY_DIR names a
 * folder. The children are owned by parts and by the meter, and the look-and-feels are locals, so
 * the test closes its text entry and detaches every look-and-feel before returning.
 */
#include <gtest/gtest.h>

#include "controls/ChoiceSwitch.h"
#include "controls/Dropdown.h"
#include "controls/LookAndFeelDropdown.h"
#include "controls/LookAndFeelDropdownAllCaps.h"
#include "controls/LookAndFeelKnobBase.h"
#include "controls/LookAndFeelNumberSlider.h"
#include "controls/LookAndFeelNumberSliderGreyLeft.h"
#include "controls/LookAndFeelPopupSliderLabelBig.h"
#include "controls/LookAndFeelPurpleTextButton.h"
#include "controls/LookAndFeelRoundedTextButton.h"
#include "controls/LookAndFeelVectorKnob.h"
#include "controls/LookAndFeelVectorToggleButton.h"
#include "controls/MultiCorrelationBalanceMeter.h"
#include "controls/TextEntrySlider.h"
#include "ControlTestHelpers.h"

using ControlTest::EmptyBubble;
using ControlTest::PaintedBy;

// A picture of the widgets and vector-drawn styles in their main states, for a person to look
// at: set CORVANTA_GALLERY_DIR to a folder and the test writes controls-widgets.png there.
TEST (ControlsGallery, DrawsEveryWidgetInItsMainStates)
{
    // Two device pixels per logical unit, so the saved picture is 1520 x 660.
    constexpr float scale = 2.0f;
    const juce::Rectangle<int> page (0, 0, 760, 330);

    LookAndFeelNumberSlider numberLnf;
    LookAndFeelNumberSliderGreyLeft greyLnf;
    LookAndFeelPopupSliderLabelBig bigLnf;
    LookAndFeelVectorKnob knobLnf;
    LookAndFeelDropdown dropdownLnf;
    LookAndFeelDropdownAllCaps allCapsLnf;
    LookAndFeelRoundedTextButton roundedLnf;
    LookAndFeelPurpleTextButton purpleLnf;
    LookAndFeelVectorToggleButton toggleLnf;

    juce::Component window;
    window.setBounds (page);
    // Owns every child except the meter; it is declared after the look-and-feels above, so these
    // components are destroyed before those look-and-feels.
    std::vector<std::unique_ptr<juce::Component>> parts;

    // Returns a raw pointer to the slider it has just handed over to parts, so the caller can keep
    // working with it; the cast is needed because parts stores plain components.
    const auto addSlider = [&] (juce::LookAndFeel& lnf, juce::Rectangle<int> bounds, double value, const juce::String& suffix)
    {
        auto slider = std::make_unique<TextEntrySlider>();
        slider->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // ±2.3562 radians is about ±135 degrees, a 270-degree sweep, and true stops a drag at the
        // two ends.
        slider->setRotaryParameters (-2.3562f, 2.3562f, true);
        slider->setRange (-60.0, 12.0, 0.1);
        slider->setTextValueSuffix (suffix);
        slider->setValue (value);
        slider->setLookAndFeel (&lnf);
        slider->setBounds (bounds);
        window.addAndMakeVisible (*slider);
        parts.push_back (std::move (slider));
        return static_cast<TextEntrySlider*> (parts.back().get());
    };

    addSlider (numberLnf, { 20, 20, 46, 30 }, -4.5, " dB");
    addSlider (greyLnf, { 90, 20, 60, 30 }, 3.0, " dB");
    addSlider (bigLnf, { 170, 20, 80, 30 }, 12.0, " dB");

    for (int i = 0; i < 3; ++i)
        addSlider (knobLnf, { 280 + i * 70, 10, 60, 60 }, -60.0 + 36.0 * i, {});

    // A typed entry in progress on a number slider near the bottom: the box opens above.
    auto* entry = addSlider (numberLnf, { 660, 284, 46, 30 }, 0.0, " dB");
    const auto centre = entry->getLocalBounds().getCentre().toFloat();
    // A release with a click count of 2 at the centre opens the typed entry that the picture
    // shows; hideTextBox closes it again near the end.
    entry->mouseUp (ControlTest::mouseEvent (*entry, centre, ControlTest::Mods::left, 2));

    for (int i = 0; i < 2; ++i)
    {
        auto dropdown = std::make_unique<Dropdown>();
        dropdown->choices = { "flat", "classic" };
        dropdown->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        dropdown->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        dropdown->setRange (0.0, 1.0, 1.0);
        // The cast gives both branches of the conditional the same pointer type.
        dropdown->setLookAndFeel (i == 0 ? static_cast<juce::LookAndFeel*> (&dropdownLnf) : &allCapsLnf);
        dropdown->setBounds (20 + i * 130, 90, 110, 28);
        window.addAndMakeVisible (*dropdown);
        parts.push_back (std::move (dropdown));
    }

    for (int i = 0; i < 4; ++i)
    {
        auto button = std::make_unique<juce::TextButton> (i < 2 ? "Load" : "Size");
        button->setLookAndFeel (i < 2 ? static_cast<juce::LookAndFeel*> (&roundedLnf) : &purpleLnf);
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff212121));
        button->setBounds (300 + i * 80, 90, 70, 28);
        // Odd-numbered buttons are drawn held down, so each button style shows both states.
        button->setState (i % 2 == 1 ? juce::Button::buttonDown : juce::Button::buttonNormal);
        window.addAndMakeVisible (*button);
        parts.push_back (std::move (button));
    }

    for (int i = 0; i < 2; ++i)
    {
        auto toggle = std::make_unique<juce::ToggleButton>();
        toggle->setLookAndFeel (&toggleLnf);
        toggle->setToggleState (i == 1, juce::dontSendNotification);
        toggle->setBounds (20 + i * 80, 140, 70, 28);
        window.addAndMakeVisible (*toggle);
        parts.push_back (std::move (toggle));
    }

    // The knob base's tooltip and value bubble, drawn as JUCE draws them in their windows.
    LookAndFeelKnobBase baseLnf;
    const juce::String tip ("Sets the frequency below which the stereo width is narrowed.");
    // The look-and-feel works out the tooltip's size for this text; only the position is then set
    // by hand.
    const auto tipBounds = baseLnf.getTooltipBounds (tip, {}, page).withPosition (200, 140);
    auto tooltip = std::make_unique<PaintedBy> ([&] (juce::Graphics& g)
        { baseLnf.drawTooltip (g, tip, tipBounds.getWidth(), tipBounds.getHeight()); });
    tooltip->setBounds (tipBounds);
    window.addAndMakeVisible (*tooltip);
    parts.push_back (std::move (tooltip));

    // drawBubble takes a bubble component; this one has no content and is never added to the
    // window.
    EmptyBubble bubble;
    bubble.setLookAndFeel (&baseLnf);
    auto bubbleArea = std::make_unique<PaintedBy> ([&] (juce::Graphics& g)
        { baseLnf.drawBubble (g, bubble, {}, { 10.0f, 5.0f, 60.0f, 20.0f }); });
    bubbleArea->setBounds (200, 190, 80, 30);
    window.addAndMakeVisible (*bubbleArea);
    parts.push_back (std::move (bubbleArea));

    std::atomic<float> value { 0.0f };
    auto meter = std::make_unique<MultiCorrelationBalanceMeter>();
    // The timer is stopped and the history cleared before the scripted values are fed in.
    meter->stopTimer();
    meter->setBounds (20, 240, 580, 80);
    meter->meter.resetHistory();
    meter->meter.smoothingCoefficients[0] = 0.9;
    meter->meter.smoothingCoefficients[1] = 0.1;
    meter->meter.smoothingCoefficients[2] = -0.9;
    // value is declared before the meter, so it outlives the pointer the meter keeps.
    meter->meter.valueSource = &value;
    window.addAndMakeVisible (*meter);

    // A trail swinging left and right, then a burst of anti-phase content.
    for (int i = 0; i < 119; ++i)
    {
        value = i < 100 ? 0.9f * std::sin ((float) i * 0.12f) : 1.95f;
        // Each pass paints the meter once at scale 1 with the current value and throws the image
        // away; the first 100 values follow a sine of amplitude 0.9, and the last 19 are 1.95.
        ControlTest::render (meter->meter, 1.0f);
    }

    const auto gallery = ControlTest::renderAt (page.getWidth(), page.getHeight(), scale, [&] (juce::Graphics& g)
        {
            g.fillAll (juce::Colour (0xff5a5a5a));
            window.paintEntireComponent (g, false); });

    EXPECT_FALSE (ControlTest::isTransparent (gallery, gallery.getBounds())) << "something is drawn";

    if (const auto folder = juce::SystemStats::getEnvironmentVariable ("CORVANTA_GALLERY_DIR", {}); folder.isNotEmpty())
    {
        const auto file = juce::File (folder).getChildFile ("controls-widgets.png");
        // A JUCE FileOutputStream on an existing file writes from its end, so the old picture is
        // removed first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk()) << "cannot write " << file.getFullPathName();
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (gallery, out)) << "the picture is written";
    }

    // Closes the typed entry opened above and runs the messages this queues while the slider and
    // its look-and-feel still exist.
    entry->hideTextBox (true);
    ControlTest::pumpMessages();

    // Every component is detached from its look-and-feel before the look-and-feel locals are
    // destroyed at the end of the scope.
    for (auto& part : parts)
        part->setLookAndFeel (nullptr);

    bubble.setLookAndFeel (nullptr);
}
