/*
 * Builds the cash-flow chart's inflow and outflow points from the ledger. cashFlowSeries steps
 * once through chartStatement's rows and turns each row's date text into a day number with
 * dayNumber, skipping any row whose date cannot be read. Each day becomes local midnight in
 * milliseconds, worked out once per day and cached. A stable sort on that x keeps rows of one day
 * in the key order they were read, and each line gets a point only for the amounts that are not
 * NULL.
 */
#include "CashFlowSeries.h"

#include "LedgerQueries.h"
#include "store/Connection.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <string_view>
#include <vector>

namespace ledger {
namespace {

// The Julian day of a "yyyy-M-d" text (a time after it is ignored), or -1.
qint64 dayNumber(std::string_view text)
{
    // Counts digits per part and refuses a fifth digit, so no part can overflow an int. A '-' or '
    // ' right after another separator, with no digit before it, is refused.
    int part[3] = {0, 0, 0};
    int field = 0, digits = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            part[field] = part[field] * 10 + (c - '0');
            if (++digits > 4)
                return -1;
        } else if (c == '-' && field < 2 && digits > 0) {
            ++field;
            digits = 0;
        } else if (c == ' ' && field == 2 && digits > 0) {
            break;
        } else {
            return -1;
        }
    }
    // Fewer than three parts, or a text ending in '-', gives -1.
    if (field != 2 || digits == 0)
        return -1;
    // QDate rejects impossible parts, such as month 13 or day 31 of a 30-day month.
    const QDate d(part[0], part[1], part[2]);
    return d.isValid() ? d.toJulianDay() : -1;
}

} // namespace

CashFlowSeries cashFlowSeries(qen::Connection &ledger)
{
    CashFlowSeries s;
    // One pass over one statement: the chart needs every row once, in no kept order.
    struct Entry {
        qreal x;
        bool hasIn, hasOut;
        double in, out;
    };
    std::vector<Entry> read;
    // Many entries share a day: each day's midnight is worked out once.
    QHash<qint64, qreal> midnights;
    const Statement st = chartStatement();
    sqlite3_stmt *stmt = ledger.prepare(st.sql);
    qen::Connection::bind(stmt, st.values);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto *date = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
        // A NULL date becomes an empty view, which dayNumber turns into -1, so the row is skipped.
        const qint64 day = dayNumber(date ? std::string_view(date, size_t(sqlite3_column_bytes(stmt, 1))) : std::string_view());
        if (day < 0)
            continue;
        auto it = midnights.constFind(day);
        if (it == midnights.cend())
            it = midnights.insert(day, qreal(QDate::fromJulianDay(day).startOfDay().toMSecsSinceEpoch()));
        // Columns 2 and 3 are 流入 and 流出 in chartStatement's select list; a NULL amount means no
        // point on that line.
        Entry e{*it, sqlite3_column_type(stmt, 2) != SQLITE_NULL, sqlite3_column_type(stmt, 3) != SQLITE_NULL, 0, 0};
        if (e.hasIn)
            e.in = sqlite3_column_double(stmt, 2);
        if (e.hasOut)
            e.out = sqlite3_column_double(stmt, 3);
        read.push_back(e);
    }
    sqlite3_finalize(stmt);
    // The statement is finalized first; any step result other than done is then reported through
    // the connection.
    if (rc != SQLITE_DONE)
        ledger.fail(QString());
    std::stable_sort(read.begin(), read.end(), [](const Entry &a, const Entry &b) { return a.x < b.x; });
    s.inflow.reserve(qsizetype(read.size()));
    s.outflow.reserve(qsizetype(read.size()));
    for (const Entry &e : read) {
        if (e.hasOut)
            s.outflow.append(QPointF(e.x, e.out));
        if (e.hasIn)
            s.inflow.append(QPointF(e.x, e.in));
    }
    return s;
}

} // namespace ledger
