/*
 * Supplies each year's solar terms and lunar month runs through one process-wide instance. Years
 * inside the built-in tables are read straight from them; other years are computed on first use
 * and kept in two maps guarded by one mutex. computeMonths finds the new moons between two winter
 * solstices and picks a leap month in 13-month runs. It then numbers the months and gives each one
 * its lunar year.
 */
#include "LunarTables.h"

#include "BuiltTables.h"
#include "CalendarAstronomy.h"
#include "NewMoon.h"

namespace qen {
namespace {

int newMoonDay(int lunation)
{
    // The precomputed table covers only kLunationCount lunations from kFirstLunation; any lunation
    // outside it falls back to the astronomy.
    const int index = lunation - built::kFirstLunation;
    if (index >= 0 && index < built::kLunationCount)
        return built::kNewMoonDays[index];
    return astro::newMoonDay(lunation);
}

} // namespace

LunarTables &LunarTables::instance()
{
    static LunarTables tables;
    return tables;
}

const LunarTables::TermYear &LunarTables::terms(int year)
{
    if (year >= built::kFirstTermYear && year <= built::kLastTermYear)
        return built::kTermYears[year - built::kFirstTermYear];
    {
        std::lock_guard lock(m_mutex);
        // Lookup and insertion each take the lock, but the slow astronomy runs unlocked. If two
        // threads compute the same year, emplace keeps the first entry and both get it. References
        // returned stay valid because unordered_map never moves its elements on rehash.
        if (auto it = m_terms.find(year); it != m_terms.end())
            return it->second;
    }
    TermYear computed = astro::solarTermYear(year);
    std::lock_guard lock(m_mutex);
    return m_terms.emplace(year, computed).first->second;
}

const LunarTables::MonthRun &LunarTables::months(int year)
{
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_months.find(year); it != m_months.end())
            return it->second;
    }
    // The lock must be released first: computeMonths calls terms(), which locks the same
    // non-recursive mutex.
    MonthRun computed = computeMonths(year);
    std::lock_guard lock(m_mutex);
    return m_months.emplace(year, computed).first->second;
}

LunarTables::MonthRun LunarTables::computeMonths(int year)
{
    const TermYear &before = terms(previousYear(year));
    const TermYear &current = terms(year);
    const int solsticeBefore = before.day[23];
    const int solstice = current.day[23];

    int lunation = astro::NewMoon::nearestLunation(solsticeBefore);
    // Step from the rounded estimate to the lunation whose new moon falls on or before the earlier
    // solstice while the next one falls after it, that is, the month holding that solstice.
    while (newMoonDay(lunation) > solsticeBefore)
        --lunation;
    while (newMoonDay(lunation + 1) <= solsticeBefore)
        ++lunation;

    MonthRun run;
    int starts[15];
    int n = 0;
    for (int day = newMoonDay(lunation); day <= solstice && n < 14; day = newMoonDay(lunation + n))
        starts[n++] = day;
    // Starts are collected up to the later solstice, so the month holding it is counted once too
    // often. For example, 12 months yield 13 starts, and start[12] opens the next run.
    run.count = n - 1; // the last start found opens the next run
    for (int i = 0; i < n; ++i)
        run.start[i] = starts[i];

    // Principal terms (中气) of the run: the solstice before, then 大寒, 雨水 ... 小雪, and the solstice.
    int principal[13];
    principal[0] = solsticeBefore;
    for (int i = 1; i <= 11; ++i)
        principal[i] = current.day[2 * i - 1];
    principal[12] = solstice;
    auto hasPrincipalTerm = [&](int month) {
        for (int day : principal)
            if (day >= run.start[month] && day < run.start[month + 1])
                return true;
        return false;
    };

    int leapIndex = -1;
    // Only a 13-month run has a leap month: the first month after the solstice month that contains
    // no principal term.
    if (run.count == 13) {
        for (int i = 1; i < 13 && leapIndex < 0; ++i)
            if (!hasPrincipalTerm(i))
                leapIndex = i;
    }
    // The month holding the earlier solstice is month 11. Numbers wrap 12 to 1 and repeat on the
    // leap month, and the lunar year switches to `year` at the first non-leap month 1.
    int number = 11;
    bool newYearSeen = false;
    for (int i = 0; i < run.count; ++i) {
        if (i > 0 && i != leapIndex)
            number = number % 12 + 1;
        run.number[i] = number;
        run.leap[i] = i == leapIndex;
        if (number == 1 && !run.leap[i])
            newYearSeen = true;
        run.lunarYear[i] = newYearSeen ? year : previousYear(year);
    }
    return run;
}

} // namespace qen
