#pragma once

#include <span>

// One band of a factor table: every n up to upTo (and above the previous band's bound) gives
// factor. The last band of every table reaches INT_MAX.
struct SFactorBand
{
    int upTo = 0;
    double factor = 0.0;
};

inline double BandFactor(std::span<const SFactorBand> bands, int n)
{
    for (const SFactorBand &band : bands)
        if (n <= band.upTo)
            return band.factor;
    return bands.back().factor;
}
