#include "Dataset.h"
#include "StatementShape.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <optional>

// How a dataset learns the keys of its rows, all at open or the first ones first.
namespace qen {
using StatementShape::ordersRows;
using StatementShape::quoted;

namespace {
// Keys into ascending order. Keys of one table are distinct and mostly dense, so a bitmap over
// their range does it in two passes; sparse or repeated keys take the ordinary sort.
void sortKeys(std::vector<qint64> &keys)
{
    if (keys.size() < 2)
        return;
    const auto [lo, hi] = std::minmax_element(keys.begin(), keys.end());
    const qint64 first = *lo;
    const quint64 range = quint64(*hi) - quint64(first) + 1;
    if (range == 0 || range / 16 > keys.size()) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::vector<quint64> bits(size_t((range + 63) / 64));
    size_t distinct = 0;
    for (qint64 k : keys) {
        const quint64 at = quint64(k) - quint64(first);
        quint64 &word = bits[size_t(at >> 6)];
        const quint64 bit = quint64(1) << (at & 63);
        distinct += (word & bit) == 0;
        word |= bit;
    }
    if (distinct != keys.size()) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    size_t i = 0;
    for (size_t w = 0; w < bits.size(); ++w)
        for (quint64 word = bits[w]; word; word &= word - 1)
            keys[i++] = qint64(quint64(first) + w * 64 + quint64(__builtin_ctzll(word)));
}

// The whole key list of a list whose first keys (and maybe last keys) were handed out already:
// those keep their places, rows added after the open (keys beyond the table's last one then) are
// left out, and the list keeps the length it was opened with, places of rows deleted meanwhile
// holding `gone` (before the last keys).
std::vector<qint64> settleKeys(const std::vector<qint64> &head, const std::vector<qint64> &tail, std::vector<qint64> all,
                               qint64 lastKeyAtOpen, size_t count, qint64 gone)
{
    all.erase(std::remove_if(all.begin(), all.end(), [&](qint64 k) { return k > lastKeyAtOpen; }), all.end());
    if (tail.empty() && all.size() >= head.size() && std::equal(head.begin(), head.end(), all.begin())) {
        all.resize(count, gone);
        return all;
    }
    QSet<qint64> shown(head.begin(), head.end());
    for (qint64 k : tail)
        shown.insert(k);
    std::vector<qint64> settled = head;
    settled.reserve(count);
    for (qint64 k : all)
        if (!shown.contains(k))
            settled.push_back(k);
    settled.resize(count - std::min(count, tail.size()), gone);
    settled.insert(settled.end(), tail.begin(), tail.end());
    settled.resize(count, gone);
    return settled;
}
} // namespace

void Dataset::readKeys() const
{
    m_keysPending = false;
    m_keysComplete = true;
    m_tail.clear();
    if (m_indexOrder)
        readOrderedHead();
    else if (m_keyListSql.isEmpty())
        m_keys = allKeys();
    else
        readCountAndHead();
    if (m_cur == 0 && m_bof)
        m_eof = keyCount() == 0;
    if (m_state != State::Inactive)   // read after a deferred open, not during one
        emit const_cast<Dataset *>(this)->keysRead();
}

void Dataset::adoptKeys(std::vector<qint64> keys)
{
    m_keysPending = false;
    m_keysComplete = true;
    m_tail.clear();
    // Read without an order, they may have come off an index; the list is in the table's order.
    if (!std::is_sorted(keys.begin(), keys.end()) && !ordersRows(m_sql))
        sortKeys(keys);
    m_keys = std::move(keys);
}

std::vector<qint64> Dataset::keysOf(Connection &connection, const QString &name, const QString &sql,
                                    const QVariantList &values)
{
    Dataset list(&connection, name);
    list.reopen(sql, values);
    if (!list.m_keyset)
        return {};
    list.ensureAllKeys();
    return std::move(list.m_keys);
}

std::vector<qint64> Dataset::allKeys() const
{
    std::vector<qint64> keys;
    if (!readKeyList(m_keyListSql, keys))
        keys = stepKeys();
    // Without an order the rows come in the table's order; reading only the keys may take them
    // from an index in that index's order, so put them back.
    if (!std::is_sorted(keys.begin(), keys.end()) && !ordersRows(m_sql))
        sortKeys(keys);
    return keys;
}

// The count of a whole table is much cheaper than its keys: the engine counts an index page by
// page. A filter may need a scan of the table instead, so a filtered list first reads a few
// thousand keys, and one that ends within them needs no count.
void Dataset::readCountAndHead() const
{
    std::optional<ReadSnapshot> oneRead;
    if (sqlite3_get_autocommit(m_conn->handle()))
        oneRead.emplace(*m_conn);
    std::vector<qint64> keys;
    if (readKeyList(m_probeSql, keys) && keys.size() <= size_t(EagerKeys)) {
        if (!std::is_sorted(keys.begin(), keys.end()))
            sortKeys(keys);
        m_keys = std::move(keys);
        return;
    }
    qint64 count = 0;
    try {
        count = m_conn->scalar(m_countSql, m_values).toLongLong();
    } catch (const DbError &e) {
        if (e.isBusy())
            throw;
        count = 0;   // a filter by a name of the select list: the keys are read off the statement
    }
    if (count <= EagerKeys) {
        m_keys = allKeys();
        return;
    }
    m_count = size_t(count);
    m_lastKeyAtOpen = m_conn->scalar(m_lastKeySql).toLongLong();
    m_dataVersionAtOpen = m_conn->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    m_changesAtOpen = sqlite3_total_changes64(m_conn->handle());
    m_keys = headKeys(NoKey, HeadKeys);
    m_keysComplete = m_keys.size() >= m_count;
}

namespace {
// Whether the engine reads the statement's rows in its order off an index, without sorting them
// (then it can also read them backwards). A long statement takes a while to plan, so the answer
// is kept for each file and statement; workers' datasets ask too.
bool indexGivesOrder(Connection &connection, const QString &sql)
{
    static QMutex guard;
    static QHash<QString, bool> known;
    const QString id = connection.path() + QLatin1Char('\n') + sql;
    {
        QMutexLocker lock(&guard);
        const auto it = known.constFind(id);
        if (it != known.cend())
            return *it;
    }
    sqlite3_stmt *plan = nullptr;
    try {
        plan = connection.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    } catch (const DbError &) {
        return false;
    }
    bool sorts = false;
    while (sqlite3_step(plan) == SQLITE_ROW)
        sorts = sorts || std::strstr(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)), "TEMP B-TREE");
    sqlite3_finalize(plan);
    QMutexLocker lock(&guard);
    known.insert(id, !sorts);
    return !sorts;
}
} // namespace

// An ordered list reads its first keys and its last ones apart only when an index hands them out
// in the list's order: otherwise each read would sort every row.
void Dataset::planIndexOrder(const QString &table, const QString &rest, const QString &key)
{
    static const QRegularExpression orderBy(QStringLiteral("\\border\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch last;
    for (auto it = orderBy.globalMatch(rest); it.hasNext();)
        last = it.next();
    const QString order = rest.mid(last.capturedEnd()).trimmed();
    const QString reversed = StatementShape::reversedOrder(order);
    if (!StatementShape::endsWithKey(order, key) || reversed.isEmpty())
        return;
    QString filter = rest.left(last.capturedStart()).trimmed();
    static const QRegularExpression where(QStringLiteral("^where\\s"), QRegularExpression::CaseInsensitiveOption);
    if (!filter.isEmpty() && !where.match(filter).hasMatch())
        return;
    filter = filter.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(filter.mid(6));
    // "+" keeps the engine from reading the key's range instead of the order's index.
    const QString head = QStringLiteral("SELECT %1 FROM %2 WHERE %3+%1 <= ? ORDER BY ").arg(quoted(key), table, filter);
    const QString orderedHead = head + order + QStringLiteral(" LIMIT ?");
    const QString orderedTail = head + reversed + QStringLiteral(" LIMIT ?");
    if (!indexGivesOrder(*m_conn, orderedHead))
        return;
    m_orderedHeadSql = orderedHead;
    m_orderedTailSql = orderedTail;
    m_countSql = QStringLiteral("SELECT count(*) FROM %1").arg(table)
        + (filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rest.left(last.capturedStart()).trimmed().mid(6));
    m_indexOrder = true;
}

// Like readCountAndHead, for a list in an index's order: its first two pages' keys, which hold
// every key of a short list; a longer one also reads how many rows it has. All in one read of the
// file.
void Dataset::readOrderedHead() const
{
    std::optional<ReadSnapshot> oneRead;
    if (sqlite3_get_autocommit(m_conn->handle()))
        oneRead.emplace(*m_conn);
    m_lastKeyAtOpen = m_conn->scalar(m_lastKeySql).toLongLong();
    const size_t head = 2 * PageRows;
    m_keys = orderedKeys(m_orderedHeadSql, head + 1);
    if (m_keys.size() <= head)
        return;
    m_count = size_t(m_conn->scalar(m_countSql, m_values).toLongLong());
    m_dataVersionAtOpen = m_conn->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    m_changesAtOpen = sqlite3_total_changes64(m_conn->handle());
    m_keysComplete = m_keys.size() >= m_count;
}

// The first keys of an ordered list's statement, or with the reversed order its last ones, among
// the rows there were at the open.
std::vector<qint64> Dataset::orderedKeys(const QString &sql, size_t limit) const
{
    sqlite3_stmt *stmt = sql == m_orderedHeadSql ? headStatement(sql) : m_conn->prepare(sql);
    Connection::bind(stmt, m_values);
    const int marks = sqlite3_bind_parameter_count(stmt);
    sqlite3_bind_int64(stmt, marks - 1, m_lastKeyAtOpen);
    sqlite3_bind_int64(stmt, marks, qint64(limit));
    return collectKeys(stmt, limit);
}

// The kept first keys' statement when it is this one on this connection, reset; else the new one
// prepared, and kept in its place.
sqlite3_stmt *Dataset::headStatement(const QString &sql) const
{
    if (m_keptHead && m_keptHeadDb == m_conn->handle() && m_keptHeadSql == sql) {
        sqlite3_reset(m_keptHead);
        sqlite3_clear_bindings(m_keptHead);
        return m_keptHead;
    }
    finalizeKeptHead();
    m_keptHead = m_conn->prepare(sql);
    m_keptHeadSql = sql;
    m_keptHeadDb = m_conn->handle();
    return m_keptHead;
}

void Dataset::finalizeKeptHead() const
{
    sqlite3_finalize(m_keptHead);
    m_keptHead = nullptr;
    m_keptHeadSql.clear();
    m_keptHeadDb = nullptr;
}

// Steps a bound statement whose first column is the key to its end, and finalizes it (the kept
// first keys' statement is reset instead, which ends its read).
std::vector<qint64> Dataset::collectKeys(sqlite3_stmt *stmt, size_t expected) const
{
    std::vector<qint64> keys;
    keys.reserve(expected);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(stmt, 0));
    if (stmt == m_keptHead)
        sqlite3_reset(stmt);
    else
        sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        m_conn->fail(QString());
    return keys;
}

// The statement's keys after `after`, in key order, up to the table's last key at the open.
std::vector<qint64> Dataset::headKeys(qint64 after, size_t limit) const
{
    sqlite3_stmt *stmt = m_conn->prepare(m_headSql);
    Connection::bind(stmt, m_values);
    const int marks = sqlite3_bind_parameter_count(stmt);
    sqlite3_bind_int64(stmt, marks - 2, after);
    sqlite3_bind_int64(stmt, marks - 1, m_lastKeyAtOpen);
    sqlite3_bind_int64(stmt, marks, qint64(limit));
    return collectKeys(stmt, limit);
}

// Makes the first `upTo` keys known by reading on from the last key known, to the end of the page
// after the one asked for: turning pages or scrolling down a long list reads a little each time,
// never the whole list. Rows deleted since the open (fewer keys than asked for), or reading on into
// the last keys read backwards, settle the list by reading every key.
void Dataset::growKeys(size_t upTo) const
{
    if (m_keysComplete || upTo <= m_keys.size())
        return;
    const size_t headEnd = m_count - m_tail.size();
    if (upTo > headEnd) {
        ensureAllKeys();
        return;
    }
    // An ordered list's first keys are a hundred screens and more; past them one read of every
    // key, in the index's order, costs less than reading on by place a page at a time.
    if (m_indexOrder) {
        ensureAllKeys();
        return;
    }
    const size_t wanted = std::min(headEnd, (upTo / PageRows + 2) * PageRows) - m_keys.size();
    const std::vector<qint64> more = headKeys(m_keys.empty() ? NoKey : m_keys.back(), wanted);
    m_keys.insert(m_keys.end(), more.begin(), more.end());
    const bool intoTail = !m_tail.empty() && !m_keys.empty() && m_keys.back() >= m_tail.front();
    if (intoTail)
        m_keys.erase(std::lower_bound(m_keys.begin(), m_keys.end(), m_tail.front()), m_keys.end());
    if (more.size() < wanted || intoTail) {
        ensureAllKeys();
        return;
    }
    if (m_keys.size() == headEnd) {
        m_keys.insert(m_keys.end(), m_tail.begin(), m_tail.end());
        m_tail.clear();
        m_keysComplete = true;
    }
}

// Makes the keys of rows [first, first + count) known: those up to a page past the keys known by
// reading on, those of the last pages backwards from the end, any other by reading them all.
void Dataset::needKeys(size_t first, size_t count) const
{
    ensureKeys();
    if (m_keysComplete)
        return;
    const size_t end = first + count;
    const size_t lastPage = (m_count - 1) / PageRows;
    const size_t tailFrom = lastPage >= size_t(TailPages) ? (lastPage + 1 - TailPages) * PageRows : 0;
    if (first >= tailFrom && tailFrom >= size_t(PageRows) && (!m_tail.empty() || readTailKeys(tailFrom)))
        return;
    if (first <= m_keys.size() + size_t(PageRows)) {
        growKeys(end);
        return;
    }
    ensureAllKeys();
}

// Whether this connection or another program wrote the file since the open.
bool Dataset::changedSinceOpen() const
{
    return m_conn->scalar(QStringLiteral("PRAGMA data_version")).toLongLong() != m_dataVersionAtOpen
        || sqlite3_total_changes64(m_conn->handle()) != m_changesAtOpen;
}

// The keys from place `from` to the end, read backwards by key. Only while the rows of the open
// are all still there: otherwise (false) the places of the rows deleted meanwhile are settled by
// reading every key.
bool Dataset::readTailKeys(size_t from) const
{
    std::optional<ReadSnapshot> oneRead;
    if (sqlite3_get_autocommit(m_conn->handle()))
        oneRead.emplace(*m_conn);
    if (m_indexOrder) {
        if (changedSinceOpen())
            return false;
        std::vector<qint64> tail = orderedKeys(m_orderedTailSql, m_count - from);
        if (tail.size() != m_count - from)
            return false;
        std::reverse(tail.begin(), tail.end());
        m_tail = std::move(tail);
        return true;
    }
    if (changedSinceOpen()) {
        const qint64 now = m_conn->scalar(m_countSql, m_values).toLongLong()
            - m_conn->scalar(m_countAfterSql, QVariantList(m_values) << m_lastKeyAtOpen).toLongLong();
        if (now != qint64(m_count))
            return false;
    }
    const size_t wanted = m_count - from;
    sqlite3_stmt *stmt = m_conn->prepare(m_tailSql);
    Connection::bind(stmt, m_values);
    const int marks = sqlite3_bind_parameter_count(stmt);
    sqlite3_bind_int64(stmt, marks - 1, m_lastKeyAtOpen);
    sqlite3_bind_int64(stmt, marks, qint64(wanted));
    std::vector<qint64> tail = collectKeys(stmt, wanted);
    if (tail.size() != wanted)
        return false;
    std::reverse(tail.begin(), tail.end());
    m_tail = std::move(tail);
    return true;
}

qint64 Dataset::keyAt(size_t index) const
{
    if (m_keysComplete || index < m_keys.size())
        return m_keys[index];
    return m_tail[index - (m_count - m_tail.size())];
}

void Dataset::ensureAllKeys() const
{
    ensureKeys();
    if (m_keysComplete)
        return;
    m_keys = settleKeys(m_keys, m_tail, allKeys(), m_lastKeyAtOpen, m_count, NoKey);
    m_tail.clear();
    m_keysComplete = true;
}

// The keys of an unordered statement, whose order is put right afterwards anyway, in one step.
bool Dataset::readKeyList(const QString &sql, std::vector<qint64> &keys) const
{
    if (sql.isEmpty())
        return false;
    sqlite3_stmt *stmt = nullptr;
    try {
        stmt = m_conn->prepare(sql);
    } catch (const DbError &) {
        return false;
    }
    Connection::bind(stmt, m_values);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const size_t n = size_t(sqlite3_column_bytes(stmt, 0)) / sizeof(qint64);
        keys.resize(n);
        if (n)
            std::memcpy(keys.data(), sqlite3_column_blob(stmt, 0), n * sizeof(qint64));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        m_conn->fail(QString());
    return true;
}

std::vector<qint64> Dataset::stepKeys() const
{
    sqlite3_stmt *stmt = nullptr;
    try {
        stmt = m_conn->prepare(m_keySql);
    } catch (const DbError &) {
        // An order by a name of the select list: read the keys off the statement itself.
        stmt = m_conn->prepare(QStringLiteral("SELECT %1 FROM (%2)").arg(quoted(m_columns[m_keyCol].name), m_sql));
    }
    Connection::bind(stmt, m_values);
    return collectKeys(stmt, 0);
}

} // namespace qen
