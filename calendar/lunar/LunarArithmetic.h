#pragma once

#include "LunarDate.h"

#include <optional>

namespace qen {

// The calendar operations the texts rest on. Gregorian dates are proleptic and count years
// without a year 0; the lunar date exists for Gregorian years -849 to 2100.
class LunarArithmetic final
{
public:
    static constexpr int kFirstYear = -849;
    static constexpr int kLastYear = 2100;

    static std::optional<LunarDate> lunarDate(int year, int month, int day);
    // Sexagenary indexes 0..59 (0 = 甲子). The year turns on the day of 立春, the month on
    // the sectional terms.
    static int yearGanZhi(int year, int month, int day);
    static int monthGanZhi(int year, int month, int day);
    static int dayGanZhi(int year, int month, int day);
    // 0 = 鼠 for a lunar year.
    static int zodiac(int lunarYear);
    // 0 = 白羊 for a Gregorian month and day.
    static int starSign(int month, int day);
    // Term 0 = 小寒 ... 23 = 冬至 of a Gregorian year.
    static SolarTermTime solarTerm(int year, int term);

private:
    static int yearIndex(int year);
};

} // namespace qen
