#pragma once

#include <QDate>
#include <QString>

namespace qen {

// Dates are stored as text "yyyy-M-d" (a four-digit year, no leading zeros in month and day). The
// pattern is fixed here instead of following the desktop's locale, so every program writes and
// reads the same texts.
class DateText final
{
public:
    static QString format(const QDate &date);
    // Also accepts leading zeros ("2024-03-05"); an invalid QDate when the text is no date.
    static QDate parse(const QString &text);
    static QString today();
    // The sortable "yyyy-MM-dd" key of a date text in the usual form (four-digit year, one or two
    // digits of month and day, "-" between), as an SQL expression over `column`; NULL for any other
    // text, empty and impossible dates included. The schema indexes it for the goal view's
    // Customer.bornAdd and gmcp.cjdate: a statement that writes this expression ranges over or
    // orders by the index. Only SQLite's own functions, so any SQLite tool can use the files.
    static QString indexedKey(const QString &column);
};

} // namespace qen
