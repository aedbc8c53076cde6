#include "GoalFigures.h"

#include "data/DateText.h"
#include "store/DecimalTotal.h"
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

// Prices add up exactly, as the statistics program and the ledger add them; an empty text holds
// no value and is left out, a text that is no number fails the statement.
const QString kDealTotal = QString::fromUtf8(kDealPriceTotal);

// The rows of `table` whose date text in `column` falls in the period (two "?" marks, each bound
// twice). A date in the usual form is found by the indexed key; any other non-empty text is read
// as before, through cdate, so a text that is no date still fails the statement instead of being
// left out. `what` is the select list.
QString inPeriod(const QString &what, const QString &table, const QString &column)
{
    const QString key = DateText::indexedKey(column);
    return QStringLiteral("select %1 from %2 where %3 between ?1 and ?2 union all "
                          "select %1 from %2 where %3 is null and %4<>'' and cdate(%4) between ?1 and ?2")
        .arg(what, table, key, column);
}
struct Aggregate {
    qint64 count = 0;
    QString sum;   // null: nothing to add up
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
        if (sqlite3_column_count(stmt) > 1 && sqlite3_column_type(stmt, 1) != SQLITE_NULL)
            a.sum = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
    }
    sqlite3_finalize(stmt);
    // The engine keeps the step's error through finalize: told by its cause like any other.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        db.fail(QStringLiteral("无法读取目标数据"));
    return a;
}

} // namespace

GoalFigures GoalFigures::compute(Connection &db, const QDate &start, const QDate &until)
{
    const QVariantList period{isoDate(start), isoDate(until)};
    GoalFigures f;
    const Aggregate customers = aggregate(db, QStringLiteral("select count(*) from customer"), {});
    const Aggregate deals = aggregate(db, QStringLiteral("select count(*), %1 from gmcp").arg(kDealTotal), {});
    const Aggregate newCustomers = aggregate(
        db, QStringLiteral("select sum(n) from (%1)").arg(inPeriod(QStringLiteral("count(*) as n"), QStringLiteral("customer"),
                                                                   QStringLiteral("bornAdd"))),
        period);
    const Aggregate periodDeals = aggregate(
        db, QStringLiteral("select sum(n), case when count(total) > 0 then qen_total(total, '成交价格') end from (%1)")
                .arg(inPeriod(QStringLiteral("count(*) as n, %1 as total").arg(kDealTotal), QStringLiteral("gmcp"),
                              QStringLiteral("cjdate"))),
        period);

    f.totalCustomers = QString::number(customers.count);
    f.totalSales = deals.sum;
    f.totalOrders = QString::number(deals.count);
    f.newCustomers = QString::number(newCustomers.count);
    f.sales = periodDeals.sum.isNull() ? QStringLiteral("0") : periodDeals.sum;
    f.orders = QString::number(periodDeals.count);
    return f;
}

} // namespace qen
