#pragma once

namespace qen {

// A date of the Chinese calendar. `year` is the Gregorian year in which that lunar year's first
// day (正月初一) falls; years count as the Gregorian ones do, without a year 0.
struct LunarDate
{
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..30
    bool leap = false;
};

// The instant of a solar term in China time.
struct SolarTermTime
{
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};

} // namespace qen
