#pragma once

#include "SolarTermYear.h"

#include <array>
#include <mutex>
#include <unordered_map>

namespace qen {

// The skeleton of the calendar: the 24 solar-term instants of a Gregorian year and the lunar
// months between two winter solstices. The years of the built-in table are read from it; the
// others are computed once per process. Days are Julian day numbers of China's civil day (UTC+8).
class LunarTables final
{
public:
    using TermYear = SolarTermYear;

    // The months from the one holding the winter solstice of year-1 up to, not including, the one
    // holding the winter solstice of `year`.
    struct MonthRun
    {
        int count = 0;                 // 12 or 13
        std::array<int, 14> start {};  // start[count] opens the next run
        std::array<int, 13> number {};
        std::array<bool, 13> leap {};
        std::array<int, 13> lunarYear {};
    };

    static LunarTables &instance();

    const TermYear &terms(int year);
    const MonthRun &months(int year);

private:
    LunarTables() = default;
    MonthRun computeMonths(int year);

    std::mutex m_mutex;
    std::unordered_map<int, TermYear> m_terms;
    std::unordered_map<int, MonthRun> m_months;
};

// Gregorian years have no year 0.
inline int previousYear(int year) { return year == 1 ? -1 : year - 1; }
inline int nextYear(int year) { return year == -1 ? 1 : year + 1; }

} // namespace qen
