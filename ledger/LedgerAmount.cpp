/*
 * Converts amounts between typed text, whole cents and the texts that are stored and shown.
 * parseAmount accepts a signed decimal with at most twelve whole digits and two decimals.
 * formatCents and storedAmount write cents back out, and displayAmount rounds a stored number to
 * cents before formatting it.
 */
#include "LedgerAmount.h"

#include <QRegularExpression>

#include <cmath>

namespace ledger {

AmountInput parseAmount(const QString &typed)
{
    AmountInput in;
    const QString t = typed.trimmed();
    if (t.isEmpty()) {
        in.ok = in.empty = true;
        return in;
    }
    // Up to twelve whole digits keeps every cent exact in the store's numbers.
    static const QRegularExpression re(QStringLiteral("^([+-]?)(?:(\\d{1,12})(?:\\.(\\d{0,2}))?|\\.(\\d{1,2}))$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return in;
    const qint64 whole = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong();
    QString frac = m.captured(3).isEmpty() ? m.captured(4) : m.captured(3);
    // ".5" gives the fraction "5", padded to "50" for 50 cents; "12." gives an empty fraction,
    // padded to "00".
    frac = frac.leftJustified(2, QLatin1Char('0'));
    in.cents = whole * 100 + frac.toLongLong();
    if (m.captured(1) == QLatin1String("-"))
        in.cents = -in.cents;
    in.ok = true;
    return in;
}

QString formatCents(qint64 cents)
{
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    QString s = QString::number(a / 100);
    const qint64 frac = a % 100;
    if (frac != 0) {
        s += QLatin1Char('.') + QStringLiteral("%1").arg(frac, 2, 10, QLatin1Char('0'));
        // With two decimal digits, a trailing zero is dropped: 1250 gives "12.50" and then "12.5",
        // while 1205 keeps "12.05".
        if (s.endsWith(QLatin1Char('0')))
            s.chop(1);
    }
    return negative ? QLatin1Char('-') + s : s;
}

QString displayAmount(const QString &stored)
{
    if (stored.isEmpty())
        return stored;
    bool ok = false;
    const double v = stored.toDouble(&ok);
    // Non-numeric, infinite or very large stored texts are shown exactly as stored.
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e15)
        return stored;
    return formatCents(qint64(std::llround(v * 100)));
}

QString storedAmount(qint64 cents)
{
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    return QStringLiteral("%1%2.%3").arg(negative ? QStringLiteral("-") : QString()).arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

} // namespace ledger
