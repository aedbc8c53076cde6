/*
 * Integer arithmetic over the precomputed lunar tables. lunarDate finds the lunar month whose
 * start day comes at or before the date's Julian day number. The stem-branch indexes of year and
 * month are chosen by where the date falls among the year's solar-term days, and the day index
 * comes straight from the Julian day. Every result is an index that ChineseNames turns into text.
 */
#include "LunarArithmetic.h"

#include "LunarTables.h"

#include <QDate>

#include <cmath>

namespace qen {
namespace {

int modulo(int value, int divisor)
{
    // Shifts the negative remainder of C++ % into range, so modulo(-7, 60) is 53.
    const int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

int sexagenary(int stem, int branch)
{
    // Gives the cycle index whose mod 10 is the stem and mod 12 is the branch: stem 4 and branch 6
    // give 24 - 30 = -6, which is 54.
    return modulo(6 * stem - 5 * branch, 60);
}

} // namespace

int LunarArithmetic::yearIndex(int year)
{
    // There is no year 0, so years before 1 shift by 3 instead of 4. 2000 gives 1996 mod 60 = 16,
    // which is stem 6 and branch 4, or 庚辰.
    return modulo(year > 0 ? year - 4 : year - 3, 60);
}

std::optional<LunarDate> LunarArithmetic::lunarDate(int year, int month, int day)
{
    if (year < kFirstYear || year > kLastYear)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    const int jdn = int(date.toJulianDay());
    const LunarTables::MonthRun *run = &LunarTables::instance().months(year);
    // start[count] is the day after the last month of this run; a later date belongs to the run of
    // the following table year.
    if (jdn >= run->start[run->count])
        run = &LunarTables::instance().months(nextYear(year));
    int i = 0;
    // Linear scan for the last month that starts on or before the date.
    while (i + 1 < run->count && jdn >= run->start[i + 1])
        ++i;
    // The lunar day counts from 1 on the month's first day.
    return LunarDate {run->lunarYear[i], run->number[i], jdn - run->start[i] + 1, run->leap[i]};
}

int LunarArithmetic::yearGanZhi(int year, int month, int day)
{
    const int jdn = int(QDate(year, month, day).toJulianDay());
    // Term 2 is 立春; until its day, the date still takes the previous year's stem-branch.
    const int springBegins = LunarTables::instance().terms(year).day[2];
    return yearIndex(jdn < springBegins ? previousYear(year) : year);
}

int LunarArithmetic::monthGanZhi(int year, int month, int day)
{
    const int jdn = int(QDate(year, month, day).toJulianDay());
    const LunarTables::TermYear &terms = LunarTables::instance().terms(year);
    // Solar month 0 is the 寅 month opened by 立春 (term 2); 小寒 (term 0) opens the 丑 month
    // and the days before it belong to the 子 month opened by the previous 大雪.
    int solarMonth = 10;
    int ganZhiYear = previousYear(year);
    // Only even terms open a solar month. A date on or after 惊蛰 (term 4) but before term 6 ends
    // with solarMonth 1, the 卯 month.
    for (int n = 0; n < 24; n += 2) {
        if (jdn < terms.day[n])
            break;
        solarMonth = n == 0 ? 11 : n / 2 - 1;
        ganZhiYear = n == 0 ? previousYear(year) : year;
    }
    const int yearStem = yearIndex(ganZhiYear) % 10;
    // Year stem 甲 or 己 (0 or 5) opens the 寅 month with 丙 (2), 乙 or 庚 opens it with 戊 (4), and so
    // on in steps of two.
    const int firstMonthStem = (yearStem % 5) * 2 + 2;
    // The 寅 month is branch 2, so solar month 0 pairs with branch 2 and solar month 11 with branch
    // 1 (丑).
    return sexagenary((firstMonthStem + solarMonth) % 10, (2 + solarMonth) % 12);
}

int LunarArithmetic::dayGanZhi(int year, int month, int day)
{
    // 2000-01-01 (Julian day 2451545) is 戊午, index 54.
    return int(modulo(int((QDate(year, month, day).toJulianDay() + 49) % 60), 60));
}

int LunarArithmetic::zodiac(int lunarYear)
{
    // Uses the same year shift as yearIndex, reduced mod 12: 2000 gives 1996 mod 12 = 4, the fifth
    // animal.
    return modulo(lunarYear > 0 ? lunarYear - 4 : lunarYear - 3, 12);
}

int LunarArithmetic::starSign(int month, int day)
{
    // The first day of each sign from 宝瓶 (index 10) on, as month * 100 + day.
    static constexpr int kStarts[] = {120, 219, 321, 421, 521, 622, 723, 823, 923, 1023, 1123, 1222};
    const int value = month * 100 + day;
    int sign = 9; // 摩羯 before 1-20 and from 12-22
    // Keeps the last sign whose start has been reached: 3-21 is value 321, which passes kStarts[2]
    // and gives (10 + 2) % 12 = 0, 白羊.
    for (int i = 0; i < 12; ++i)
        if (value >= kStarts[i])
            sign = (10 + i) % 12;
    return sign;
}

SolarTermTime LunarArithmetic::solarTerm(int year, int term)
{
    const double instant = LunarTables::instance().terms(year).instant[term];
    // Julian days begin at noon, so adding 0.5 and flooring gives the civil day, and the fraction
    // left over times 1440 gives the minutes after midnight: 0.75 gives 1080 minutes, which is
    // 18:00.
    const double dayStart = std::floor(instant + 0.5);
    const QDate date = QDate::fromJulianDay(qint64(dayStart));
    const int minutes = int((instant + 0.5 - dayStart) * 1440.0);
    return {date.month(), date.day(), minutes / 60, minutes % 60};
}

} // namespace qen
