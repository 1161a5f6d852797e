/*
 * Sets a low-shelf's coefficients from a gain, a slope and the crossover cutoff, and sizes and
 * zeroes the shelf's states. The shelf corner is the cutoff times a rational function of the gain,
 * with one fitted function per slope.
 */
#include "vk_MakeUpShelf.h"

namespace vk
{
namespace
{
    // Corner = f * (|G| a + b) / (G^2 c + |G| d + 1), fitted per slope; Q per slope.
    struct CornerFit
    {
        double a, b, d, c;
        float q;
    };

    constexpr CornerFit fits[6] = {
        { 4.5746167998444, 10.3645313548659, 3.79320164255718, 0.284025573641264, 0.421f },
        { 5.32159541811872, 10.6042610417441, 3.57725908157967, 0.28088628878399, 0.518f },
        { 5.78112744509351, 9.83968991928976, 4.34857720687686, 0.337349934151653, 0.566f },
        { 2.53232092453203, 3.1014361448547, 2.23196755611999, 0.0998160115000167, 0.702f },
        { 2.60057047096987, 2.56543138516451, 2.42882700272731, 0.114821693508747, 0.707f },
        { 1.02589272489294, 2.20535736136958, 2.7497583748066, 0.179777523331255, 0.605f },
    };
} // namespace

void updateMakeUpShelf (LowShelfSection& shelf, float gainDb, juce::int32 slope, long sampleRate, float cutoffHz) noexcept
{
    // Asserts only in debug builds. The check below makes release builds return with the
    // coefficients unchanged, and it also keeps the index into fits in range.
    jassert (slope >= 0 && slope < 6 && sampleRate > 0);
    if (slope < 0 || slope >= 6 || sampleRate <= 0)
        return;

    const auto& fit = fits[slope];
    const auto magnitude = std::abs ((double) gainDb);
    // At 0 dB the ratio is b alone: for slope 0 that is about 10.36, so a 1 kHz cutoff gives a
    // corner near 10.4 kHz. For large gains the G squared term dominates and the ratio falls.
    const auto ratio = (float) ((magnitude * fit.a + fit.b) / ((double) (gainDb * gainDb) * fit.c + (magnitude * fit.d + 1.0)));
    const auto corner = std::min (20000.0f, ratio * cutoffHz);
    // A is the square root of the linear gain: +6 dB gives about 1.41.
    const auto A = std::pow (10.0f, gainDb / 40.0f);

    setLowShelfCoefficients (shelf, A, lowShelfG (corner, (float) sampleRate, A), 1.0f / fit.q);
}

void prepareMakeUpShelf (LowShelfSection& shelf, size_t numChannels)
{
    shelf.channelIc1eq.assign (numChannels, 0.0f);
    shelf.channelIc2eq.assign (numChannels, 0.0f);
    shelf.ic1eq = shelf.ic2eq = 0.0f;
}
} // namespace vk
