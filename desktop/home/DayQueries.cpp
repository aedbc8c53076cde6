#include "DayQueries.h"

#include "data/DateText.h"

namespace qen::desktop {

namespace {
// The "-M-D" ending of an event's date text, as the file's index on `sj` computes it (the same
// expression, or the engine reads every event): it equals "-M-D" exactly when the text ends with
// "-M-D", as `txdate like '%-M-D'` asks.
const QString kMonthDayKey = QStringLiteral(
    "(CASE WHEN txdate GLOB '*-[0-9]-[0-9]' THEN substr(txdate, -4)"
    " WHEN txdate GLOB '*-[0-9]-[0-9][0-9]' OR txdate GLOB '*-[0-9][0-9]-[0-9]' THEN substr(txdate, -5)"
    " WHEN txdate GLOB '*-[0-9][0-9]-[0-9][0-9]' THEN substr(txdate, -6) END)");
} // namespace

DayStatements dayStatements(DayVariant variant, const QDate &day, const QString &lunarText)
{
    const QString d = DateText::format(day);
    // The stored date ends with "-M-D" in any year: such an event recurs every year.
    const QString monthDay = QStringLiteral("-%1-%2").arg(day.month()).arg(day.day());
    // A bad hour sorts as 0 instead of failing the whole list.
    const QString byHour = variant == DayVariant::TodayCommand ? QString()
                                                               : QStringLiteral(" order by cast(hour as integer)");
    DayStatements s;
    s.visits = {QStringLiteral("select * from bf where bfdate=?") + byHour, {d}};
    s.reminders = {QStringLiteral("select * from qt where qtdate=?") + byHour, {d}};
    // A lunar event recurs on its lunar month and day, whichever day the desktop shows.
    s.events = {QStringLiteral("select * from sj where (sfll='否' and ") + kMonthDayKey
                    + QStringLiteral("=?) or (sfll='是' and ll=?)"),
                {monthDay, lunarText}};
    return s;
}

} // namespace qen::desktop
