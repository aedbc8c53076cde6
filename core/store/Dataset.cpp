#include "Dataset.h"

#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace qen {
namespace {
constexpr quint32 NullBit = 0x80000000u;
// The key of a place whose row another program deleted before this dataset learnt its key.
constexpr qint64 NoKey = std::numeric_limits<qint64>::min();

int codePoints(const QByteArray &utf8)
{
    int n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

QString quoted(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// "select <list> from <table> [where ...] [order by ...]": the statements whose rows can be
// fetched again by key. Anything that merges, groups or limits rows is read whole.
const QRegularExpression &singleTableRe()
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+(.*?)\\s+from\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|[^\\s,;()]+)(\\s+(?:where|order)\\b.*|\\s*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

bool mergesRows(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral("\\b(union|intersect|except|group\\s+by|having|distinct|limit|join)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

bool ordersRows(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("\\border\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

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

// The whole key list of a list whose first keys were handed out already: those keep their places,
// rows added after the open (keys beyond the table's last one then) are left out, and the list
// keeps the length it was opened with.
std::vector<qint64> settleKeys(const std::vector<qint64> &head, std::vector<qint64> all, qint64 lastKeyAtOpen,
                               size_t count)
{
    all.erase(std::upper_bound(all.begin(), all.end(), lastKeyAtOpen), all.end());
    if (all.size() < head.size() || !std::equal(head.begin(), head.end(), all.begin())) {
        const QSet<qint64> shown(head.begin(), head.end());
        std::vector<qint64> settled = head;
        for (qint64 k : all)
            if (!shown.contains(k))
                settled.push_back(k);
        all = std::move(settled);
    }
    all.resize(count, NoKey);
    return all;
}

// Blocks of rows freed by one page are taken by the next: memory the process already touched is
// several times cheaper to fill than memory fresh from the system.
QList<QByteArray> &freeBlocks()
{
    thread_local QList<QByteArray> blocks;
    return blocks;
}
constexpr int KeptBlocks = 16;

QString unquoted(QString table)
{
    if ((table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']')))
        || (table.startsWith(QLatin1Char('"')) && table.endsWith(QLatin1Char('"'))))
        table = table.mid(1, table.size() - 2);
    return table;
}
} // namespace

Dataset::Dataset(Connection *connection, const QString &name, QObject *parent)
    : QObject(parent), m_conn(connection)
{
    setObjectName(name);
}

Dataset::~Dataset()
{
    finalizeFetch();
}

void Dataset::setCommandText(const QString &sql, const QVariantList &values)
{
    if (isActive())
        close();
    m_sql = sql;
    m_values = values;
}

void Dataset::reopen(const QString &sql, const QVariantList &values)
{
    close();
    setCommandText(sql, values);
    open();
}

void Dataset::reopen()
{
    close();
    open();
}

QByteArray Dataset::cellBytes(const Row &row, int col, int ncols, bool *isNull)
{
    const auto *ends = reinterpret_cast<const quint32 *>(row.constData());
    const char *text = row.constData() + ncols * sizeof(quint32);
    const quint32 end = ends[col] & ~NullBit;
    const quint32 begin = col == 0 ? 0 : (ends[col - 1] & ~NullBit);
    if (isNull)
        *isNull = (ends[col] & NullBit) != 0;
    return QByteArray::fromRawData(text + begin, qsizetype(end - begin));
}

QUtf8StringView Dataset::cellView(const Row &row, int col, int ncols)
{
    const auto *ends = reinterpret_cast<const quint32 *>(row.constData());
    const char *text = row.constData() + ncols * sizeof(quint32);
    const quint32 end = ends[col] & ~NullBit;
    const quint32 begin = col == 0 ? 0 : (ends[col - 1] & ~NullBit);
    return QUtf8StringView(text + begin, qsizetype(end - begin));
}

Dataset::Page::~Page()
{
    rows.clear();
    QList<QByteArray> &kept = freeBlocks();
    for (QByteArray &block : blocks)
        if (block.size() == BlockBytes && block.isDetached() && kept.size() < KeptBlocks)
            kept.append(std::move(block));
}

Dataset::Row Dataset::rowFromStatement(sqlite3_stmt *stmt, Page *into) const
{
    // The engine keeps every column's text until the next step: take the offsets first, then
    // copy the texts once into the row's single allocation.
    const int n = columnCount();
    thread_local std::vector<const unsigned char *> texts;
    thread_local std::vector<quint32> offsets;
    texts.resize(size_t(n));
    offsets.resize(size_t(n));
    quint32 off = 0;
    for (int i = 0; i < n; ++i) {
        texts[size_t(i)] = sqlite3_column_text(stmt, i);
        off += quint32(sqlite3_column_bytes(stmt, i));
        offsets[size_t(i)] = off | (texts[size_t(i)] ? 0 : NullBit);
    }
    // A page's rows share a few large blocks: a row is several kilobytes, and one allocation per
    // row cost more than reading it. Other rows get one allocation of their final size.
    const qsizetype size = n * qsizetype(sizeof(quint32)) + qsizetype(off);
    Row row;
    char *at;
    if (into) {
        if (into->blocks.isEmpty() || into->blocks.last().size() - into->used < size) {
            QList<QByteArray> &kept = freeBlocks();
            into->blocks.append(size <= BlockBytes && !kept.isEmpty() ? kept.takeLast()
                                                                      : QByteArray(std::max(size, BlockBytes), Qt::Uninitialized));
            into->used = 0;
        }
        at = into->blocks.last().data() + into->used;
        into->used += (size + 7) & ~qsizetype(7);   // the offsets stay aligned
        row = QByteArray::fromRawData(at, size);
    } else {
        row = Row(size, Qt::Uninitialized);
        at = row.data();
    }
    auto *ends = reinterpret_cast<quint32 *>(at);
    std::memcpy(ends, offsets.data(), size_t(n) * sizeof(quint32));
    char *out = at + n * sizeof(quint32);
    quint32 begin = 0;
    for (int i = 0; i < n; ++i) {
        const quint32 end = ends[i] & ~NullBit;
        if (end > begin)
            std::memcpy(out + begin, texts[size_t(i)], end - begin);
        begin = end;
    }
    return row;
}

Dataset::Row Dataset::goneRow(qint64 key) const
{
    const int n = columnCount();
    const QByteArray keyText = key == NoKey ? QByteArray() : QByteArray::number(key);
    Row row(n * qsizetype(sizeof(quint32)) + keyText.size(), Qt::Uninitialized);
    auto *ends = reinterpret_cast<quint32 *>(row.data());
    quint32 off = 0;
    for (int i = 0; i < n; ++i) {
        if (i == m_keyCol && key != NoKey) {
            std::memcpy(row.data() + n * sizeof(quint32), keyText.constData(), size_t(keyText.size()));
            off = quint32(keyText.size());
            ends[i] = off;
        } else {
            ends[i] = off | NullBit;
        }
    }
    return row;
}

void Dataset::open()
{
    openWith(false);
}

void Dataset::openDeferred()
{
    openWith(true);
}

void Dataset::openWith(bool deferKeys)
{
    if (isActive())
        return;
    if (!m_conn || !m_conn->isOpen())
        throw DbError(QStringLiteral("数据集 %1 的数据库未打开").arg(objectName()));
    sqlite3_stmt *stmt = prepareRangeRead();
    const bool ranged = stmt != nullptr;
    if (!ranged) {
        stmt = m_conn->prepare(m_sql);
        Connection::bind(stmt, m_values);
    }

    const int n = sqlite3_column_count(stmt);
    m_columns.clear();
    m_index.clear();
    for (int i = 0; i < n; ++i) {
        Column c;
        c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        c.lower = c.name.toLower();
        m_columns.push_back(c);
        if (!m_index.contains(c.lower))
            m_index.insert(c.lower, i);
    }
    try {
        resolveTable();
        m_keyset = false;
        const auto m = singleTableRe().match(m_sql);
        if (m_tableError.isEmpty() && m.hasMatch() && !mergesRows(m_sql)) {
            m_selectList = m.captured(1);
            const QString fromOn = m_sql.mid(m.capturedStart(2));
            if (ranged) {
                m_fetchRange = stmt;
                m_fetchDb = m_conn->handle();
            } else {
                sqlite3_finalize(stmt);
            }
            stmt = nullptr;
            m_keySql = QStringLiteral("SELECT %1 FROM %2").arg(quoted(m_columns[m_keyCol].name), fromOn);
            const QString key = quoted(m_columns[m_keyCol].name);
            m_keyListSql = ordersRows(m_sql) ? QString() : QStringLiteral("SELECT qen_keys(%1) FROM %2").arg(key, fromOn);
            m_countSql = QStringLiteral("SELECT count(*) FROM %1").arg(fromOn);
            m_probeSql = m.captured(3).trimmed().isEmpty()
                ? QString()
                : QStringLiteral("SELECT qen_keys(%1) FROM (%2 LIMIT %3)").arg(key, m_keySql).arg(EagerKeys + 1);
            m_lastKeySql = QStringLiteral("SELECT max(%1) FROM %2").arg(key, quoted(m_table));
            // The statement's own filter with its own values, then the key range and the limit.
            m_headSql = QStringLiteral("SELECT %1 FROM (%2) WHERE %1 > ? AND %1 <= ? ORDER BY %1 LIMIT ?").arg(key, m_keySql);
            m_keyset = true;
            m_keysPending = true;
            if (!deferKeys)
                readKeys();
        } else {
            if (ranged) {
                sqlite3_finalize(stmt);
                stmt = nullptr;
                stmt = m_conn->prepare(m_sql);
                Connection::bind(stmt, m_values);
            }
            readAll(stmt);
        }
    } catch (...) {
        sqlite3_finalize(stmt);
        finalizeFetch();
        m_keys.clear();
        m_keysPending = false;
        m_all.clear();
        throw;
    }
    sqlite3_finalize(stmt);

    m_state = State::Browse;
    m_smallFirstFetch = true;
    m_cur = 0;
    m_bof = true;
    m_eof = m_keysPending || recordCount() == 0;
    emit opened();
    emit currentChanged(m_cur);
}

// A statement of one table is prepared as the range read its rows are fetched by: its columns
// are the statement's, and a statement of a hundred columns is prepared once instead of twice.
// Null when the statement is not of one table with a key.
sqlite3_stmt *Dataset::prepareRangeRead() const
{
    const auto m = singleTableRe().match(m_sql);
    if (!m.hasMatch() || mergesRows(m_sql))
        return nullptr;
    const QString table = unquoted(m.captured(2));
    try {
        for (const auto &c : m_conn->columns(table))
            if (c.isKey)
                return m_conn->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN ? AND ? ORDER BY %3")
                                           .arg(m.captured(1), quoted(table), quoted(c.name)));
    } catch (const DbError &) {
    }
    return nullptr;
}

void Dataset::readAll(sqlite3_stmt *stmt)
{
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows.push_back(rowFromStatement(stmt));
    if (rc != SQLITE_DONE)
        m_conn->fail(QString());
    m_all = std::move(rows);
}

void Dataset::readKeys() const
{
    m_keysPending = false;
    m_keysComplete = true;
    if (m_keyListSql.isEmpty())
        m_keys = allKeys();
    else
        readCountAndHead();
    if (m_cur == 0 && m_bof)
        m_eof = keyCount() == 0;
    if (m_state != State::Inactive)   // read after a deferred open, not during one
        emit const_cast<Dataset *>(this)->keysRead();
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
    m_keys = headKeys(NoKey, HeadKeys);
    m_keysComplete = m_keys.size() >= m_count;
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
    std::vector<qint64> keys;
    keys.reserve(limit);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        m_conn->fail(QString());
    return keys;
}

// Makes the first `upTo` keys known: within the first page by reading on from the last key known,
// beyond it by reading them all.
void Dataset::growKeys(size_t upTo) const
{
    if (m_keysComplete || upTo <= m_keys.size())
        return;
    if (upTo > size_t(PageRows)) {
        ensureAllKeys();
        return;
    }
    const size_t wanted = std::min<size_t>(PageRows, m_count) - m_keys.size();
    const std::vector<qint64> more = headKeys(m_keys.empty() ? NoKey : m_keys.back(), wanted);
    m_keys.insert(m_keys.end(), more.begin(), more.end());
    if (m_keys.size() >= m_count)
        m_keysComplete = true;
    else if (more.size() < wanted)   // rows deleted since the open: the list closes with empty rows
        ensureAllKeys();
}

void Dataset::ensureAllKeys() const
{
    ensureKeys();
    if (m_keysComplete)
        return;
    m_keys = settleKeys(m_keys, allKeys(), m_lastKeyAtOpen, m_count);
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
    std::vector<qint64> keys;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        m_conn->fail(QString());
    return keys;
}

// The range read serves lists in table order; the look-up by keys is prepared only when a page's
// keys lie apart, since preparing a wide row statement costs about as much as reading a screen.
void Dataset::prepareFetch() const
{
    if (m_fetchRange && m_fetchDb == m_conn->handle())
        return;
    finalizeFetch();
    m_fetchRange = prepareRangeRead();
    if (!m_fetchRange)
        throw DbError(QStringLiteral("数据集 %1 的数据无法读取").arg(objectName()));
    m_fetchDb = m_conn->handle();
}

void Dataset::prepareKeyFetch() const
{
    prepareFetch();
    if (m_fetch)
        return;
    QStringList marks;
    for (int i = 0; i < PageRows; ++i)
        marks << QStringLiteral("?");
    m_fetch = m_conn->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                                  .arg(m_selectList, quoted(m_table), quoted(m_columns[m_keyCol].name),
                                       marks.join(QLatin1Char(','))));
}

void Dataset::finalizeFetch() const
{
    if (m_fetch)
        sqlite3_finalize(m_fetch);
    if (m_fetchRange)
        sqlite3_finalize(m_fetchRange);
    m_fetch = nullptr;
    m_fetchRange = nullptr;
    m_fetchDb = nullptr;
}

const Dataset::Page &Dataset::page(int pageNo, size_t needRows) const
{
    // A walk reads one page many times in a row.
    if (m_lastPage && m_lastPageNo == pageNo && m_lastPage->rows.size() >= needRows)
        return *m_lastPage;
    auto it = m_pages.find(pageNo);
    if (it != m_pages.end()) {
        it->lastUse = ++m_clock;
        m_lastPageNo = pageNo;
        m_lastPage = &*it;
        if (it->rows.size() < needRows)   // the short first page grows a few rows at a time
            fillPage(pageNo, *it, std::min(pageRowCount(pageNo), std::max(needRows, it->rows.size() + FirstFetchRows / 2)));
        return *it;
    }
    m_lastPage = nullptr;
    if (m_pages.size() >= CachedPages) {
        auto oldest = m_pages.begin();
        for (auto p = m_pages.begin(); p != m_pages.end(); ++p)
            if (p->lastUse < oldest->lastUse)
                oldest = p;
        m_pages.erase(oldest);
    }
    // The first rows an open reads are mostly one screen: read that much, the rest of the page
    // only when it is needed.
    size_t count = pageRowCount(pageNo);
    if (m_smallFirstFetch)
        count = std::min(count, std::max(needRows, size_t(FirstFetchRows)));
    m_smallFirstFetch = false;
    Page fetched;
    fetched.rows.reserve(PageRows);   // growing never moves the rows
    fillPage(pageNo, fetched, count);
    fetched.lastUse = ++m_clock;
    const Page &stored = *m_pages.insert(pageNo, std::move(fetched));
    m_lastPageNo = pageNo;
    m_lastPage = &stored;
    return stored;
}

size_t Dataset::pageRowCount(int pageNo) const
{
    return std::min<size_t>(PageRows, keyCount() - size_t(pageNo) * PageRows);
}

// Reads the page's rows from the first it lacks up to `upTo`.
void Dataset::fillPage(int pageNo, Page &into, size_t upTo) const
{
    prepareFetch();
    const size_t have = into.rows.size();
    if (upTo <= have)
        return;
    const size_t first = size_t(pageNo) * PageRows + have;
    const size_t count = upTo - have;
    growKeys(first + count);
    if (fetchRange(first, count, into))
        return;
    prepareKeyFetch();
    sqlite3_reset(m_fetch);
    sqlite3_clear_bindings(m_fetch);
    for (size_t i = 0; i < count; ++i)
        sqlite3_bind_int64(m_fetch, int(i) + 1, m_keys[first + i]);
    QHash<qint64, Row> byKey;
    byKey.reserve(qsizetype(count));
    int rc;
    while ((rc = sqlite3_step(m_fetch)) == SQLITE_ROW)
        byKey.insert(sqlite3_column_int64(m_fetch, m_keyCol), rowFromStatement(m_fetch, &into));
    sqlite3_reset(m_fetch);
    if (rc != SQLITE_DONE)
        m_conn->fail(QString());
    for (size_t i = 0; i < count; ++i) {
        const qint64 key = m_keys[first + i];
        auto found = byKey.find(key);
        into.rows.push_back(found != byKey.end() ? std::move(*found) : goneRow(key));
    }
}

// A page whose keys ascend closely, as a walk in key order reads them, is one range scan in
// key order instead of a look-up per key; rows in the range that are not the page's are skipped.
bool Dataset::fetchRange(size_t first, size_t count, Page &into) const
{
    const qint64 low = m_keys[first], high = m_keys[first + count - 1];
    if (high < low || quint64(high - low) >= 2 * quint64(count))
        return false;
    for (size_t i = first + 1; i < first + count; ++i)
        if (m_keys[i] <= m_keys[i - 1])
            return false;
    sqlite3_reset(m_fetchRange);
    sqlite3_bind_int64(m_fetchRange, 1, low);
    sqlite3_bind_int64(m_fetchRange, 2, high);
    size_t next = first;
    const size_t end = first + count;
    int rc;
    while ((rc = sqlite3_step(m_fetchRange)) == SQLITE_ROW) {
        const qint64 key = sqlite3_column_int64(m_fetchRange, m_keyCol);
        while (next < end && m_keys[next] < key)
            into.rows.push_back(goneRow(m_keys[next++]));
        if (next < end && m_keys[next] == key) {
            into.rows.push_back(rowFromStatement(m_fetchRange, &into));
            ++next;
        }
    }
    sqlite3_reset(m_fetchRange);
    if (rc != SQLITE_DONE)
        m_conn->fail(QString());
    while (next < end)
        into.rows.push_back(goneRow(m_keys[next++]));
    return true;
}

const Dataset::Row &Dataset::row(int index) const
{
    ensureKeys();
    if (!m_keyset)
        return m_all.at(size_t(index));
    if (index < 0 || size_t(index) >= keyCount())
        throw DbError(QStringLiteral("记录号 %1 超出范围").arg(index + 1));
    const size_t within = size_t(index % PageRows);
    return page(index / PageRows, within + 1).rows[within];
}

void Dataset::dropPagesFrom(int index)
{
    m_lastPage = nullptr;
    const int from = index / PageRows;
    for (auto it = m_pages.begin(); it != m_pages.end();)
        it = it.key() >= from ? m_pages.erase(it) : std::next(it);
}

void Dataset::close()
{
    if (!isActive())
        return;
    m_state = State::Inactive;
    m_keys.clear();
    m_keys.shrink_to_fit();
    m_keysPending = false;
    m_keysComplete = true;
    m_count = 0;
    m_all.clear();
    m_all.shrink_to_fit();
    m_pages.clear();
    m_lastPage = nullptr;
    finalizeFetch();
    m_buffer.clear();
    m_cur = 0;
    m_eof = m_bof = true;
    emit closed();
}

void Dataset::resolveTable()
{
    // Writable results come from "select ... from <table>" without joins.
    m_table.clear();
    m_keyCol = -1;
    m_tableError.clear();
    const auto m = singleTableRe().match(m_sql);
    if (!m.hasMatch()) {
        m_tableError = QStringLiteral("这个查询的结果不能修改");
        return;
    }
    const QString table = unquoted(m.captured(2));
    try {
        for (const auto &c : m_conn->columns(table)) {
            if (c.isKey) {
                m_keyCol = columnIndex(c.name);
                break;
            }
        }
    } catch (const DbError &e) {
        m_tableError = e.message();
        return;
    }
    m_table = table;
    if (m_keyCol < 0)
        m_tableError = QStringLiteral("查询结果中没有表 %1 的键，不能修改").arg(table);
}

void Dataset::requireActive() const
{
    if (!isActive())
        throw DbError(QStringLiteral("数据集 %1 未打开").arg(objectName()));
}

void Dataset::requireRow() const
{
    requireActive();
    if (recordCount() == 0)
        throw DbError(QStringLiteral("没有当前记录"));
}

void Dataset::setCurrent(int index)
{
    const int before = m_cur;
    m_cur = index;
    if (before != m_cur)
        emit currentChanged(m_cur);
}

void Dataset::finishEdits()
{
    // Moving off a row that is being edited posts it, as the original data-aware controls did.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void Dataset::first()
{
    requireActive();
    finishEdits();
    setCurrent(0);
    m_bof = true;
    m_eof = recordCount() == 0;
}

void Dataset::last()
{
    requireActive();
    finishEdits();
    const int n = recordCount();
    setCurrent(n == 0 ? 0 : n - 1);
    m_eof = n == 0;
    m_bof = n == 0;
}

void Dataset::next()
{
    moveBy(1);
}

void Dataset::prior()
{
    moveBy(-1);
}

void Dataset::moveBy(int n)
{
    requireActive();
    finishEdits();
    const int count = recordCount();
    if (count == 0) {
        m_eof = m_bof = true;
        return;
    }
    long long target = (long long)m_cur + n;
    m_eof = target >= count;
    m_bof = target < 0;
    target = std::clamp<long long>(target, 0, count - 1);
    setCurrent(int(target));
}

void Dataset::setRecNo(int recNo)
{
    requireActive();
    finishEdits();
    if (recNo < 1 || recNo > recordCount())
        return;
    setCurrent(recNo - 1);
    m_eof = m_bof = false;
}

bool Dataset::locate(const QString &column, const QString &value)
{
    requireActive();
    const int col = columnIndex(column);
    if (col < 0)
        throw DbError(QStringLiteral("字段 \"%1\" 不存在").arg(column));
    int found = -1;
    if (m_keyset && col == m_keyCol) {
        ensureAllKeys();
        bool ok = false;
        const qint64 key = value.toLongLong(&ok);
        const auto it = ok && key != NoKey && QString::number(key) == value ? std::find(m_keys.begin(), m_keys.end(), key) : m_keys.end();
        if (it != m_keys.end())
            found = int(it - m_keys.begin());
    } else {
        // Compared as the stored bytes: no text is made for the rows passed over.
        const QByteArray wanted = value.toUtf8();
        const QUtf8StringView target(wanted.constData(), wanted.size());
        for (int i = 0; i < recordCount() && found < 0; ++i)
            if (textView(i, col) == target)
                found = i;
    }
    if (found < 0)
        return false;
    finishEdits();
    setCurrent(found);
    m_eof = m_bof = false;
    return true;
}

int Dataset::columnIndex(const QString &column) const
{
    return m_index.value(column.toLower(), -1);
}

QStringList Dataset::columnNames() const
{
    QStringList names;
    for (const auto &c : m_columns)
        names << c.name;
    return names;
}

QString Dataset::text(int row, int col) const
{
    return cellView(this->row(row), col, columnCount()).toString();
}

QUtf8StringView Dataset::textView(int row, int col) const
{
    return cellView(this->row(row), col, columnCount());
}

bool Dataset::isNull(int row, int col) const
{
    bool null = false;
    cellBytes(this->row(row), col, columnCount(), &null);
    return null;
}

QString Dataset::fieldText(const QString &column) const
{
    requireActive();
    const int col = columnIndex(column);
    if (col < 0)
        throw DbError(QStringLiteral("字段 \"%1\" 不存在").arg(column));
    if (m_state == State::Edit || m_state == State::Insert)
        return QString::fromUtf8(m_buffer[col]);
    if (recordCount() == 0 || (m_eof && m_bof))
        return QString();
    return text(m_cur, col);
}

bool Dataset::isNull(const QString &column) const
{
    requireActive();
    const int col = columnIndex(column);
    if (col < 0)
        throw DbError(QStringLiteral("字段 \"%1\" 不存在").arg(column));
    if (m_state == State::Edit || m_state == State::Insert)
        return m_bufferNull[col];
    return recordCount() == 0 || isNull(m_cur, col);
}

void Dataset::setField(const QString &column, const QString &value)
{
    const int col = columnIndex(column);
    if (col < 0)
        throw DbError(QStringLiteral("字段 \"%1\" 不存在").arg(column));
    if (m_state == State::Browse)
        edit();
    if (m_state != State::Edit && m_state != State::Insert)
        throw DbError(QStringLiteral("数据集 %1 不在编辑状态").arg(objectName()));
    m_buffer[col] = value.toUtf8();
    m_bufferNull[col] = false;
    m_modified[col] = true;
}

void Dataset::append()
{
    requireActive();
    finishEdits();
    if (!m_tableError.isEmpty())
        throw DbError(m_tableError);
    const int n = columnCount();
    m_buffer.assign(n, QByteArray());
    m_bufferNull.assign(n, true);
    m_modified.assign(n, false);
    m_state = State::Insert;
}

void Dataset::edit()
{
    requireRow();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (!m_tableError.isEmpty())
        throw DbError(m_tableError);
    const int n = columnCount();
    const Row &current = row(m_cur);
    m_buffer.resize(n);
    m_bufferNull.resize(n);
    m_modified.assign(n, false);
    for (int i = 0; i < n; ++i) {
        bool null = false;
        const QByteArray cell = cellBytes(current, i, n, &null);
        // Copied out: the cell is a view into the row's page, which a later read may drop.
        m_buffer[i] = QByteArray(cell.constData(), cell.size());
        m_bufferNull[i] = null;
    }
    m_state = State::Edit;
}

void Dataset::checkLengths() const
{
    const auto &cols = m_conn->columns(m_table);
    for (int i = 0; i < columnCount(); ++i) {
        if (!m_modified[i])
            continue;
        for (const auto &c : cols) {
            if (c.maxLength > 0 && c.name.compare(m_columns[i].name, Qt::CaseInsensitive) == 0) {
                const int len = codePoints(m_buffer[i]);
                if (len > c.maxLength)
                    throw DbError(QStringLiteral("\"%1\" 的内容太长：最多 %2 个字符，输入了 %3 个字符")
                                      .arg(fieldLabel(i)).arg(c.maxLength).arg(len));
            }
        }
    }
}

Dataset::Row Dataset::readBack(qint64 key)
{
    QStringList cols;
    for (const auto &c : m_columns)
        cols << quoted(c.name);
    sqlite3_stmt *stmt = m_conn->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                             .arg(cols.join(QLatin1Char(',')), quoted(m_table),
                                                  quoted(m_columns[m_keyCol].name)));
    Connection::bind(stmt, {key});
    const Row row = sqlite3_step(stmt) == SQLITE_ROW ? rowFromStatement(stmt) : goneRow(key);
    sqlite3_finalize(stmt);
    return row;
}

qint64 Dataset::currentKey() const
{
    ensureAllKeys();
    return m_keyset ? m_keys[size_t(m_cur)] : text(m_cur, m_keyCol).toLongLong();
}

void Dataset::post()
{
    requireActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    checkLengths();
    QStringList names;
    QVariantList values;
    for (int i = 0; i < columnCount(); ++i) {
        if (m_modified[i] && i != m_keyCol) {
            names << quoted(m_columns[i].name);
            values << (m_bufferNull[i] ? QVariant() : QVariant(QString::fromUtf8(m_buffer[i])));
        }
    }
    if (m_state == State::Insert) {
        QString sql;
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table));
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoted(m_table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
        // The keys are read before the new row exists, so it is not counted twice.
        ensureAllKeys();
        m_conn->exec(sql, values);
        const qint64 key = m_conn->lastInsertId();
        if (m_keyset) {
            m_keys.push_back(key);
            dropPagesFrom(int(m_keys.size()) - 1);
        } else {
            m_all.push_back(readBack(key));
        }
        m_state = State::Browse;
        m_buffer.clear();
        const int row = recordCount() - 1;
        emit rowInserted(row);
        setCurrent(row);
        m_eof = m_bof = false;
        return;
    }
    const qint64 key = currentKey();
    if (!names.isEmpty()) {
        QStringList sets;
        for (const auto &n : names)
            sets << n + QStringLiteral(" = ?");
        values << key;
        const int changed = m_conn->exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                             .arg(quoted(m_table), sets.join(QLatin1Char(',')),
                                                  quoted(m_columns[m_keyCol].name)),
                                         values);
        if (changed == 0) {
            // Saving again can never succeed, so the edit ends here instead of at every move.
            cancel();
            throw DbError(QStringLiteral("这条记录已被其他程序删除，修改没有保存。请刷新后再试。"));
        }
        if (m_keyset) {
            m_lastPage = nullptr;
            m_pages.remove(m_cur / PageRows);
        }
        else
            m_all[size_t(m_cur)] = readBack(key);
    }
    m_state = State::Browse;
    m_buffer.clear();
    emit rowChanged(m_cur);
}

void Dataset::cancel()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        m_state = State::Browse;
        m_buffer.clear();
    }
}

void Dataset::remove()
{
    requireRow();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (!m_tableError.isEmpty())
        throw DbError(m_tableError);
    const qint64 key = currentKey();
    m_conn->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(m_table), quoted(m_columns[m_keyCol].name)),
                 {key});
    const int removed = m_cur;
    if (m_keyset) {
        m_keys.erase(m_keys.begin() + removed);
        dropPagesFrom(removed);
    } else {
        m_all.erase(m_all.begin() + removed);
    }
    emit rowRemoved(removed);
    const int n = recordCount();
    if (n == 0) {
        m_cur = 0;
        m_eof = m_bof = true;
    } else {
        if (m_cur >= n)
            m_cur = n - 1;
        m_eof = m_bof = false;
    }
    emit currentChanged(m_cur);
}

void Dataset::setFieldLabel(const QString &column, const QString &label, int widthChars)
{
    m_labels.insert(column.toLower(), FieldInfo{label, widthChars});
}

QString Dataset::fieldLabel(int col) const
{
    const auto it = m_labels.constFind(m_columns.at(col).lower);
    return it != m_labels.cend() && !it->label.isEmpty() ? it->label : m_columns.at(col).name;
}

int Dataset::fieldWidth(int col) const
{
    return m_labels.value(m_columns.at(col).lower).width;
}

bool Dataset::fieldVisible(int col) const
{
    // Without persistent fields every column shows; with them, only the labelled ones.
    return m_labels.isEmpty() || m_labels.contains(m_columns.at(col).lower);
}

void Dataset::setDisplayText(const QString &column, std::function<QString(const QString &)> fn)
{
    m_display.insert(column.toLower(), std::move(fn));
}

QString Dataset::displayText(int row, int col) const
{
    const QString value = text(row, col);
    const auto it = m_display.constFind(m_columns.at(col).lower);
    return it != m_display.cend() ? (*it)(value) : value;
}

} // namespace qen
