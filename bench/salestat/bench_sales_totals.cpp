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

// Built-in SQL only: the year, month and day of a "yyyy-M-d" text as yyyymmdd.
const char *const kBareDayKey =
    "(cast(cjdate as integer) * 10000 + cast(substr(cjdate, instr(cjdate, '-') + 1) as integer) * 100"
    " + cast(substr(cjdate, length(rtrim(cjdate, '0123456789')) + 1) as integer))";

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

size_t bareWalk(sqlite3 *db, const QByteArray &sql, const QVariantList &values)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    qen::Connection::bind(stmt, values);
    size_t bytes = 0;
    const int n = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < n; ++i) {
            sqlite3_column_text(stmt, i);
            bytes += size_t(sqlite3_column_bytes(stmt, i));
        }
    sqlite3_finalize(stmt);
    return bytes;
}

void row(const char *what, double ours, double bare, const QString &figures)
{
    std::printf("%-34s %9.1f ms   bare %9.1f ms   ratio %.2f   (%s)\n", what, ours, bare, ours / bare, qPrintable(figures));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int deals = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    qen::ProgramFolder::setPath(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    const QString path = dir.filePath(qen::MainDatabase::path());
    qen::DatabaseFiles::create(path, QStringLiteral("qendata"));
    {
        qen::Connection writer;
        writer.open(path);
        QElapsedTimer fill;
        fill.start();
        fillDeals(writer.handle(), deals, 200);
        std::printf("generated %d deals over 200 products in %.1f s\n", deals, fill.elapsed() / 1000.0);
    }

    qen::Connection conn;
    qen::MainDatabase::openReadOnly(conn);
    sqlite3 *bare = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &bare, SQLITE_OPEN_READONLY, nullptr);

    struct Case {
        const char *what;
        qen::SalesQuery query;
        QByteArray bareSql;
        QVariantList bareValues;
    };
    const QDate first(2018, 3, 1), last(2019, 10, 31);
    const int lo = 20180301, hi = 20191031;
    const Case cases[] = {
        {"totals, all products", qen::SalesQuery::allProducts(), "select sum(cjjg), sum(sl) from gmcp", {}},
        {"totals, one product", qen::SalesQuery::product(QStringLiteral("产品077")),
         "select sum(cjjg), sum(sl) from gmcp where gmcp = ?", {QStringLiteral("产品077")}},
        {"totals, a date range", qen::SalesQuery::range(QString(), first, last),
         QByteArray("select sum(cjjg), sum(sl) from gmcp where ") + kBareDayKey + " between ? and ?", {lo, hi}},
        {"totals, one product in a range", qen::SalesQuery::range(QStringLiteral("产品077"), first, last),
         QByteArray("select sum(cjjg), sum(sl) from gmcp where gmcp = ? and ") + kBareDayKey + " between ? and ?",
         {QStringLiteral("产品077"), lo, hi}},
    };
    for (const Case &c : cases) {
        qen::SalesQuery::Totals t;
        const double ours = qen::bench::bestMs([&] { t = c.query.totals(conn); });
        QString b;
        const double base = qen::bench::bestMs([&] { b = bareSums(bare, c.bareSql, c.bareValues); });
        row(c.what, ours, base, t.price + QStringLiteral(" / ") + t.quantity + QStringLiteral(" vs ") + b);
    }

    // The listing as the window opens it (the store's dataset), beside stepping the same rows.
    {
        const qen::SalesQuery all = qen::SalesQuery::allProducts();
        qen::Dataset ds(&conn, QStringLiteral("gmcp"));
        const double ours = qen::bench::bestMs([&] {
            ds.reopen(all.listingSql(), all.values());
            ds.last();
        }, 2);
        const QByteArray sql = QByteArray("select name, gmcp, sl, cjjg, zjg, cjbz, cjdate, fjxx, qenid, cid from gmcp order by ")
                               + kBareDayKey + " desc";
        const double base = qen::bench::bestMs([&] { bareWalk(bare, sql, {}); }, 2);
        row("listing, all products newest first", ours, base, QStringLiteral("%1 rows").arg(ds.recordCount()));
        const qen::SalesQuery one = qen::SalesQuery::product(QStringLiteral("产品077"));
        const double ours1 = qen::bench::bestMs([&] {
            ds.reopen(one.listingSql(), one.values());
            ds.last();
        });
        const double base1 = qen::bench::bestMs([&] {
            bareWalk(bare, "select name, gmcp, sl, cjjg, zjg, cjbz, cjdate, fjxx, qenid, cid from gmcp where gmcp = ?",
                     {QStringLiteral("产品077")});
        });
        row("listing, one product", ours1, base1, QStringLiteral("%1 rows").arg(ds.recordCount()));
    }
    sqlite3_close(bare);
    return 0;
}
