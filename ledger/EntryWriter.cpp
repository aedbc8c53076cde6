/*
 * Checks and writes one ledger entry from the entry dialog's fields. firstBadAmount runs
 * parseAmount on the inflow and then the outflow, and names the first that fails. writeEntry
 * writes nothing unless both pass; it then sets the text columns and each typed amount on the
 * dataset's pending row and posts it inside a transaction. For an edited row, each emptied amount
 * is first set to NULL by the row's 编号.
 */
#include "EntryWriter.h"

#include "LedgerAmount.h"
#include "data/DateText.h"
#include "store/Dataset.h"

namespace ledger {

AmountField firstBadAmount(const EntryFields &fields)
{
    if (!parseAmount(fields.inflow).ok)
        return AmountField::Inflow;
    if (!parseAmount(fields.outflow).ok)
        return AmountField::Outflow;
    return AmountField::None;
}

void writeEntry(qen::Dataset &entries, const EntryFields &fields)
{
    if (firstBadAmount(fields) != AmountField::None)
        throw qen::DbError(QStringLiteral("金额不是数字"));
    // Read before any setField. For a new row an emptied amount is simply left unset, so only
    // edits need the NULL update.
    const bool editing = entries.state() == qen::Dataset::State::Edit;
    entries.setField(QStringLiteral("时间"), qen::DateText::format(fields.date));
    entries.setField(QStringLiteral("活动类型"), fields.category.trimmed());
    entries.setField(QStringLiteral("往来单位"), fields.counterparty.trimmed());
    entries.setField(QStringLiteral("帐户"), fields.account.trimmed());
    entries.setField(QStringLiteral("经办人"), fields.handler);
    entries.setField(QStringLiteral("说明"), fields.note);
    entries.setField(QStringLiteral("fl"), fields.firstLevel);

    // The dataset writes texts only; an emptied amount of an existing row is set to NULL by key
    // in the same transaction, and the post reads the whole row back.
    QStringList emptied;
    const std::pair<const char *, const QString *> amounts[] = {{"流入", &fields.inflow}, {"流出", &fields.outflow}};
    for (const auto &[column, typed] : amounts) {
        const AmountInput in = parseAmount(*typed);
        if (in.empty)
            emptied << QString::fromUtf8(column);
        else
            entries.setField(QString::fromUtf8(column), storedAmount(in.cents));
    }
    qen::Connection &db = *entries.connection();
    qen::Transaction tx(db);
    if (editing) {
        const QString key = entries.fieldText(QStringLiteral("编号"));
        for (const QString &column : emptied)
            db.exec(QStringLiteral("update \"收支表\" set \"%1\" = NULL where 编号 = ?").arg(column), {key.toLongLong()});
    }
    entries.post();
    tx.commit();
}

} // namespace ledger
