#include "Dataset.h"
#include "StatementShape.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

// How a dataset keeps its rows: pages of rows read by key or by range, in shared blocks.
namespace qen {
using StatementShape::mergesRows;
using StatementShape::quoted;
using StatementShape::singleTableRe;
using StatementShape::unquoted;

namespace {
constexpr quint32 NullBit = 0x80000000u;

// Blocks of rows freed by one page are taken by the next: memory the process already touched is
// several times cheaper to fill than memory fresh from the system.
QList<QByteArray> &freeBlocks()
{
    thread_local QList<QByteArray> blocks;
    return blocks;
}
constexpr int KeptBlocks = 16;
} // namespace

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
    needKeys(first, count);
    std::vector<qint64> keys(count);
    for (size_t i = 0; i < count; ++i)
        keys[i] = keyAt(first + i);
    if (fetchRange(keys, into))
        return;
    prepareKeyFetch();
    sqlite3_reset(m_fetch);
    sqlite3_clear_bindings(m_fetch);
    for (size_t i = 0; i < count; ++i)
        sqlite3_bind_int64(m_fetch, int(i) + 1, keys[i]);
    QHash<qint64, Row> byKey;
    byKey.reserve(qsizetype(count));
    int rc;
    while ((rc = sqlite3_step(m_fetch)) == SQLITE_ROW)
        byKey.insert(sqlite3_column_int64(m_fetch, m_keyCol), rowFromStatement(m_fetch, &into));
    sqlite3_reset(m_fetch);
    if (rc != SQLITE_DONE)
        m_conn->fail(QString());
    for (qint64 key : keys) {
        auto found = byKey.find(key);
        into.rows.push_back(found != byKey.end() ? std::move(*found) : goneRow(key));
    }
}

// A page whose keys ascend closely, as a walk in key order reads them, is one range scan in
// key order instead of a look-up per key; rows in the range that are not the page's are skipped.
bool Dataset::fetchRange(const std::vector<qint64> &keys, Page &into) const
{
    const size_t count = keys.size();
    const qint64 low = keys.front(), high = keys.back();
    if (high < low || quint64(high - low) >= 2 * quint64(count))
        return false;
    for (size_t i = 1; i < count; ++i)
        if (keys[i] <= keys[i - 1])
            return false;
    sqlite3_reset(m_fetchRange);
    sqlite3_bind_int64(m_fetchRange, 1, low);
    sqlite3_bind_int64(m_fetchRange, 2, high);
    size_t next = 0;
    int rc;
    while ((rc = sqlite3_step(m_fetchRange)) == SQLITE_ROW) {
        const qint64 key = sqlite3_column_int64(m_fetchRange, m_keyCol);
        while (next < count && keys[next] < key)
            into.rows.push_back(goneRow(keys[next++]));
        if (next < count && keys[next] == key) {
            into.rows.push_back(rowFromStatement(m_fetchRange, &into));
            ++next;
        }
    }
    sqlite3_reset(m_fetchRange);
    if (rc != SQLITE_DONE)
        m_conn->fail(QString());
    while (next < count)
        into.rows.push_back(goneRow(keys[next++]));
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

} // namespace qen
