#pragma once

#include <QDate>
#include <QString>

namespace qen {
class Dataset;
}

namespace ledger {

// The values of the entry dialog as typed or picked.
struct EntryFields {
    QDate date;
    QString category;       // 活动类型
    QString counterparty;   // 往来单位
    QString account;        // 帐户
    QString handler;        // 经办人
    QString inflow;         // 流入, as typed
    QString outflow;        // 流出, as typed
    QString note;           // 说明
    QString firstLevel;     // fl
};

// Which amount a check failed on; None when both are numbers or empty.
enum class AmountField { None, Inflow, Outflow };
AmountField firstBadAmount(const EntryFields &fields);

// Writes the fields into the entries dataset's pending new or edited row and posts it: the
// picked names without blanks around them, amounts as numbers and an empty amount as NULL.
// The amounts must have passed firstBadAmount; a failure leaves the row pending.
void writeEntry(qen::Dataset &entries, const EntryFields &fields);

} // namespace ledger
