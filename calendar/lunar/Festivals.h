#pragma once

#include <QString>

class QDate;

namespace qen {

struct LunarDate;

// Festival texts of a date: the Gregorian ones by month and day (or weekday of a week), the
// lunar ones by lunar month and day, the leap flag not looked at.
class Festivals final
{
public:
    static QString gregorian(const QDate &date);
    // `nextDay` is the lunar date of the following Gregorian day, for 除夕.
    static QString lunar(const LunarDate &date, const LunarDate &nextDay);
};

} // namespace qen
