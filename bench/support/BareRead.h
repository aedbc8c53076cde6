#pragma once

#include "store/Connection.h"

#include <QString>
#include <QVariantList>

#include <sqlite3.h>

namespace qen::bench {

// The baselines' read: steps a statement through the C API with its values bound, taking the
// text of every column of at most maxRows rows (all rows when negative).
inline void bareRead(sqlite3 *db, const QString &sql, const QVariantList &values = {}, int maxRows = -1)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    Connection::bind(stmt, values);
    const int n = sqlite3_column_count(stmt);
    int rows = 0;
    while ((maxRows < 0 || rows < maxRows) && sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i)
            sqlite3_column_text(stmt, i);
        ++rows;
    }
    sqlite3_finalize(stmt);
}

} // namespace qen::bench
