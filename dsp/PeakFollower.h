#pragma once

#include <cmath>

/** Follows the peaks of a non-negative level with separate attack and release coefficients. */
struct PeakFollower
{
    double step (double x) noexcept
    {
        // A non-finite level counts as silence, so one corrupt sample cannot stick in the state.
        if (! std::isfinite (x))
            x = 0.0;

        const auto c = x > state ? attack : release;
        state = c * (state - x) + x;
        return state;
    }

    double state = 0.0;
    double attack = 0.0;
    double release = 0.0;
};
