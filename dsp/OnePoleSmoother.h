#pragma once

#include <cmath>

/** A one-pole low-pass in double precision, used to smooth control signals. */
struct OnePoleSmoother
{
    /** Puts the corner at frequencyHz; owners pass their sample rate truncated to a whole number. */
    void setFrequency (double frequencyHz, double sampleRate) noexcept
    {
        const auto a = std::exp (minusTwoPi * frequencyHz / sampleRate);
        coefficients[0] = a;
        coefficients[1] = 1.0 - a;
        coefficients[2] = -a;
    }

    double step (double x) noexcept
    {
        state = coefficients[1] * x - coefficients[2] * state;
        return state;
    }

    double minusTwoPi = -6.283185307179586;
    double coefficients[3] = { 0.0, 0.0, 0.0 };
    double state = 0.0;
};
