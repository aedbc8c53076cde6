#include "CashFlowSeries.h"

#include "data/DateText.h"
#include "store/Dataset.h"

#include <QDateTime>
#include <QHash>

namespace ledger {

CashFlowSeries cashFlowSeries(const qen::Dataset &entries)
{
    CashFlowSeries s;
    const int dateCol = entries.columnIndex(QStringLiteral("时间"));
    const int inCol = entries.columnIndex(QStringLiteral("流入"));
    const int outCol = entries.columnIndex(QStringLiteral("流出"));
    if (dateCol < 0 || inCol < 0 || outCol < 0)
        return s;
    const int n = entries.recordCount();
    s.inflow.reserve(n);
    s.outflow.reserve(n);
    // Many entries share a day; convert each day text once.
    QHash<QString, qreal> days;
    for (int row = 0; row < n; ++row) {
        const QString dayText = entries.text(row, dateCol);
        auto it = days.constFind(dayText);
        if (it == days.cend()) {
            const QDate d = qen::DateText::parse(dayText.section(QLatin1Char(' '), 0, 0));
            if (!d.isValid())
                continue;
            it = days.insert(dayText, qreal(d.startOfDay().toMSecsSinceEpoch()));
        }
        const qreal x = *it;
        if (!entries.isNull(row, outCol))
            s.outflow.append(QPointF(x, entries.text(row, outCol).toDouble()));
        if (!entries.isNull(row, inCol))
            s.inflow.append(QPointF(x, entries.text(row, inCol).toDouble()));
    }
    return s;
}

} // namespace ledger
