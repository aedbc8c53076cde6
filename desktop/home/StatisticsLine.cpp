#include "StatisticsLine.h"

#include "store/Connection.h"
#include "store/DbError.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace qen::desktop {

QString amountText(double value)
{
    const int whole = int(std::floor(std::log10(std::max(std::fabs(value), 1.0)))) + 1;
    QString text = QString::number(value, 'f', std::max(0, 15 - whole));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString statisticsLine(Connection &db)
{
    const QString customers = db.scalar(QStringLiteral("select count(*) from customer")).toString();
    QString total;
    try {
        // Empty prices count as nothing; one price that is no number leaves the sum out rather
        // than cutting the whole line short.
        const QVariant sum = db.scalar(QStringLiteral("select sum(cdbl(zjg)) from gmcp where zjg<>''"));
        if (!sum.isNull())
            total = amountText(sum.toDouble());
    } catch (const DbError &) {
        total.clear();
    }
    const QString deals = db.scalar(QStringLiteral("select count(*) from gmcp")).toString();
    return QStringLiteral("总客户数:") + customers + QStringLiteral(" 总销售额:") + total
        + QStringLiteral(" 总订单数量:") + deals + QStringLiteral("\u3000我制定的目标");
}

} // namespace qen::desktop
