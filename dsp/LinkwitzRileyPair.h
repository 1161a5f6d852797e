#pragma once

#include <cmath>

/** A fourth-order Linkwitz-Riley low-pass for a stereo pair: the arithmetic of JUCE's
    dsp::LinkwitzRileyFilter<float> (same coefficients, same operations in the same order, so the
    same output to the bit), with both channels advanced in one call that the compiler can inline,
    so a block runs with the states in registers and the two channels' chains overlapped. */
struct LinkwitzRileyPair
{
    /** The coefficients for a cutoff at a sample rate, as JUCE's filter computes them. */
    void setCutoff (float cutoffHz, double sampleRate) noexcept
    {
        g = (float) std::tan (3.141592653589793 * (double) cutoffHz / sampleRate);
        R2 = (float) std::sqrt (2.0);
        h = (float) (1.0 / (1.0 + R2 * g + g * g));
    }

    void reset() noexcept
    {
        for (auto* s : { s1, s2, s3, s4 })
            s[0] = s[1] = 0.0f;
    }

    /** One sample of each channel through the low-pass, in place. */
    void process (float& left, float& right) noexcept
    {
        left = step (0, left);
        right = step (1, right);
    }

    float g = 0.0f, R2 = 0.0f, h = 0.0f;
    float s1[2] {}, s2[2] {}, s3[2] {}, s4[2] {};

private:
    float step (int ch, float x) noexcept
    {
        const auto yH = (x - (R2 + g) * s1[ch] - s2[ch]) * h;
        const auto yB = g * yH + s1[ch];
        s1[ch] = g * yH + yB;
        const auto yL = g * yB + s2[ch];
        s2[ch] = g * yB + yL;

        const auto yH2 = (yL - (R2 + g) * s3[ch] - s4[ch]) * h;
        const auto yB2 = g * yH2 + s3[ch];
        s3[ch] = g * yH2 + yB2;
        const auto yL2 = g * yB2 + s4[ch];
        s4[ch] = g * yB2 + yL2;
        return yL2;
    }
};
