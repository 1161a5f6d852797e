/*
 * Samples the meter value once per paint, keeps its pixel position and signed value in two ring
 * buffers of historyLength entries, and draws them as a trail that fades with age. paint clips the
 * corners, draws the trail of earlier samples, then takes the new sample, draws the grid and moves
 * the smoothed marker one step towards it. writeIndex is shared by drawTrail and takeSample and
 * names the oldest entry while the trail is drawn. resetHistory puts every entry and the marker
 * back at the centre of the present width.
 */
#include "controls/CorrelationBalanceMeter.h"

#include <cmath>

namespace
{
constexpr float cornerSize = 14.0f;
constexpr float edgeBarsFrom = 1.9f;
constexpr float edgeBarWidthOfWidth = 0.025f;
const juce::Colour inPhaseColour { 0xcc5330ff };
const juce::Colour gridColour { 0xff7e7b81 };
const juce::Colour markerColour { 0xffe2ecfd };
} // namespace

// Fills both histories before the first paint; centrePosition uses the present width, which is
// zero until the component is laid out, so entries start at x 0 until resetHistory runs.
CorrelationBalanceMeter::CorrelationBalanceMeter()
    : positionHistory (static_cast<size_t> (historyLength), centrePosition())
    , valueHistory (static_cast<size_t> (historyLength), 0.0f)
{
}

CorrelationBalanceMeter::~CorrelationBalanceMeter() = default;

void CorrelationBalanceMeter::mouseDown (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDown (e);
}

void CorrelationBalanceMeter::resetHistory()
{
    const auto centre = centrePosition();
    smoothedPosition = static_cast<double> (centre);
    std::fill (positionHistory.begin(), positionHistory.end(), centre);
    std::fill (valueHistory.begin(), valueHistory.end(), 0.0f);
}

float CorrelationBalanceMeter::centrePosition() const noexcept
{
    const auto width = getWidth();
    // Halfway across, the position of value 0: (0 + 2) x width / 4 = width / 2, e.g. 100 for width
    // 200.
    return 0.0f + static_cast<float> (width + width) * 0.25f;
}

void CorrelationBalanceMeter::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    clipCorners (g);
    drawTrail (g);

    // Sampled after the trail is drawn, so the new entry first shows in the trail on the next
    // paint, while the marker follows it now.
    const auto position = takeSample();

    if (height > 0)
    {
        g.setColour (gridColour);

        // Lines at the positions of values 0, -1 and +1.
        for (const auto fraction : { 0.5f, 0.25f, 0.75f })
            g.fillRect (static_cast<int> (static_cast<float> (width) * fraction), 0, 1, height);
    }

    // With coefficients (a, 1 - a, -a) this is (1 - a) x position + a x previous; e.g. a = 0.9,
    // previous 100 and position 150 give 105.
    smoothedPosition = smoothingCoefficients[1] * static_cast<double> (position) - smoothingCoefficients[2] * smoothedPosition;
    const auto markerX = static_cast<float> (smoothedPosition);
    g.setColour (markerColour);
    g.fillRoundedRectangle (markerX - 1.0f, 2.0f, 3.0f, static_cast<float> (height) - 2.0f, 3.0f);

    g.setColour (juce::Colours::black);
    g.drawLine (0.0f, 0.0f, static_cast<float> (width), 0.0f, 3.0f);
}

void CorrelationBalanceMeter::clipCorners (juce::Graphics& g) const
{
    const auto bounds = getLocalBounds().toFloat();
    const auto halfHeight = getHeight() / 2;

    // Each flag rounds two corners: a rounded outline joined with a plain half that squares
    // the other two.
    if (roundTopCorners)
    {
        juce::Path shape;
        shape.addRoundedRectangle (bounds, cornerSize);
        shape.addRectangle (0, halfHeight, getWidth(), halfHeight);
        g.reduceClipRegion (shape);
    }

    // With both flags set, the two reductions intersect and all four corners are rounded.
    if (roundBottomCorners)
    {
        juce::Path shape;
        shape.addRoundedRectangle (bounds, cornerSize);
        shape.addRectangle (0, 0, getWidth(), halfHeight);
        g.reduceClipRegion (shape);
    }
}

void CorrelationBalanceMeter::drawTrail (juce::Graphics& g) const
{
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    const auto entries = historyLength;
    const auto newestFirst = static_cast<float> (writeIndex);

    for (int i = 0; static_cast<float> (i) < entries; ++i)
    {
        const auto index = static_cast<size_t> (i);
        // Counted from the oldest entry forwards: with writeIndex 5, entry 5 has age 0 and entry
        // 4, the newest, age 119, so freshness runs from 0 (invisible) to 119/120.
        const auto age = static_cast<float> (i) >= newestFirst ? static_cast<float> (i) - newestFirst
                                                               : static_cast<float> (i) + entries - newestFirst;
        const auto freshness = age / entries;
        const auto magnitude = std::abs (valueHistory[index]);

        // Beyond 1 the colour turns red, more opaque the stronger the anti-phase: magnitude 1.5
        // gives alpha 0.725, capped at 1.
        const auto base = magnitude <= 1.0f ? inPhaseColour
                                            : juce::Colours::red.withAlpha (juce::jlimit (0.0f, 1.0f, (magnitude - 1.0f) * 0.25f + 0.6f));
        g.setColour (base.withMultipliedAlpha (freshness));

        if (magnitude < edgeBarsFrom)
        {
            // Widens with anti-phase and stays centred on the position: magnitude 1.5 gives 4.5
            // pixels starting 1.75 left of it.
            const auto lineWidth = magnitude <= 1.0f ? 1.0f : (magnitude - 1.0f) * 5.0f + 2.0f;
            g.fillRect (positionHistory[index] - (lineWidth - 1.0f) * 0.5f, 0.0f, lineWidth, height);
        }
        else
        {
            // Strong anti-phase content has no position worth showing: both edges light up.
            const auto barWidth = width * edgeBarWidthOfWidth;
            g.fillRect (0.0f, 0.0f, barWidth, height);
            g.fillRect (width - barWidth, 0.0f, barWidth, height);
        }
    }
}

float CorrelationBalanceMeter::takeSample()
{
    const auto value = valueSource != nullptr ? valueSource->load (std::memory_order_relaxed) : 0.0f;
    // Maps -2..+2 onto 0..width: with width 200, value 1 lands at 150.
    const auto position = (value + 2.0f) * static_cast<float> (getWidth()) * 0.25f + 0.0f;
    const auto index = static_cast<size_t> (writeIndex);

    positionHistory[index] = position;
    valueHistory[index] = value;

    // Wraps after the last entry, leaving writeIndex on the oldest.
    if (static_cast<float> (++writeIndex) >= historyLength)
        writeIndex = 0;

    return position;
}
