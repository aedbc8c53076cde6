#include "LedgerQueries.h"

#include "data/DateText.h"

#include <QStringList>

namespace ledger {
namespace {

// The date key datekey gives, written in the engine's own functions as the file's order index
// holds it: the list reads its first screen and its range off that index instead of sorting
// every entry. NULL for a date it cannot read, which falls in no range and sorts last.
QString dayKey()
{
    static const QString key = qen::DateText::sortKey(QStringLiteral("时间"));
    return key;
}

QString isoDay(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString whereClause(const EntryFilter &f, QVariantList &values)
{
    QStringList terms;
    if (f.hasRange) {
        // The key written once (a statement naming it takes a while to prepare); an entry with
        // a time counts for its day, the last day's latest time being the largest key it can have.
        terms << dayKey() + QStringLiteral(" between ? and ?");
        values << isoDay(f.from) << f.to.toString(QStringLiteral("yyyy-MM-dd 23:59:59"));
    }
    switch (f.category) {
    case EntryFilter::Category::All:
        break;
    case EntryFilter::Category::FirstLevel:
        terms << QStringLiteral("fl = ?");
        values << f.key;
        break;
    case EntryFilter::Category::SecondLevel:
        terms << QStringLiteral("活动类型 = ?");
        values << f.key;
        break;
    }
    return terms.isEmpty() ? QString() : QStringLiteral(" where ") + terms.join(QStringLiteral(" and "));
}

} // namespace

Statement listStatement(const EntryFilter &filter)
{
    Statement s;
    s.sql = QStringLiteral("select * from \"收支表\"") + whereClause(filter, s.values)
            + QStringLiteral(" order by ") + dayKey() + QStringLiteral(" desc, 编号 desc");
    return s;
}

Statement totalStatement(const EntryFilter &filter, const QString &amountColumn)
{
    Statement s;
    // An exact decimal sum, which no number of entries can overflow; NULL when no entry has
    // an amount in the column.
    s.sql = QStringLiteral("select case when count(\"%1\") > 0 then qen_total(\"%1\", '%2') end from \"收支表\"")
                .arg(amountColumn, amountColumn == QStringLiteral("流入") ? QStringLiteral("借入") : QStringLiteral("贷出"))
            + whereClause(filter, s.values);
    return s;
}

Statement chartStatement()
{
    // Read in key order; the points are put in date order while they are made, which costs less
    // than converting every date text for an SQL sort.
    return {QStringLiteral("select 编号, 时间, 流入, 流出 from \"收支表\" order by 编号"), {}};
}

Statement secondLevelStatement(const QString &firstLevelKey)
{
    return {QStringLiteral("select * from \"收支类型\" where fl = ?"), {firstLevelKey}};
}

} // namespace ledger
