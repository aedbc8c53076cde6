#include "SalesQuery.h"

#include "data/DateText.h"
#include "store/Connection.h"

#include <sqlite3.h>

#include <algorithm>

namespace qen {
namespace {

const char *const kColumns = "name, gmcp, sl, cjjg, zjg, cjbz, cjdate, fjxx, qenid, cid";

} // namespace

SalesQuery SalesQuery::allProducts()
{
    SalesQuery q;
    // Unreadable dates sort after all others instead of failing the whole list. The order has an
    // index, so the list reads its first and last screens without sorting every deal.
    q.m_order = DateText::newestFirst(QStringLiteral("cjdate"));
    return q;
}

SalesQuery SalesQuery::product(const QString &name)
{
    SalesQuery q;
    q.m_where = QStringLiteral(" where gmcp = ?");
    q.m_values = {name};
    return q;
}

SalesQuery SalesQuery::range(const QString &product, const QDate &first, const QDate &last)
{
    SalesQuery q;
    if (!product.isEmpty()) {
        q.m_where = QStringLiteral(" where gmcp = ? and");
        q.m_values << product;
    } else {
        q.m_where = QStringLiteral(" where");
    }
    // Found through the list's order index, which also holds the price and quantity, so the range
    // and its totals are read from the index alone. The key is written once, as its text is long
    // and every statement that names it takes a while to prepare; a date with a time counts for
    // its day, the last day's latest time being the largest key that day can have. A text that
    // is no date has no key and so falls in no range.
    q.m_where += QStringLiteral(" ") + DateText::sortKey(QStringLiteral("cjdate")) + QStringLiteral(" between ? and ?");
    q.m_values << first.toString(QStringLiteral("yyyy-MM-dd")) << last.toString(QStringLiteral("yyyy-MM-dd 23:59:59"));
    return q;
}

QString SalesQuery::listingSql() const
{
    return QStringLiteral("select %1 from gmcp").arg(QLatin1String(kColumns)) + m_where + m_order;
}

QString SalesQuery::totalsSql() const
{
    return QStringLiteral("select qen_total(zjg, '成交价格'), qen_total(sl, '数量') from gmcp") + m_where;
}

std::vector<qint64> SalesQuery::keys(Connection &connection) const
{
    sqlite3_stmt *stmt = connection.prepare(QStringLiteral("select qenid from gmcp") + m_where);
    Connection::bind(stmt, m_values);
    std::vector<qint64> keys;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    // The engine keeps the step's error through finalize: told by its cause like any other.
    if (rc != SQLITE_DONE)
        connection.fail(QString());
    // Off an index they come in its order; the list is in the table's.
    std::sort(keys.begin(), keys.end());
    return keys;
}

SalesQuery::Totals SalesQuery::totals(Connection &connection) const
{
    sqlite3_stmt *stmt = connection.prepare(totalsSql());
    Connection::bind(stmt, m_values);
    const int rc = sqlite3_step(stmt);
    Totals t;
    if (rc == SQLITE_ROW) {
        t.price = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        t.quantity = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
    }
    const QString error = rc == SQLITE_ROW ? QString() : QString::fromUtf8(sqlite3_errmsg(connection.handle()));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        throw DbError(error);
    return t;
}

} // namespace qen
