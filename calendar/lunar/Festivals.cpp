/*
 * Names the festival of a date. Gregorian festivals depend on the month, the day and, for three of
 * them, the weekday and its week of the month. Lunar festivals depend on the lunar month and day,
 * and on the next day's lunar date for the eve of the new year. A date matching nothing gives an
 * empty string.
 */
#include "Festivals.h"

#include "LunarDate.h"

#include <QDate>

namespace qen {
namespace {

// Qt counts weekdays 1 = Monday .. 7 = Sunday.
bool isNthWeekday(const QDate &date, int weekday, int week)
{
    // Week n holds days 7(n - 1) + 1 to 7n, so the second Sunday is the Sunday among days 8 to 14:
    // for day 10, (10 - 1) / 7 = 1 = 2 - 1.
    return date.dayOfWeek() == weekday && (date.day() - 1) / 7 == week - 1;
}

} // namespace

QString Festivals::gregorian(const QDate &date)
{
    const int m = date.month(), d = date.day();
    switch (m) {
    case 1: return d == 1 ? QStringLiteral("元旦节") : QString();
    case 2: return d == 14 ? QStringLiteral("情人节") : QString();
    case 3: return d == 8 ? QStringLiteral("妇女节") : QString();
    case 4: return d == 1 ? QStringLiteral("愚人节") : QString();
    case 5:
        if (d == 1)
            return QStringLiteral("劳动节");
        if (d == 4)
            return QStringLiteral("青年节");
        // Mother's Day is tested after the fixed May days; a second Sunday always falls on day 8
        // or later, so it never clashes with them.
        return isNthWeekday(date, Qt::Sunday, 2) ? QStringLiteral("母亲节") : QString();
    case 6:
        if (d == 1)
            return QStringLiteral("儿童节");
        return isNthWeekday(date, Qt::Sunday, 3) ? QStringLiteral("父亲节") : QString();
    case 7: return d == 1 ? QStringLiteral("建党节") : QString();
    case 8: return d == 1 ? QStringLiteral("建军节") : QString();
    case 9: return d == 10 ? QStringLiteral("教师节") : QString();
    case 10:
        if (d == 1)
            return QStringLiteral("国庆节");
        if (d == 6)
            return QStringLiteral("老人节");
        return d == 31 ? QStringLiteral("万圣节") : QString();
    case 11:
        if (d == 8)
            return QStringLiteral("记者日");
        // The fourth Thursday always falls on day 22 to 28, after 记者日 on day 8.
        return isNthWeekday(date, Qt::Thursday, 4) ? QStringLiteral("感恩节") : QString();
    case 12: return d == 25 ? QStringLiteral("圣诞节") : QString();
    default: return {};
    }
}

QString Festivals::lunar(const LunarDate &date, const LunarDate &nextDay)
{
    const int m = date.month, d = date.day;
    if (m == 1 && d == 1)
        return QStringLiteral("春节");
    if (m == 1 && d == 15)
        return QStringLiteral("元宵节");
    if (m == 5 && d == 5)
        return QStringLiteral("端午节");
    if (m == 7 && d == 7)
        return QStringLiteral("七夕节");
    if (m == 8 && d == 15)
        return QStringLiteral("中秋节");
    if (m == 9 && d == 9)
        return QStringLiteral("重阳节");
    if (m == 12 && d == 8)
        return QStringLiteral("腊八节");
    // 除夕 is the last day of month 12, whether that month has 29 or 30 days, because it is found by
    // the next day being 1/1. A 腊八 on the eighth returns earlier.
    if (m == 12 && nextDay.month == 1 && nextDay.day == 1)
        return QStringLiteral("除夕");
    return {};
}

} // namespace qen
