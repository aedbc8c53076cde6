#pragma once

namespace qen::astro {

struct VsopTerm
{
    double amplitude;
    double phase;
    double frequency;
};

struct VsopSeries
{
    const VsopTerm *terms;
    int count;
};

// Series of increasing powers of time (Julian millennia from J2000).
extern const VsopSeries kEarthLongitude[];
extern const VsopSeries kEarthDistance[];
extern const int kEarthLongitudeOrders;
extern const int kEarthDistanceOrders;

} // namespace qen::astro
