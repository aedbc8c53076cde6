// Goal view benchmark: the six figures of a goal over 100,000 customers and 100,000 deals,
// beside the bare SQLite C API computing the same aggregates in the same run. The bare side
// gets the cheapest date test there is (a hand-written C function turning "yyyy-M-d" into
// yyyymmdd) and a plain cast for the totals, so the ratio shows what the suite's checked
// conversions cost. Rounds alternate the sides; the first round of the fresh process counts.
#include "GoalFigures.h"

#include "install/DatabaseFiles.h"
#include "store/Connection.h"

#include "BenchStats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kRounds = 7;

void fill(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *customer = nullptr, *deal = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Customer (name, bornAdd) VALUES (?, ?)", -1, &customer, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO gmcp (name, cid, cjdate, gmcp, sl, cjjg, zjg) VALUES (?, ?, ?, '产品', '2', ?, ?)",
                       -1, &deal, nullptr);
    for (int i = 0; i < kRows; ++i) {
        // Five years of dates, spread evenly; every 500th customer imported without a date.
        const int day = i % 1826;
        const int year = 2020 + day / 366, month = 1 + (day / 31) % 12, dom = 1 + day % 28;
        char date[16];
        std::snprintf(date, sizeof date, "%d-%d-%d", year, month, dom);
        const QByteArray name = "客户" + QByteArray::number(i);
        sqlite3_bind_text(customer, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(customer, 2, i % 500 == 0 ? "" : date, -1, SQLITE_TRANSIENT);
        sqlite3_step(customer);
        sqlite3_reset(customer);
        const QByteArray price = QByteArray::number(10 + i % 90) + "." + QByteArray::number(i % 100);
        const QByteArray total = QByteArray::number((10 + i % 90) * 2) + "." + QByteArray::number((i % 100) * 2 % 100);
        const QByteArray cid = QByteArray::number(1 + (i * 7) % kRows);
        sqlite3_bind_text(deal, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(deal, 2, cid.constData(), int(cid.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(deal, 3, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(deal, 4, price.constData(), int(price.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(deal, 5, total.constData(), int(total.size()), SQLITE_TRANSIENT);
        sqlite3_step(deal);
        sqlite3_reset(deal);
    }
    sqlite3_finalize(customer);
    sqlite3_finalize(deal);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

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

void step(sqlite3 *db, const char *sql, int from, int to, qint64 *count, double *sum)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (from) {
        sqlite3_bind_int(stmt, 1, from);
        sqlite3_bind_int(stmt, 2, to);
    }
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        *count = sqlite3_column_int64(stmt, 0);
        if (sum)
            *sum = sqlite3_column_double(stmt, 1);
    } else {
        std::fprintf(stderr, "bare aggregate failed: %s\n", sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
}

Bare bareFigures(sqlite3 *db)
{
    Bare b;
    step(db, "select count(*) from customer", 0, 0, &b.customers, nullptr);
    step(db, "select count(*), sum(cast(zjg as real)) from gmcp", 0, 0, &b.orders, &b.sales);
    step(db, "select count(*) from customer where ymd(bornAdd) between ? and ?", 20220101, 20221231, &b.newCustomers, nullptr);
    step(db, "select count(*), sum(cast(zjg as real)) from gmcp where ymd(cjdate) between ? and ?", 20220101, 20221231,
         &b.periodOrders, &b.periodSales);
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qendata.mdb"));
    qen::DatabaseFiles::create(path, QStringLiteral("qendata"));
    fill(path);

    qen::Connection conn;
    conn.open(path);
    sqlite3 *bare = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &bare, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_function(bare, "ymd", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, ymd, nullptr, nullptr);

    std::vector<double> ours, base;
    qen::GoalFigures figures;
    Bare b;
    for (int round = 0; round < kRounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            QElapsedTimer t;
            t.start();
            if ((round % 2 == 0) == (side == 0)) {
                figures = qen::GoalFigures::compute(conn, QDate(2022, 1, 1), QDate(2022, 12, 31));
                ours.push_back(t.nsecsElapsed() / 1e6);
            } else {
                b = bareFigures(bare);
                base.push_back(t.nsecsElapsed() / 1e6);
            }
        }
    }
    sqlite3_close(bare);
    if (figures.orders.toLongLong() != b.periodOrders || figures.newCustomers.toLongLong() != b.newCustomers
        || figures.totalOrders.toLongLong() != b.orders) {
        std::fprintf(stderr, "the two sides disagree: %s/%lld orders, %s/%lld new customers\n",
                     qPrintable(figures.orders), b.periodOrders, qPrintable(figures.newCustomers), b.newCustomers);
        return 1;
    }
    std::printf("goal view over %d customers and %d deals (%d rounds)\n", kRows, kRows, kRounds);
    qen::bench::printHeader();
    qen::bench::printRow("six goal figures", qen::bench::fromSamples(ours), qen::bench::fromSamples(base), 1.3);
    return 0;
}
