// Goal view benchmark: the six figures of a goal over the shared generated folder (100,000
// customers with every column filled and as many deals; QEN_BENCH_CUSTOMERS for another size),
// beside the bare SQLite C API computing the same aggregates in the same run: once the least a
// correct view needs (the same indexed date keys, a plain cast for the totals) and once the scan
// the view did before the keys were indexed (a hand-written C function turning "yyyy-M-d" into
// yyyymmdd, the cheapest date test there is). Rounds alternate the sides; the first round of the
// fresh process counts.
#include "GoalFigures.h"

#include "data/DateText.h"
#include "install/ProgramInstaller.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"

#include "BenchStats.h"
#include "ColdCache.h"
#include "Generate.h"
#include "StagedFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRounds = 7;

// "yyyy-M-d" as the number yyyymmdd; NULL for anything else. Parsed by hand: the least a
// date test costs.
void ymd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const char *t = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    int part[3] = {0, 0, 0}, n = 0, digits = 0;
    for (; t && *t; ++t) {
        if (*t >= '0' && *t <= '9') {
            part[n] = part[n] * 10 + (*t - '0');
            ++digits;
        } else if (*t == '-' && digits && n < 2) {
            ++n;
            digits = 0;
        } else {
            break;
        }
    }
    if (!t || *t || n != 2 || !digits) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, part[0] * 10000 + part[1] * 100 + part[2]);
}

struct Bare {
    qint64 customers = 0, orders = 0, newCustomers = 0, periodOrders = 0;
    double sales = 0, periodSales = 0;
};

// One aggregate row: the count and, where asked, the sum; the period's bounds bound when given.
void step(sqlite3 *db, const QString &sql, const QVariantList &period, qint64 *count, double *sum)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    qen::Connection::bind(stmt, period);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        *count = sqlite3_column_int64(stmt, 0);
        if (sum)
            *sum = sqlite3_column_double(stmt, 1);
    } else {
        std::fprintf(stderr, "bare aggregate failed: %s\n", sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
}

// The period as yyyymmdd numbers for the hand-written test, as "yyyy-MM-dd" for the indexed keys.
Bare figures(sqlite3 *db, const QString &newCustomers, const QString &periodDeals, const QVariantList &period)
{
    Bare b;
    step(db, QStringLiteral("select count(*) from customer"), {}, &b.customers, nullptr);
    step(db, QStringLiteral("select count(*), sum(cast(zjg as real)) from gmcp"), {}, &b.orders, &b.sales);
    step(db, newCustomers, period, &b.newCustomers, nullptr);
    step(db, periodDeals, period, &b.periodOrders, &b.periodSales);
    return b;
}

Bare scanFigures(sqlite3 *db)
{
    return figures(db, QStringLiteral("select count(*) from customer where ymd(bornAdd) between ? and ?"),
                   QStringLiteral("select count(*), sum(cast(zjg as real)) from gmcp where ymd(cjdate) between ? and ?"),
                   {20220101, 20221231});
}

Bare indexedFigures(sqlite3 *db)
{
    return figures(db,
                   QStringLiteral("select count(*) from customer where %1 between ? and ?")
                       .arg(qen::DateText::indexedKey(QStringLiteral("bornAdd"))),
                   QStringLiteral("select count(*), sum(cast(zjg as real)) from gmcp where %1 between ? and ?")
                       .arg(qen::DateText::indexedKey(QStringLiteral("cjdate"))),
                   {QStringLiteral("2022-01-01"), QStringLiteral("2022-12-31")});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const auto sizes = qen::bench::DataSizes::forCustomers(qen::bench::benchCustomers());
    const QString folder = qen::bench::stagedProgramFolder(dir, sizes);
    const QString path = folder + QStringLiteral("/data/qendata.mdb");

    qen::Connection conn;
    conn.open(path);
    sqlite3 *bare = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &bare, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_function(bare, "ymd", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, ymd, nullptr, nullptr);

    qen::GoalFigures figures;
    Bare indexed, scanned;
    const auto suite = [&] { figures = qen::GoalFigures::compute(conn, QDate(2022, 1, 1), QDate(2022, 12, 31)); };
    // The first figures of the process meet the files out of the page cache.
    const qen::bench::ColdTiming cold = qen::bench::timeCold(folder, suite, [&] { indexed = indexedFigures(bare); });
    const qen::bench::PairTiming least = qen::bench::timeAlternating(suite, [&] { indexed = indexedFigures(bare); }, kRounds);
    const qen::bench::PairTiming scan = qen::bench::timeAlternating(suite, [&] { scanned = scanFigures(bare); }, kRounds);
    sqlite3_close(bare);
    for (const Bare &b : {indexed, scanned}) {
        if (figures.orders.toLongLong() != b.periodOrders || figures.newCustomers.toLongLong() != b.newCustomers
            || figures.totalOrders.toLongLong() != b.orders) {
            std::fprintf(stderr, "the two sides disagree: %s/%lld orders, %s/%lld new customers\n",
                         qPrintable(figures.orders), b.periodOrders, qPrintable(figures.newCustomers), b.newCustomers);
            return 1;
        }
    }
    const QByteArray n = qen::bench::groupedCount(sizes.customers);
    std::printf("goal view over %s customers and %s deals (%d rounds)\n", n.constData(),
                qen::bench::groupedCount(sizes.deals).constData(), kRounds);
    qen::bench::printHeader();
    qen::bench::printBaseline("the same counts and sums over the indexed date keys (same file, C API)");
    qen::bench::printRow("six goal figures", least.suite, least.bare, 1.3);
    qen::bench::printRowWithin("six goal figures, within", least.suite, least.bare, 300);
    qen::bench::printBaseline("every row's date text by a hand-written C function, as before the keys were indexed "
                              "(it reads the text from the narrow date index)");
    qen::bench::printRow("six goal figures vs the scan", scan.suite, scan.bare, 0);
    qen::bench::printColdBaseline("the counts and sums over the indexed date keys, as in the first row");
    qen::bench::printColdRow("six goal figures", cold);
    return 0;
}
