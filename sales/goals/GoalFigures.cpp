#include "GoalFigures.h"

#include "store/Connection.h"

namespace qen {
namespace {

// cdate's own text form orders as a date, so the bounds are bound already converted.
QString isoDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// An empty text holds no value: it is left out instead of failing the whole statement.
const QString kDealDate = QStringLiteral("cdate(nullif(trim(cjdate),''))");
const QString kDealTotal = QStringLiteral("cdbl(nullif(trim(zjg),''))");
const QString kCreated = QStringLiteral("cdate(nullif(trim(bornAdd),''))");

} // namespace

QString GoalFigures::sumText(double value)
{
    return QString::number(value, 'g', 15);
}

GoalFigures GoalFigures::compute(Connection &db, const QDate &start, const QDate &until)
{
    const QVariantList period{isoDate(start), isoDate(until)};
    GoalFigures f;
    f.totalCustomers = QString::number(db.scalar(QStringLiteral("select count(*) from customer")).toLongLong());
    const QVariant total = db.scalar(QStringLiteral("select sum(%1) from gmcp").arg(kDealTotal));
    f.totalSales = total.isNull() ? QString() : sumText(total.toDouble());
    f.totalOrders = QString::number(db.scalar(QStringLiteral("select count(*) from gmcp")).toLongLong());

    f.newCustomers = QString::number(
        db.scalar(QStringLiteral("select count(*) from customer where %1 between ? and ?").arg(kCreated), period)
            .toLongLong());
    const QVariant sales = db.scalar(
        QStringLiteral("select sum(%1) from gmcp where %2 between ? and ?").arg(kDealTotal, kDealDate), period);
    f.sales = sales.isNull() ? QStringLiteral("0") : sumText(sales.toDouble());
    f.orders = QString::number(
        db.scalar(QStringLiteral("select count(*) from gmcp where %1 between ? and ?").arg(kDealDate), period)
            .toLongLong());
    return f;
}

} // namespace qen
