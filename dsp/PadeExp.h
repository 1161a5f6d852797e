#pragma once

#include <algorithm>

/** Largest |x| for which padeExp is monotonic: its minimum lies at x = -6.1012 and its
    maximum at +6.1012, beyond which it turns back towards 1. */
constexpr double padeExpLimit = 6.1;

/** e^x by its [4/4] Pade approximant: close to std::exp for |x| up to about 2 and far cheaper.
    The argument is clamped to the monotonic range, so a larger decibel reduction or a shorter
    time never gives a larger factor. */
inline double padeExp (double x) noexcept
{
    x = std::clamp (x, -padeExpLimit, padeExpLimit);
    return (1680.0 + x * (840.0 + x * (180.0 + x * (20.0 + x))))
           / (1680.0 + x * (-840.0 + x * (180.0 + x * (-20.0 + x))));
}
