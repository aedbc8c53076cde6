#pragma once

#include <QString>

namespace ledger {

// Amounts are kept as numbers; a typed amount is checked before anything is written, and
// shown and totalled to the cent.
struct AmountInput {
    bool ok = false;
    bool empty = false;   // nothing typed: stored as NULL
    qint64 cents = 0;
};

// Digits with an optional sign and at most two decimals ("1000", "-12.5", ".75"); blanks around
// are ignored. "1,000", "abc" and "1e3" are refused.
AmountInput parseAmount(const QString &typed);

// 150000 -> "1500", 1250 -> "12.5", 1205 -> "12.05".
QString formatCents(qint64 cents);
// The value text the store gives for an amount column ("100.0", "12.5", "") as shown to the user.
QString displayAmount(const QString &stored);
// The text bound for the store: "12.50".
QString storedAmount(qint64 cents);

} // namespace ledger
