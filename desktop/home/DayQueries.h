#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace qen::desktop {

// One statement with the values bound to its "?" marks.
struct BoundStatement {
    QString sql;
    QVariantList values;
};

// The statements that fill the desktop's three day grids.
struct DayStatements {
    BoundStatement visits;      // bf1
    BoundStatement reminders;   // qt1
    BoundStatement events;      // sj
};

enum class DayVariant {
    Creation,         // today; events by Gregorian month-day or by lunar text, as each event says
    CalendarChange,   // the picked day; events by the month-day of txdate alone
    TodayCommand,     // today, visits and reminders unordered; events as a calendar change
};

// lunarText: the lunar month text followed by the lunar day text of the day ("闰四初五").
DayStatements dayStatements(DayVariant variant, const QDate &day, const QString &lunarText);

} // namespace qen::desktop
