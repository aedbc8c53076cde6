#include "CalendarAstronomy.h"

#include "NewMoon.h"
#include "SolarLongitude.h"

#include <QDate>

#include <cmath>

namespace qen::astro {

int civilDay(double chinaJulianDay)
{
    return int(std::floor(chinaJulianDay + 0.5));
}

int newMoonDay(int lunation)
{
    return civilDay(NewMoon::chinaTime(lunation));
}

SolarTermYear solarTermYear(int year)
{
    SolarTermYear result;
    // Midnight UT of 1 January; 小寒 comes about five days later and each term 15.2 days after.
    const double newYear = double(QDate(year, 1, 1).toJulianDay()) - 0.5;
    for (int n = 0; n < 24; ++n) {
        const double degrees = std::fmod(285.0 + 15.0 * n, 360.0);
        result.instant[n] = SolarLongitude::instantChinaTime(degrees, newYear + 5.0 + 15.2184 * n);
        result.day[n] = civilDay(result.instant[n]);
    }
    return result;
}

} // namespace qen::astro
