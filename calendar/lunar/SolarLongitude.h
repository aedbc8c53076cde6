#pragma once

namespace qen::astro {

// The Sun's apparent geocentric ecliptic longitude and the instants it reaches a given value.
class SolarLongitude final
{
public:
    // Degrees 0..360, true equinox of date, at a Julian Ephemeris Day (TT).
    static double apparent(double julianEphemerisDay);
    // The Julian day in UTC+8 when the apparent longitude reaches `degrees` near `estimate` (UT).
    static double instantChinaTime(double degrees, double estimate);

private:
    static double nutationInLongitudeArcsec(double centuries);
    static double lowPrecision(double julianEphemerisDay, double *degreesPerDay);
};

} // namespace qen::astro
