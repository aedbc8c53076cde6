#include "SalesQuery.h"

#include "data/DateText.h"
#include "store/Connection.h"
#include "store/JetFunctions.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace qen {
namespace {

const char *const kColumns = "name, gmcp, sl, cjjg, zjg, cjbz, cjdate, fjxx, qenid, cid";

int dayKey(int y, int m, int d) { return y * 10000 + m * 100 + d; }

void dayKeyFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const char *raw = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const auto ymd = raw ? jet::parseDate(raw) : std::nullopt;
    if (!ymd) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, dayKey(ymd->year, ymd->month, ymd->day));
}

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
    // Readable dates are found through the list's order index, which also holds the price and
    // quantity, so the range and its totals are read from the index alone; a date with a time
    // counts for its day. The few others (no readable date) are read by qen_daykey.
    const QString key = DateText::sortKey(QStringLiteral("cjdate"));
    q.m_where += QStringLiteral(" (") + key + QStringLiteral(" >= ? and ") + key + QStringLiteral(" < ? or (") + key
        + QStringLiteral(" is null and qen_daykey(cjdate) between ? and ?))");
    q.m_values << first.toString(QStringLiteral("yyyy-MM-dd")) << last.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))
               << dayKey(first.year(), first.month(), first.day()) << dayKey(last.year(), last.month(), last.day());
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

void SalesQuery::registerFunctions(Connection &connection)
{
    sqlite3 *db = connection.handle();
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "qen_daykey", 1, flags, nullptr, dayKeyFn, nullptr, nullptr);
}

} // namespace qen
