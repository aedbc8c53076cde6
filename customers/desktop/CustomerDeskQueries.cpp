/*
 * Builds the customer desktop's statements as SQL text with bound values, and runs the category
 * tree's statements on a Connection through the SQLite C interface. search() chooses between LIKE
 * and instr for each text. categoryMembers() pages one category by a key range and a limit, and
 * members() turns each page into names and keys. categories() lists the fl table, then probes each
 * category once for whether any customer matches the filter.
 */
#include "CustomerDeskQueries.h"

#include "store/Connection.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <sqlite3.h>

namespace qen {
namespace {

const QString kSelect = QStringLiteral("select * from customer");

QString dealFlag(DealFilter filter)
{
    // sfcj is compared with the text "1" or "0"; the callers add no sfcj condition for All.
    return filter == DealFilter::WithDeal ? QStringLiteral("1") : QStringLiteral("0");
}

// Runs a statement and hands every row's columns as text to `row`.
template <typename RowFn>
void forEachRow(Connection &conn, const BoundStatement &st, RowFn row)
{
    sqlite3_stmt *stmt = conn.prepare(st.sql);
    Connection::bind(stmt, st.values);
    int rc;
    // Steps until the engine stops giving rows; rc then tells a normal end from an error.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        row(stmt);
    // Finalized before the error check, so the statement is freed whatever fail() does.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        conn.fail(st.sql);
}

QString columnText(sqlite3_stmt *stmt, int col)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
    // A NULL column gives a null QString; the byte count follows sqlite3_column_text, so it
    // measures that same UTF-8 text.
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt, col)) : QString();
}

// LIKE is needed only for what it does beyond finding the text: its wildcards and its letter
// case of ASCII letters. Anything else (Chinese, digits) is found the same by instr, which
// compares bytes instead of decoding every character of a million rows.
bool needsLike(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // For example "张三" and "138" go to instr, while "Li", "a%" or "_" go to LIKE.
        if (u == u'%' || u == u'_' || (u < 128 && QChar::isLetter(u)))
            return true;
    }
    return false;
}

} // namespace

BoundStatement CustomerDeskQueries::all()
{
    return {kSelect, {}};
}

BoundStatement CustomerDeskQueries::view(DealFilter filter)
{
    if (filter == DealFilter::All)
        return all();
    return {kSelect + QStringLiteral(" where sfcj=?"), {dealFlag(filter)}};
}

BoundStatement CustomerDeskQueries::category(const QString &category)
{
    return {kSelect + QStringLiteral(" where fl=?"), {category}};
}

BoundStatement CustomerDeskQueries::byName(const QString &name)
{
    return {kSelect + QStringLiteral(" where name=?"), {name}};
}

BoundStatement CustomerDeskQueries::byKey(const QString &qenid)
{
    return {kSelect + QStringLiteral(" where qenid=?"), {qenid.toLongLong()}};
}

BoundStatement CustomerDeskQueries::search(const QString &text)
{
    static const char *const columns[] = {"name", "phonehome", "phoneoffice", "sj", "Email", "compname"};
    const bool like = needsLike(text);
    QStringList terms;
    QVariantList values;
    for (const char *c : columns) {
        const QString column = QString::fromLatin1(c);
        // For "138" one term reads instr(sj, ?) > 0. Each of the six columns gets its own copy of
        // the text, one value per "?", and the terms are joined with or.
        terms << (like ? column + QStringLiteral(" like '%' || ? || '%'") : QStringLiteral("instr(") + column + QStringLiteral(", ?) > 0"));
        values << text;
    }
    return {kSelect + QStringLiteral(" where ") + terms.join(QStringLiteral(" or ")), values};
}

BoundStatement CustomerDeskQueries::categoryMembers(const QString &category, DealFilter filter, qint64 after, int limit,
                                                    qint64 before, bool fromLast)
{
    // The key order is the order the category index hands the rows out in anyway.
    BoundStatement st{QStringLiteral("select qenid, name from customer where fl=?"), {category}};
    if (filter != DealFilter::All) {
        st.sql += QStringLiteral(" and sfcj=?");
        st.values << dealFlag(filter);
    }
    // fromLast turns the order but keeps the limit, so the rows nearest `before` come first. A
    // limit of -1 reads them all, since SQLite takes a negative limit as none.
    st.sql += fromLast ? QStringLiteral(" and qenid>? and qenid<? order by qenid desc limit ?")
                       : QStringLiteral(" and qenid>? and qenid<? order by qenid limit ?");
    // The values follow the marks in order: category, the flag if any, then after, before and
    // limit.
    st.values << after << before << limit;
    return st;
}

std::vector<TreeCategory> CategoryTreeQueries::categories(Connection &conn, DealFilter filter)
{
    std::vector<TreeCategory> result;
    forEachRow(conn, {QStringLiteral("select fl from fl"), {}}, [&](sqlite3_stmt *s) { result.push_back({columnText(s, 0)}); });
    // The category column compares without letter case, as the per-category statement does.
    BoundStatement probe{QStringLiteral("select exists (select 1 from customer where fl=?"), {QString()}};
    if (filter != DealFilter::All) {
        probe.sql += QStringLiteral(" and sfcj=?");
        probe.values << dealFlag(filter);
    }
    probe.sql += QLatin1Char(')');
    for (TreeCategory &c : result) {
        probe.values[0] = c.name;
        // exists ends at the first matching row, so a probe yields one row with 0 or 1.
        forEachRow(conn, probe, [&](sqlite3_stmt *s) { c.hasCustomers = sqlite3_column_int(s, 0) != 0; });
    }
    return result;
}

QStringList CategoryTreeQueries::members(Connection &conn, const QString &category, DealFilter filter)
{
    // BeforeFirstKey with limit -1 and the default `before` reads every key of the category in one
    // statement.
    return members(conn, category, filter, BeforeFirstKey, -1).names;
}

CategoryTreeQueries::Members CategoryTreeQueries::members(Connection &conn, const QString &category, DealFilter filter,
                                                          qint64 after, int limit, qint64 before, bool fromLast)
{
    Members part;
    forEachRow(conn, CustomerDeskQueries::categoryMembers(category, filter, after, limit, before, fromLast),
               [&](sqlite3_stmt *s) {
                   // Keys and names are appended together, so index i in both lists is the same
                   // customer.
                   part.keys << sqlite3_column_int64(s, 0);
                   part.names << columnText(s, 1);
               });
    return part;
}

} // namespace qen
