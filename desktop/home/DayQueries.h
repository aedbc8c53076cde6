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

// Events match by their Gregorian month and day, or by the lunar text when they are lunar, in
// every variant.
enum class DayVariant {
    Creation,         // today
    CalendarChange,   // the picked day
    TodayCommand,     // today, visits and reminders unordered
};

// lunarText: the lunar month text followed by the lunar day text of the day ("闰四初五").
DayStatements dayStatements(DayVariant variant, const QDate &day, const QString &lunarText);

} // namespace qen::desktop
