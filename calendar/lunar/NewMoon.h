#pragma once

namespace qen::astro {

// Instants of new moon after Meeus, Astronomical Algorithms, chapter 49 (lunation 0 is the new
// moon of 2000-01-06).
class NewMoon final
{
public:
    static double julianEphemerisDay(int lunation);
    // The same instant as a Julian day in UTC+8.
    static double chinaTime(int lunation);
    // The lunation whose new moon lies nearest to a Julian day.
    static int nearestLunation(double julianDay);
};

} // namespace qen::astro
