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

// A screen read as the least a keyed list needs: the keys the first statement gives (its values
// bound), then each key's row whole through the second, every column's text.
inline void bareKeysThenRows(sqlite3 *db, const QString &keysSql, const QVariantList &values, const char *rowByKeySql)
{
    sqlite3_stmt *keys = nullptr, *row = nullptr;
    sqlite3_prepare_v2(db, keysSql.toUtf8().constData(), -1, &keys, nullptr);
    Connection::bind(keys, values);
    sqlite3_prepare_v2(db, rowByKeySql, -1, &row, nullptr);
    const int n = sqlite3_column_count(row);
    while (sqlite3_step(keys) == SQLITE_ROW) {
        sqlite3_bind_int64(row, 1, sqlite3_column_int64(keys, 0));
        if (sqlite3_step(row) == SQLITE_ROW)
            for (int i = 0; i < n; ++i)
                sqlite3_column_text(row, i);
        sqlite3_reset(row);
    }
    sqlite3_finalize(keys);
    sqlite3_finalize(row);
}

} // namespace qen::bench
