// Sales statistics over 1,000,000 deals and 200 products: each total beside the bare SQLite
// aggregate over the same rows in the same run, and the listing's open beside a bare walk.
#include "DealFill.h"

#include "MainDatabase.h"
#include "SalesQuery.h"
#include "install/DatabaseFiles.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include "BenchStats.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

QString bareSums(sqlite3 *db, const QByteArray &sql, const QVariantList &values)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    qen::Connection::bind(stmt, values);
    QString out;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        out = QStringLiteral("%1 / %2").arg(sqlite3_column_double(stmt, 0), 0, 'f', 2).arg(sqlite3_column_double(stmt, 1), 0, 'f', 0);
    sqlite3_finalize(stmt);
    return out;
}

constexpr int ScreenRows = 40;

// A list's least: how many rows, then the first screen in the list's order.
void bareList(sqlite3 *db, const QString &sql, const QVariantList &values)
{
    // Builds the count from the listing's own text: everything from the first " from " on, cut
    // before " order by ". For example, "select a, b from gmcp where gmcp = ? order by cjdate
    // desc" gives "select count(*) from gmcp where gmcp = ?".
    QString count = QStringLiteral("select count(*)") + sql.mid(sql.indexOf(QStringLiteral(" from ")));
    const int order = count.indexOf(QStringLiteral(" order by "));
    if (order >= 0)
        count.truncate(order);
    // The count runs first and then the listing itself. Each statement stops after ScreenRows
    // rows, and each column is fetched as text, so the bare side pays for the conversions a shown
    // screen needs.
    for (const QString &statement : {count, sql}) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, statement.toUtf8().constData(), -1, &stmt, nullptr);
        qen::Connection::bind(stmt, values);
        const int n = sqlite3_column_count(stmt);
        for (int rows = 0; rows < ScreenRows && sqlite3_step(stmt) == SQLITE_ROW; ++rows)
            for (int i = 0; i < n; ++i)
                sqlite3_column_text(stmt, i);
        sqlite3_finalize(stmt);
    }
}

// Prints the timing row with a goal ratio of 1.5, so a row passes when the suite's median is at
// most one and a half times the bare median. The figures follow on an indented line of their own.
void row(const char *what, const qen::bench::Timing &ours, const qen::bench::Timing &bare, const QString &figures)
{
    qen::bench::printRow(what, ours, bare, 1.5);
    std::printf("    %s\n", qPrintable(figures));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An optional first argument sets how many deals are generated. std::atoi turns a non-numeric
    // argument into 0.
    const int deals = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    // The program folder is pointed at the temporary directory before the main file's path is
    // taken. Its data/ folder is made first so the database file can be created inside it.
    qen::ProgramFolder::setPath(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    const QString path = dir.filePath(qen::MainDatabase::path());
    qen::DatabaseFiles::create(path, QStringLiteral("qendata"));
    {
        // The writer lives only in this block, so it is gone before the read-only connections
        // below are opened.
        qen::Connection writer;
        writer.open(path);
        QElapsedTimer fill;
        fill.start();
        fillDeals(writer.handle(), deals, 200);
        std::printf("generated %d deals over 200 products in %.1f s\n", deals, fill.elapsed() / 1000.0);
    }

    qen::Connection conn;
    qen::MainDatabase::openReadOnly(conn);
    // The bare side: its own read-only connection with the same registered C functions, stepped
    // through the C API.
    qen::Connection bareConn;
    qen::MainDatabase::openReadOnly(bareConn);
    sqlite3 *bare = bareConn.handle();

    // Each case pairs the suite's query with the bare SQL and the values bound to it. The first
    // two cases have their bare SQL written out by hand; the range cases derive theirs from the
    // suite's own SQL.
    struct Case {
        const char *what;
        qen::SalesQuery query;
        QByteArray bareSql;
        QVariantList bareValues;
    };
    const QDate first(2018, 3, 1), last(2019, 10, 31);
    // The bare sum over the rows the suite's own condition takes (the range off the date order
    // index), so both sides read the same entries.
    const auto bareTotals = [](const qen::SalesQuery &q) {
        // Only the two qen_total calls become plain sum(), and the condition is left as it is. If
        // totalsSql stops containing this exact text, replace changes nothing, and the bare side
        // then times the suite's own functions.
        return q.totalsSql().replace(QStringLiteral("qen_total(zjg, '成交价格'), qen_total(sl, '数量')"),
                                     QStringLiteral("sum(zjg), sum(sl)")).toUtf8();
    };
    const qen::SalesQuery range = qen::SalesQuery::range(QString(), first, last);
    const qen::SalesQuery productRange = qen::SalesQuery::range(QStringLiteral("产品077"), first, last);
    qen::bench::printHeader();
    qen::bench::printBaseline("totals: sum() over the same rows, the date range by the same indexed condition; "
                              "listings: count(*) and the first 40 rows in the same order (C API)");
    const Case cases[] = {
        {"totals, all products", qen::SalesQuery::allProducts(), "select sum(zjg), sum(sl) from gmcp", {}},
        {"totals, one product", qen::SalesQuery::product(QStringLiteral("产品077")),
         "select sum(zjg), sum(sl) from gmcp where gmcp = ?", {QStringLiteral("产品077")}},
        {"totals, a date range", range, bareTotals(range), range.values()},
        {"totals, one product in a range", productRange, bareTotals(productRange), productRange.values()},
    };
    for (const Case &c : cases) {
        qen::SalesQuery::Totals t;
        // The lambdas write into t and b on every run, so the figures shown are those of the last
        // run.
        const qen::bench::Timing ours = qen::bench::timeRuns([&] { t = c.query.totals(conn); });
        QString b;
        const qen::bench::Timing base = qen::bench::timeRuns([&] { b = bareSums(bare, c.bareSql, c.bareValues); });
        // Puts the suite's price and quantity text beside the bare sums formatted by bareSums, so
        // the two results can be compared by eye.
        row(c.what, ours, base, t.price + QStringLiteral(" / ") + t.quantity + QStringLiteral(" vs ") + b);
    }

    // The listing as the window opens it (the store's dataset), beside stepping the same rows.
    {
        const qen::SalesQuery all = qen::SalesQuery::allProducts();
        qen::Dataset ds(&conn, QStringLiteral("gmcp"));
        // Each run reopens the shared dataset with the listing's SQL and values, then moves to its
        // last record.
        const qen::bench::Timing ours = qen::bench::timeRuns([&] {
            ds.reopen(all.listingSql(), all.values());
            ds.last();
        });
        const qen::bench::Timing base = qen::bench::timeRuns([&] { bareList(bare, all.listingSql(), all.values()); });
        // recordCount is read after the last timed run, so it counts the rows the listing left
        // open.
        row("listing, all products newest first", ours, base, QStringLiteral("%1 rows").arg(ds.recordCount()));
        const qen::SalesQuery one = qen::SalesQuery::product(QStringLiteral("产品077"));
        const qen::bench::Timing ours1 = qen::bench::timeRuns([&] {
            ds.reopen(one.listingSql(), one.values());
            ds.last();
        });
        const qen::bench::Timing base1 = qen::bench::timeRuns([&] { bareList(bare, one.listingSql(), one.values()); });
        row("listing, one product", ours1, base1, QStringLiteral("%1 rows").arg(ds.recordCount()));
    }
    return 0;
}
