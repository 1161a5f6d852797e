#pragma once

#include "controls/ImageDrawing.h"

#include <functional>

/** An arrow over the right end of the preset label: a dark field with the arrow picture, white
    while held down. The whole area takes clicks; the image-button base gets no images. */
class PresetArrowButton : public juce::ImageButton
{
public:
    PresetArrowButton (ImageDrawing::DensityPair upPicture, ImageDrawing::DensityPair downPicture);
    ~PresetArrowButton() override;

    void mouseExit (const juce::MouseEvent&) override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    std::function<void()> onMouseExit;

    static constexpr juce::uint32 fieldColour = 0xff212121;

private:
    const ImageDrawing::DensityPair normal, down;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetArrowButton)
};
