#pragma once

#include <QList>
#include <QPointF>

namespace qen {
class Connection;
}

namespace ledger {

// The chart's two lines: one point per entry that has the amount, x the entry's day (local
// midnight in milliseconds since the epoch), y the amount; oldest day first, entries of one day
// in the order they are read.
struct CashFlowSeries {
    QList<QPointF> outflow;
    QList<QPointF> inflow;
};

// Reads every entry of the ledger in one pass of one statement (chartStatement).
CashFlowSeries cashFlowSeries(qen::Connection &ledger);

} // namespace ledger
