#include "GoalFigures.h"

#include "deals/DealArithmetic.h"
#include "store/Connection.h"
#include "store/DbError.h"

#include <sqlite3.h>

namespace qen {
namespace {

// cdate's own text form orders as a date, so the bounds are bound already converted.
QString isoDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// An empty text holds no value: it is left out instead of failing the whole statement.
const QString kDealDate = QStringLiteral("(case when cjdate<>'' then cdate(cjdate) end)");
const QString kDealTotal = QStringLiteral("(case when zjg<>'' then cdbl(zjg) end)");
const QString kCreated = QStringLiteral("(case when bornAdd<>'' then cdate(bornAdd) end)");

struct Aggregate {
    qint64 count = 0;
    bool hasSum = false;
    double sum = 0;
};

// One row of count(*) and, where asked, a sum: one pass over the table gives both.
Aggregate aggregate(Connection &db, const QString &sql, const QVariantList &values)
{
    sqlite3_stmt *stmt = db.prepare(sql);
    Connection::bind(stmt, values);
    Aggregate a;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        a.count = sqlite3_column_int64(stmt, 0);
        if (sqlite3_column_count(stmt) > 1 && sqlite3_column_type(stmt, 1) != SQLITE_NULL) {
            a.hasSum = true;
            a.sum = sqlite3_column_double(stmt, 1);
        }
    }
    const QString error = rc == SQLITE_ROW || rc == SQLITE_DONE
        ? QString()
        : QString::fromUtf8(sqlite3_errmsg(db.handle()));
    sqlite3_finalize(stmt);
    if (!error.isEmpty())
        throw DbError(error);
    return a;
}

} // namespace

QString GoalFigures::sumText(double value)
{
    return DealArithmetic::format(value);
}

GoalFigures GoalFigures::compute(Connection &db, const QDate &start, const QDate &until)
{
    const QVariantList period{isoDate(start), isoDate(until)};
    GoalFigures f;
    const Aggregate customers = aggregate(db, QStringLiteral("select count(*) from customer"), {});
    const Aggregate deals = aggregate(db, QStringLiteral("select count(*), sum(%1) from gmcp").arg(kDealTotal), {});
    const Aggregate newCustomers = aggregate(
        db, QStringLiteral("select count(*) from customer where %1 between ? and ?").arg(kCreated), period);
    const Aggregate periodDeals = aggregate(
        db, QStringLiteral("select count(*), sum(%1) from gmcp where %2 between ? and ?").arg(kDealTotal, kDealDate),
        period);

    f.totalCustomers = QString::number(customers.count);
    f.totalSales = deals.hasSum ? sumText(deals.sum) : QString();
    f.totalOrders = QString::number(deals.count);
    f.newCustomers = QString::number(newCustomers.count);
    f.sales = periodDeals.hasSum ? sumText(periodDeals.sum) : QStringLiteral("0");
    f.orders = QString::number(periodDeals.count);
    return f;
}

} // namespace qen
