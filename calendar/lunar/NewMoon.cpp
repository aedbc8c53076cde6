/*
 * Computes new-moon instants from a lunation number. The mean phase is advanced k synodic months
 * and then corrected by periodic lunar and planetary terms in Terrestrial Time. chinaTime shifts
 * the result to UTC+8 through ΔT, and nearestLunation inverts only the mean term.
 */
#include "NewMoon.h"

#include "DeltaT.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace qen::astro {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// Mean length of a lunation in days, the step per unit of k.
constexpr double kSynodicMonth = 29.530588861;
constexpr double kFirstNewMoon = 2451550.09766;

// Planetary arguments A1..A14: start and motion per lunation (degrees), and weight (days).
struct PlanetaryTerm
{
    double start, perLunation, weight;
};
constexpr PlanetaryTerm kPlanetary[] = {
    {299.77, 0.107408, 0.000325}, {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
    {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
    {207.14, 2.453732, 0.000060}, {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
    {207.19, 0.121824, 0.000042}, {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
    {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
};

} // namespace

double NewMoon::julianEphemerisDay(int lunation)
{
    const double k = lunation;
    // t counts Julian centuries from lunation 0 as k / 1236.85. The t² to t⁴ terms bend the mean
    // phase over long spans.
    const double t = k / 1236.85, t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    double jde = kFirstNewMoon + kSynodicMonth * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    // e scales every correction containing the Sun's anomaly m, and is squared where 2m appears,
    // so these terms weaken as t grows.
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double m = (2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3) * kDegree;
    const double mp = (201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4) * kDegree;
    const double f = (160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4) * kDegree;
    const double om = (124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3) * kDegree;

    jde += -0.40720 * std::sin(mp) + 0.17241 * e * std::sin(m) + 0.01608 * std::sin(2 * mp)
        + 0.01039 * std::sin(2 * f) + 0.00739 * e * std::sin(mp - m) - 0.00514 * e * std::sin(mp + m)
        + 0.00208 * e * e * std::sin(2 * m) - 0.00111 * std::sin(mp - 2 * f) - 0.00057 * std::sin(mp + 2 * f)
        + 0.00056 * e * std::sin(2 * mp + m) - 0.00042 * std::sin(3 * mp) + 0.00042 * e * std::sin(m + 2 * f)
        + 0.00038 * e * std::sin(m - 2 * f) - 0.00024 * e * std::sin(2 * mp - m) - 0.00017 * std::sin(om)
        - 0.00007 * std::sin(mp + 2 * m) + 0.00004 * std::sin(2 * mp - 2 * f) + 0.00004 * std::sin(3 * m)
        + 0.00003 * std::sin(mp + m - 2 * f) + 0.00003 * std::sin(2 * mp + 2 * f) - 0.00003 * std::sin(mp + m + 2 * f)
        + 0.00003 * std::sin(mp - m + 2 * f) - 0.00002 * std::sin(mp - m - 2 * f) - 0.00002 * std::sin(3 * mp + m)
        + 0.00002 * std::sin(4 * mp);

    for (int i = 0; i < int(std::size(kPlanetary)); ++i) {
        // Each planetary argument advances linearly with k; only the first also gets a t² term.
        double a = kPlanetary[i].start + kPlanetary[i].perLunation * k;
        if (i == 0)
            a -= 0.009173 * t2;
        jde += kPlanetary[i].weight * std::sin(a * kDegree);
    }
    return jde;
}

double NewMoon::chinaTime(int lunation)
{
    const double jde = julianEphemerisDay(lunation);
    // ΔT is given in seconds, so dividing by 86400 turns TT into UT, and 8/24 of a day moves it to
    // UTC+8.
    return jde - deltaTSeconds(jde) / 86400.0 + 8.0 / 24.0;
}

int NewMoon::nearestLunation(double julianDay)
{
    // Uses only the mean lunation, so the answer can be one off near a half. lround rounds halves
    // away from zero. For example, kFirstNewMoon + 10.4 * kSynodicMonth gives 10, and
    // computeMonths walks from there to the exact lunation.
    return int(std::lround((julianDay - kFirstNewMoon) / kSynodicMonth));
}

} // namespace qen::astro
