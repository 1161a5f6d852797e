#pragma once

#include <cmath>
#include <complex>
#include <numeric>
#include <vector>

#include <juce_core/juce_core.h>

/** Frequency-response helpers for the filter tests: measured responses from impulse responses, and
    the exact responses of the analogue prototypes under the bilinear transform prewarped at the corner. */
namespace filter_response
{
using Complex = std::complex<double>;

constexpr double pi = 3.141592653589793;

/** The first `length` output samples for a unit impulse. */
template <typename ProcessSample>
std::vector<float> impulseResponse (ProcessSample&& processSample, size_t length)
{
    std::vector<float> h (length);

    for (size_t n = 0; n < length; ++n)
        h[n] = processSample (n == 0 ? 1.0f : 0.0f);

    return h;
}

/** The DTFT of an impulse response at one frequency. */
inline Complex responseAt (const std::vector<float>& h, double frequencyHz, double sampleRate)
{
    const auto omega = 2.0 * pi * frequencyHz / sampleRate;
    const auto step = std::polar (1.0, -omega);
    auto phasor = Complex (1.0, 0.0);
    auto sum = Complex (0.0, 0.0);

    for (auto sample : h)
    {
        sum += (double) sample * phasor;
        phasor *= step;
    }

    return sum;
}

inline double decibels (double gain) { return 20.0 * std::log10 (gain); }

/** The prototype's normalised frequency: tan (pi f / fs) / tan (pi fc / fs). */
inline double warped (double frequencyHz, double cornerHz, double sampleRate)
{
    return std::tan (pi * frequencyHz / sampleRate) / std::tan (pi * cornerHz / sampleRate);
}

/** 1 / (s^2 + k s + 1) */
inline Complex lowpass2 (double frequencyHz, double cornerHz, double sampleRate, double k)
{
    const auto s = Complex (0.0, warped (frequencyHz, cornerHz, sampleRate));
    return 1.0 / (s * s + k * s + 1.0);
}

/** s^2 / (s^2 + k s + 1) */
inline Complex highpass2 (double frequencyHz, double cornerHz, double sampleRate, double k)
{
    const auto s = Complex (0.0, warped (frequencyHz, cornerHz, sampleRate));
    return s * s / (s * s + k * s + 1.0);
}

/** 1 / (s + 1) */
inline Complex lowpass1 (double frequencyHz, double cornerHz, double sampleRate)
{
    const auto s = Complex (0.0, warped (frequencyHz, cornerHz, sampleRate));
    return 1.0 / (s + 1.0);
}

/** s / (s + 1) */
inline Complex highpass1 (double frequencyHz, double cornerHz, double sampleRate)
{
    const auto s = Complex (0.0, warped (frequencyHz, cornerHz, sampleRate));
    return s / (s + 1.0);
}

/** Low shelf of amplitude A (gain A^2 at DC, A at the corner, 1 far above) and damping k. */
inline Complex lowShelf (double frequencyHz, double cornerHz, double sampleRate, double A, double k)
{
    const auto s = Complex (0.0, warped (frequencyHz, cornerHz, sampleRate) * std::sqrt (A));
    return (s * s + k * A * s + A * A) / (s * s + k * s + 1.0);
}

/** The exact response of a cascade: second-order sections of the given Q values at the corner, then
    an optional first-order stage at its own corner (a multiple of the corner rounded to float; 0: none). */
struct Cascade
{
    bool highpass;
    std::vector<double> sectionQs;
    double onePoleCornerFactor;

    Complex at (double f, double fc, double fs) const
    {
        auto h = Complex (1.0, 0.0);

        for (auto q : sectionQs)
            h *= highpass ? highpass2 (f, fc, fs, 1.0 / q) : lowpass2 (f, fc, fs, 1.0 / q);

        if (onePoleCornerFactor > 0.0)
        {
            const auto corner = (double) (float) (onePoleCornerFactor * fc);
            h *= highpass ? highpass1 (f, corner, fs) : lowpass1 (f, corner, fs);
        }

        return h;
    }
};

/** Seeded white noise in -0.5 .. 0.5. */
inline std::vector<float> noise (size_t length, juce::int64 seed)
{
    juce::Random random (seed);
    std::vector<float> x (length);

    for (auto& sample : x)
        sample = random.nextFloat() - 0.5f;

    return x;
}
} // namespace filter_response
