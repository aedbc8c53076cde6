#pragma once

#include "store/Connection.h"

#include <QAbstractItemView>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>
#include <functional>

#include <sqlite3.h>

// The ordered reads of one table a connection runs while an action runs, each with the engine's
// plan for it: a list that reads its screens off an index never has the engine sort the table.
namespace qen::test {

struct OrderedReads {
    QStringList statements;   // every read of the table with an "order by", values filled in
    QStringList sorting;      // those the engine sorts for, each with its plan
};

inline OrderedReads orderedReads(qen::Connection &connection, const QString &table, const std::function<void()> &action)
{
    QStringList run;
    sqlite3_trace_v2(connection.handle(), SQLITE_TRACE_STMT, [](unsigned, void *ctx, void *stmt, void *) {
        char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
        static_cast<QStringList *>(ctx)->append(QString::fromUtf8(sql));
        sqlite3_free(sql);
        return 0;
    }, &run);
    action();
    sqlite3_trace_v2(connection.handle(), 0, nullptr, nullptr);

    const QRegularExpression fromTable(QStringLiteral("\\bfrom\\s+\"?%1\"?(\\s|$)").arg(table), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression ordered(QStringLiteral("\\border\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    OrderedReads reads;
    for (const QString &sql : run) {
        if (sql.startsWith(QLatin1String("EXPLAIN"), Qt::CaseInsensitive) || !fromTable.match(sql).hasMatch()
            || !ordered.match(sql).hasMatch())
            continue;
        reads.statements << sql;
        QString plan;
        sqlite3_stmt *stmt = connection.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            plan += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3))) + QLatin1Char(';');
        sqlite3_finalize(stmt);
        if (plan.contains(QLatin1String("TEMP B-TREE")))
            reads.sorting << sql.left(200) + QStringLiteral(" ... : ") + plan;
    }
    return reads;
}

// Rows 1 to `count` into `table`: row i's `dateColumn` a day of the years 2000 to 2024, none for
// the rows listed in `undated` ("450", "899, 900"); the other columns as `columns` and `values`
// (SQL over i) say.
inline void insertDatedRows(qen::Connection &connection, const QString &table, int count, const QString &dateColumn,
                            const QString &undated, const QString &columns, const QString &values)
{
    connection.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1)"
                                   " insert into %2 (%3, %4) select case when i in (%5) then '' else"
                                   " (2000 + i % 25) || '-' || (i % 12 + 1) || '-' || (i % 28 + 1) end, %6 from n")
                        .arg(count)
                        .arg(table, dateColumn, columns, undated, values));
}

// Ctrl+End in a grid as the user presses it, and the last screen painted; the text of `column`
// in the last row.
inline QString goToGridEnd(QAbstractItemView *grid, int column = 0)
{
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    grid->viewport()->repaint();
    return grid->model()->index(grid->model()->rowCount() - 1, column).data().toString();
}

// The first column of a statement's rows, as texts: what a list in that order shows.
inline QStringList columnOf(qen::Connection &connection, const QString &sql)
{
    QStringList texts;
    sqlite3_stmt *stmt = connection.prepare(sql);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        texts << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return texts;
}

} // namespace qen::test
