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
    // The same text datekey gives for `column` (store/JetFunctions), as an SQL expression of the
    // engine's own functions: "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss" for every form datekey reads
    // (leading zeros or none, "/", a time, blanks around), NULL for any other text. A list ordered
    // by it is in datekey's order; the schema indexes it with the key for the long lists, which
    // then read their first and last screens off the index instead of sorting every row.
    static QString sortKey(const QString &column);
    // "order by" the date in `column`, newest first, unreadable dates last, rows of one date in
    // the order they were entered: the order of the long lists, which their indexes serve.
    static QString newestFirst(const QString &column);
};

} // namespace qen
