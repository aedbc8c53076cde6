#include "CashFlowSeries.h"

#include "data/DateText.h"
#include "store/Dataset.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <vector>

namespace ledger {
namespace {

// The Julian day of a "yyyy-M-d" text (a time after it is ignored), or -1.
qint64 dayNumber(QStringView text)
{
    int part[3] = {0, 0, 0};
    int i = 0, field = 0, digits = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            part[field] = part[field] * 10 + (c.unicode() - '0');
            if (++digits > 4)
                return -1;
        } else if (c == QLatin1Char('-') && field < 2 && digits > 0) {
            ++field;
            digits = 0;
        } else if (c == QLatin1Char(' ') && field == 2 && digits > 0) {
            break;
        } else {
            return -1;
        }
    }
    if (field != 2 || digits == 0)
        return -1;
    const QDate d(part[0], part[1], part[2]);
    return d.isValid() ? d.toJulianDay() : -1;
}

} // namespace

CashFlowSeries cashFlowSeries(const qen::Dataset &entries)
{
    CashFlowSeries s;
    const int dateCol = entries.columnIndex(QStringLiteral("时间"));
    const int inCol = entries.columnIndex(QStringLiteral("流入"));
    const int outCol = entries.columnIndex(QStringLiteral("流出"));
    if (dateCol < 0 || inCol < 0 || outCol < 0)
        return s;
    const int n = entries.recordCount();
    // Many entries share a day: each day's midnight is worked out once.
    QHash<qint64, qreal> midnights;
    std::vector<std::pair<qreal, int>> order;
    order.reserve(size_t(n));
    for (int row = 0; row < n; ++row) {
        const qint64 day = dayNumber(entries.text(row, dateCol));
        if (day < 0)
            continue;
        auto it = midnights.constFind(day);
        if (it == midnights.cend())
            it = midnights.insert(day, qreal(QDate::fromJulianDay(day).startOfDay().toMSecsSinceEpoch()));
        order.emplace_back(*it, row);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    s.inflow.reserve(n);
    s.outflow.reserve(n);
    for (const auto &[x, row] : order) {
        if (!entries.isNull(row, outCol))
            s.outflow.append(QPointF(x, entries.text(row, outCol).toDouble()));
        if (!entries.isNull(row, inCol))
            s.inflow.append(QPointF(x, entries.text(row, inCol).toDouble()));
    }
    return s;
}

} // namespace ledger
