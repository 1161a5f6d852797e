#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>
#include <functional>
#include <optional>
#include <string>

namespace juce
{
// The Linux message loop's single step; runDispatchLoopUntil is not built without modal loops.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace ControlTest
{
/** Runs every message that is already queued, and those that they queue in turn. */
inline void pumpMessages()
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

/** Keeps X errors from ending the test run. A plug-in leaves X errors to its host's handler, so
    JUCE installs none here; on a display without a window manager (a bare Xvfb) JUCE's desktop
    windows cause harmless ones, which Xlib's default handler would turn into an exit. Call it
    before a test puts a window on the desktop. */
inline void ignoreXErrors()
{
    [[maybe_unused]] static const bool installed = []
    {
        using Handler = int (*) (void*, void*);
        using SetHandler = Handler (*) (Handler);

        if (auto* library = dlopen ("libX11.so.6", RTLD_LAZY))
            if (auto* symbol = dlsym (library, "XSetErrorHandler"))
                reinterpret_cast<SetHandler> (symbol) ([] (void*, void*)
                    { return 0; });

        return true;
    }();
}

/** A transparent image of `width` x `height` logical units at `scale` device pixels per unit,
    painted by `paint` through a context that reports that scale. */
inline juce::Image renderAt (int width, int height, float scale, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) width * scale), juce::roundToInt ((float) height * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    paint (g);
    return image;
}

/** A component and its children painted into an image at a scale. */
inline juce::Image render (juce::Component& component, float scale)
{
    return renderAt (component.getWidth(), component.getHeight(), scale, [&component] (juce::Graphics& g)
        { component.paintEntireComponent (g, false); });
}

inline juce::uint32 argbAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

/** Empty when `actual`, read from (offsetX, offsetY) on, holds exactly the pixels of
    `expected`; otherwise where and how the first difference shows, and how many differ. */
inline std::string compareRegion (const juce::Image& actual, int offsetX, int offsetY, const juce::Image& expected)
{
    if (! expected.isValid())
        return "the expected image is invalid";

    if (offsetX < 0 || offsetY < 0 || offsetX + expected.getWidth() > actual.getWidth() || offsetY + expected.getHeight() > actual.getHeight())
        return "the expected image does not fit in the rendered one";

    int differing = 0;
    std::string first;

    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
        {
            const auto want = argbAt (expected, x, y);
            const auto got = argbAt (actual, x + offsetX, y + offsetY);

            if (want != got && differing++ == 0)
                first = "pixel (" + std::to_string (x) + ", " + std::to_string (y) + ") is "
                        + juce::String::toHexString ((int) got).toStdString() + ", expected "
                        + juce::String::toHexString ((int) want).toStdString();
        }

    if (differing == 0)
        return {};

    return first + " (" + std::to_string (differing) + " pixels differ)";
}

/** Empty when both images have the same size and pixels. */
inline std::string compareImages (const juce::Image& actual, const juce::Image& expected)
{
    if (actual.getBounds() != expected.getBounds())
        return "size " + actual.getBounds().toString().toStdString() + " instead of " + expected.getBounds().toString().toStdString();

    return compareRegion (actual, 0, 0, expected);
}

/** True when no pixel of the rectangle has any alpha. */
inline bool isTransparent (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}

/** Modifier sets of the clicks the tests make. */
namespace Mods
{
    inline const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
    inline const juce::ModifierKeys right { juce::ModifierKeys::rightButtonModifier };
    inline const juce::ModifierKeys altLeft { juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier };
    inline const juce::ModifierKeys shiftLeft { juce::ModifierKeys::shiftModifier | juce::ModifierKeys::leftButtonModifier };
    inline const juce::ModifierKeys shiftRight { juce::ModifierKeys::shiftModifier | juce::ModifierKeys::rightButtonModifier };
    inline const juce::ModifierKeys shiftAltLeft { juce::ModifierKeys::shiftModifier | juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier };
    inline const juce::ModifierKeys ctrlLeft { juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier };
    inline const juce::ModifierKeys shiftOnly { juce::ModifierKeys::shiftModifier };
} // namespace Mods

/** A component drawn by a function, to show a look-and-feel's drawing outside its window. */
struct PaintedBy : juce::Component
{
    explicit PaintedBy (std::function<void (juce::Graphics&)> f)
        : draw (std::move (f))
    {
    }

    void paint (juce::Graphics& g) override { draw (g); }

    std::function<void (juce::Graphics&)> draw;
};

/** A bubble with no content, for drawing a look-and-feel's bubble shape. */
struct EmptyBubble : juce::BubbleComponent
{
    void getContentSize (int& w, int& h) override { w = h = 0; }
    void paintContent (juce::Graphics&, int, int) override {}
};

/** A mouse event on `component` as JUCE would deliver it, built by hand. */
inline juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods,
    int clicks = 1, bool dragged = false, std::optional<juce::Point<float>> downPosition = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
        juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
        juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
        &component, &component, now, downPosition.value_or (position), now, clicks, dragged);
}
} // namespace ControlTest
