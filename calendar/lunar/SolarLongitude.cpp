/*
 * Computes the Sun's apparent longitude and the instant it reaches a given value. apparent sums
 * the VSOP87 Earth series, turns heliocentric into geocentric by adding π, precesses from J2000 to
 * the equinox of date, and adds the FK5, nutation and aberration corrections. instantChinaTime
 * moves a UT estimate to TT and takes Newton steps, first with the cheap lowPrecision model and
 * then with apparent. It returns the instant as a UTC+8 Julian day.
 */
#include "SolarLongitude.h"

#include "DeltaT.h"
#include "Vsop87Earth.h"

#include <cmath>
#include <numbers>

namespace qen::astro {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kArcsec = kDegree / 3600.0;
constexpr double kJ2000 = 2451545.0;
constexpr double kChinaOffsetDays = 8.0 / 24.0;

// Horner form over the orders: total = L0 + τ(L1 + τ(L2 + ...)), where each Lk sums A·cos(B + Cτ).
// The longitude comes out in radians.
double sumSeries(const VsopSeries *series, int orders, double tau)
{
    double total = 0.0;
    for (int order = orders - 1; order >= 0; --order) {
        double sum = 0.0;
        const VsopSeries &s = series[order];
        for (int i = 0; i < s.count; ++i)
            sum += s.terms[i].amplitude * std::cos(s.terms[i].phase + s.terms[i].frequency * tau);
        total = total * tau + sum;
    }
    return total;
}

// Maps a difference into [-180, 180) so that Newton steps take the short way round. For example,
// 350 becomes -10 and -350 becomes 10. With a target of 0 and a model value of 359.9, the
// difference is +0.1 instead of -359.9.
double wrapDegrees(double d)
{
    d = std::fmod(d, 360.0);
    if (d < -180.0)
        d += 360.0;
    else if (d >= 180.0)
        d -= 360.0;
    return d;
}

// IAU 1980 nutation in longitude: the terms of at least 0.0003"; multiples of D, M, M', F, Omega.
struct NutationTerm
{
    signed char d, m, mp, f, om;
    double constant, perCentury; // 0.0001"
};
constexpr NutationTerm kNutation[] = {
    {0, 0, 0, 0, 1, -171996, -174.2}, {-2, 0, 0, 2, 2, -13187, -1.6}, {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2}, {0, 1, 0, 0, 0, 1426, -3.4}, {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2}, {0, 0, 0, 2, 1, -386, -0.4}, {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5}, {-2, 0, 1, 0, 0, -158, 0}, {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0}, {2, 0, 0, 0, 0, 63, 0}, {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0}, {0, 0, -1, 0, 1, -58, -0.1}, {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0}, {0, 0, -2, 2, 1, 46, 0}, {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0}, {0, 0, 2, 0, 0, 29, 0}, {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0}, {-2, 0, 0, 2, 0, -22, 0}, {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1}, {2, 0, -1, 0, 1, 16, 0}, {-2, 2, 0, 2, 2, -16, 0.1},
    {0, 1, 0, 0, 1, -15, 0}, {-2, 0, 1, 0, 1, -13, 0}, {0, -1, 0, 0, 1, -12, 0},
    {0, 0, 2, -2, 0, 11, 0}, {2, 0, -1, 2, 1, -10, 0}, {2, 0, 1, 2, 2, -8, 0},
    {0, 1, 0, 2, 2, 7, 0}, {-2, 1, 1, 0, 0, -7, 0}, {0, -1, 0, 2, 2, -7, 0},
    {2, 0, 0, 2, 1, -7, 0}, {2, 0, 1, 0, 0, 6, 0}, {-2, 0, 2, 2, 2, 6, 0},
    {-2, 0, 1, 2, 1, 6, 0}, {2, 0, -2, 0, 1, -6, 0}, {2, 0, 0, 0, 1, -6, 0},
    {0, -1, 1, 0, 0, 5, 0}, {-2, -1, 0, 2, 1, -5, 0}, {-2, 0, 0, 0, 1, -5, 0},
    {0, 0, 2, 2, 1, -5, 0}, {-2, 0, 2, 0, 1, 4, 0}, {-2, 1, 0, 2, 1, 4, 0},
    {0, 0, 1, -2, 0, 4, 0}, {-1, 0, 1, 0, 0, -4, 0}, {-2, 1, 0, 0, 0, -4, 0},
    {1, 0, 0, 0, 0, -4, 0}, {0, 0, 1, 2, 0, 3, 0}, {0, 0, -2, 2, 2, -3, 0},
    {-1, -1, 1, 0, 0, -3, 0}, {0, 1, 1, 0, 0, -3, 0}, {0, -1, 1, 2, 2, -3, 0},
    {2, -1, -1, 2, 2, -3, 0}, {0, 0, 3, 2, 2, -3, 0}, {2, -1, 0, 2, 2, -3, 0},
};

} // namespace

double SolarLongitude::nutationInLongitudeArcsec(double t)
{
    const double t2 = t * t, t3 = t2 * t;
    // The multiples D, M, M', F and Ω of the table, in radians, with t in Julian centuries.
    const double d = (297.85036 + 445267.111480 * t - 0.0019142 * t2 + t3 / 189474) * kDegree;
    const double m = (357.52772 + 35999.050340 * t - 0.0001603 * t2 - t3 / 300000) * kDegree;
    const double mp = (134.96298 + 477198.867398 * t + 0.0086972 * t2 + t3 / 56250) * kDegree;
    const double f = (93.27191 + 483202.017538 * t - 0.0036825 * t2 + t3 / 327270) * kDegree;
    const double om = (125.04452 - 1934.136261 * t + 0.0020708 * t2 + t3 / 450000) * kDegree;
    double sum = 0.0;
    for (const NutationTerm &n : kNutation)
        sum += (n.constant + n.perCentury * t) * std::sin(n.d * d + n.m * m + n.mp * mp + n.f * f + n.om * om);
    // The table's coefficients are in units of 0.0001 arcsecond.
    return sum * 1e-4;
}

double SolarLongitude::apparent(double jde)
{
    // The VSOP series take Julian millennia; precession and nutation take centuries.
    const double tau = (jde - kJ2000) / 365250.0;
    const double t = tau * 10.0;
    const double earthLongitude = sumSeries(kEarthLongitude, kEarthLongitudeOrders, tau);
    const double distance = sumSeries(kEarthDistance, kEarthDistanceOrders, tau);

    // From the J2000 ecliptic to the ecliptic and mean equinox of date (IAU 2006 precession);
    // the Sun's latitude is below an arcsecond and is taken as zero.
    const double pA = (5028.796195 * t + 1.1054348 * t * t + 0.00007964 * t * t * t) * kArcsec;
    const double piA = (46.998973 * t - 0.0334926 * t * t - 0.00012559 * t * t * t) * kArcsec;
    const double bigPiA = (629546.7936 - 867.95758 * t + 0.157992 * t * t) * kArcsec;
    // Adding π reverses the Earth's heliocentric direction into the Sun's geocentric longitude.
    const double lambda = earthLongitude + std::numbers::pi;
    const double a = std::cos(piA) * std::sin(bigPiA - lambda);
    const double b = std::cos(bigPiA - lambda);
    // atan2 rotates the longitude about the node bigPiA by the inclination piA, then pA adds the
    // accumulated precession. The sum is converted to degrees.
    double degrees = (pA + bigPiA - std::atan2(a, b)) / kDegree;

    // FK5 frame, nutation, aberration.
    degrees += (-0.09033 + nutationInLongitudeArcsec(t) - 20.4898 / distance) / 3600.0;
    // fmod keeps the sign, so negative results are lifted into [0, 360).
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double SolarLongitude::lowPrecision(double jde, double *degreesPerDay)
{
    // Meeus's low-precision Sun: mean longitude plus the equation of centre c, with the constant
    // and Ω term giving apparent longitude. The result is not reduced to 0..360, because callers
    // compare it only through wrapDegrees. degreesPerDay must point to writable storage.
    const double t = (jde - kJ2000) / 36525.0;
    const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) * kDegree;
    const double c = (1.914602 - 0.004817 * t) * std::sin(m) + (0.019993 - 0.000101 * t) * std::sin(2 * m)
        + 0.000289 * std::sin(3 * m);
    // dc/dm is per radian of anomaly. Multiplying by m's rate in radians per century, adding l0's
    // rate and dividing by 36525 gives degrees per day, about 0.96 to 1.02. The slow t-dependent
    // parts are ignored.
    const double dcdm = 1.914602 * std::cos(m) + 0.039986 * std::cos(2 * m) + 0.000867 * std::cos(3 * m);
    *degreesPerDay = (36000.76983 + dcdm * kDegree * 35999.05029) / 36525.0;
    const double om = (125.04 - 1934.136 * t) * kDegree;
    return l0 + c - 0.00569 - 0.00478 * std::sin(om);
}

double SolarLongitude::instantChinaTime(double degrees, double estimate)
{
    // The estimate is UT, and both theories need TT.
    double jde = estimate + deltaTSeconds(estimate) / 86400.0;
    double speed = 1.0;
    // The cheap theory brings the estimate within minutes; the full one then needs two steps.
    for (int i = 0; i < 8; ++i) {
        // For example, a target of 90 with the model at 89.5 and a speed of 0.96 gives a step of
        // about 0.52 day. The loop stops once a step is under 1e-4 day, about 9 seconds.
        const double step = wrapDegrees(degrees - lowPrecision(jde, &speed)) / speed;
        jde += step;
        if (std::fabs(step) < 1e-4)
            break;
    }
    for (int i = 0; i < 6; ++i) {
        // Reuses the last low-precision speed as the slope. It stops under 2e-6 day, about 0.17
        // second, or after six steps.
        const double step = wrapDegrees(degrees - apparent(jde)) / speed;
        jde += step;
        if (std::fabs(step) < 2e-6)
            break;
    }
    // Back from TT to UT, then to UTC+8.
    return jde - deltaTSeconds(jde) / 86400.0 + kChinaOffsetDays;
}

} // namespace qen::astro
