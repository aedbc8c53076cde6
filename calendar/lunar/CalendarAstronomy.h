#pragma once

#include "SolarTermYear.h"

namespace qen::astro {

// The calendar's skeleton computed from the astronomy: what the built-in table holds for the
// common years and what is computed for every year outside it.
SolarTermYear solarTermYear(int year);
// The Julian day number of the civil day (UTC+8) of a lunation's new moon.
int newMoonDay(int lunation);
int civilDay(double chinaJulianDay);

} // namespace qen::astro
