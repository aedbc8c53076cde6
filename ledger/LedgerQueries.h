#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace ledger {

// What the entry list and its totals are limited to: a category choice and, after "Go", a
// range of days (both ends included).
struct EntryFilter {
    enum class Category { All, FirstLevel, SecondLevel };
    Category category = Category::All;
    QString key;     // the first-level qenid as text, or the second-level name
    bool hasRange = false;
    QDate from;
    QDate to;
};

struct Statement {
    QString sql;
    QVariantList values;
};

// Dates are "yyyy-M-d" texts, so every order and range goes through the date key datekey gives
// (an unreadable date sorts last and falls in no range instead of failing the list), in the form
// the file's index holds. Values are bound.
Statement listStatement(const EntryFilter &filter);
// The exact decimal sum of one amount column as text ("1500", "12.5"), for any number of
// entries; NULL when nothing is selected.
Statement totalStatement(const EntryFilter &filter, const QString &amountColumn);
// Every entry for the cash-flow chart, in key order (cashFlowSeries orders them by date).
Statement chartStatement();
// The second-level categories of one first-level key.
Statement secondLevelStatement(const QString &firstLevelKey);

} // namespace ledger
