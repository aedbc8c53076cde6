#pragma once

// The least a customer's summary needs from the bare SQLite C API: per list how many rows it
// holds and the rows a grid shows at once, and today's visits (which closing the summary puts
// the data module's visit list on).
#include "SummaryLists.h"
#include "data/DateText.h"

#include "BareRead.h"

#include <QLatin1String>
#include <QString>

#include <sqlite3.h>

namespace qen::bench {

constexpr int SummaryShownRows = 20;

// How many rows a list holds, then the rows on screen.
inline void bareSummaryList(sqlite3 *db, const QString &sql, const QVariantList &values)
{
    bareRead(db, QStringLiteral("select count(*)") + sql.mid(sql.indexOf(QStringLiteral(" from "))), values);
    bareRead(db, sql, values, SummaryShownRows);
}

// The summary's lists of the customer with key `qenid`, from the main and the reminder file.
inline void bareSummary(sqlite3 *mainDb, sqlite3 *tixingDb, const QString &qenid)
{
    for (const qen::SummaryList &list : qen::SummaryLists::all()) {
        sqlite3 *db = QLatin1String(list.database) == QLatin1String("tixing") ? tixingDb : mainDb;
        bareSummaryList(db, qen::SummaryLists::statement(list), {qenid});
    }
    bareSummaryList(tixingDb, QStringLiteral("select * from bf where bfdate=?"), {qen::DateText::today()});
}

} // namespace qen::bench
