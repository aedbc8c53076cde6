/*
 * Serves the cursor and edit side of Dataset: it opens a statement, moves a current place, reads
 * cells, and writes appends, edits and deletes back to the statement's table by its key. openWith
 * decides at open whether the statement can be served by keys (keyset mode, building the key,
 * count, head, tail and range statements the key and page code uses) or must be read whole into
 * m_all. Every move first posts a pending edit through finishEdits, then updates m_cur with m_bof
 * and m_eof. Edits collect in m_buffer, m_bufferNull and m_modified between edit or append and
 * post. After each write the key list or whole rows, and the cached pages, are adjusted so places
 * stay in step with the file.
 */
#include "Dataset.h"
#include "StatementShape.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace qen {
using StatementShape::mergesRows;
using StatementShape::ordersRows;
using StatementShape::quoted;
using StatementShape::singleTableRe;
using StatementShape::unquoted;

namespace {
// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx). For "a中" (bytes 61 E4 B8
// AD), B8 and AD are continuations, so the count is 2. checkLengths uses it so limits are in
// characters, not bytes.
int codePoints(const QByteArray &utf8)
{
    int n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}
} // namespace

// The connection is only pointed to, not owned; the name becomes the objectName that error
// messages show.
Dataset::Dataset(Connection *connection, const QString &name, QObject *parent)
    : QObject(parent), m_conn(connection)
{
    setObjectName(name);
}

// close() finalizes the fetch statements but not the kept head statement, which survives reopens;
// both are released here.
Dataset::~Dataset()
{
    finalizeFetch();
    finalizeKeptHead();
}

// An active set is closed first, so its rows never stand under the text of another statement.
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

void Dataset::reopenWithKeys(const QString &sql, const QVariantList &values, std::vector<qint64> keys)
{
    close();
    setCommandText(sql, values);
    openWith(false, &keys);
}

void Dataset::open()
{
    openWith(false);
}

void Dataset::openDeferred()
{
    openWith(true);
}

// An active set returns without reading again, so a caller must close first, as reopen does. When
// prepareRangeRead gives no statement, the user's statement itself is prepared and bound.
void Dataset::openWith(bool deferKeys, std::vector<qint64> *givenKeys)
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

    // With duplicate names the index keeps the first column: for two "id" columns,
    // columnIndex("ID") gives the earlier one.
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
    // Whatever throws below releases the statement and fetch state and empties keys and rows
    // before rethrowing; m_state is set only after, so the set stays inactive.
    try {
        resolveTable();
        m_keyset = false;
        const auto m = singleTableRe().match(m_sql);
        // Keyset mode needs a table with its key in the result (no m_tableError), the single-table
        // shape and no row merging; anything else is read whole.
        if (m_tableError.isEmpty() && m.hasMatch() && !mergesRows(m_sql)) {
            m_selectList = m.captured(1);
            const QString fromOn = m_sql.mid(m.capturedStart(2));
            // In keyset mode the statement is never stepped: a range statement is kept as
            // m_fetchRange with this handle, a plain one is finalized. stmt is nulled so the final
            // and catch finalizes skip it.
            if (ranged) {
                m_fetchRange = stmt;
                m_fetchDb = m_conn->handle();
            } else {
                sqlite3_finalize(stmt);
            }
            stmt = nullptr;
            // Built from the text from the table on (capture 2), so the statement's own filter,
            // order and bound values carry over to every derived statement.
            m_keySql = QStringLiteral("SELECT %1 FROM %2").arg(quoted(m_columns[m_keyCol].name), fromOn);
            const QString key = quoted(m_columns[m_keyCol].name);
            m_keyListSql = ordersRows(m_sql) ? QString() : QStringLiteral("SELECT qen_keys(%1) FROM %2").arg(key, fromOn);
            m_countSql = QStringLiteral("SELECT count(*) FROM %1").arg(fromOn);
            // Only a filtered statement gets a probe; it reads at most EagerKeys + 1 = 4097 keys,
            // so getting 4097 back shows the list is longer than EagerKeys.
            m_probeSql = m.captured(3).trimmed().isEmpty()
                ? QString()
                : QStringLiteral("SELECT qen_keys(%1) FROM (%2 LIMIT %3)").arg(key, m_keySql).arg(EagerKeys + 1);
            // The largest key of the whole table, not of the filtered list.
            m_lastKeySql = QStringLiteral("SELECT max(%1) FROM %2").arg(key, quoted(m_table));
            // The statement's own filter with its own values, then the key range and the limit.
            m_headSql = QStringLiteral("SELECT %1 FROM (%2) WHERE %1 > ? AND %1 <= ? ORDER BY %1 LIMIT ?").arg(key, m_keySql);
            m_tailSql = QStringLiteral("SELECT %1 FROM (%2) WHERE %1 <= ? ORDER BY %1 DESC LIMIT ?").arg(key, m_keySql);
            m_countAfterSql = QStringLiteral("SELECT count(*) FROM (%2) WHERE %1 > ?").arg(key, m_keySql);
            m_indexOrder = false;
            if (ordersRows(m_sql))
                planIndexOrder(m.captured(2), m.captured(3), m_columns[m_keyCol].name);
            m_keyset = true;
            m_keysPending = true;
            // Keys handed in win; a deferred open leaves m_keysPending set, so ensureKeys reads
            // them on first use.
            if (givenKeys)
                adoptKeys(std::move(*givenKeys));
            else if (!deferKeys)
                readKeys();
        } else {
            // A range statement was prepared for a statement that cannot be served by keys, so it
            // is swapped for the user's statement with its values before readAll.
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
    // The order matters: while keys are pending, the short-circuit skips recordCount, which would
    // read the keys a deferred open meant to put off.
    m_eof = m_keysPending || recordCount() == 0;
    emit opened();
    emit currentChanged(m_cur);
}

// shrink_to_fit gives back the memory of a long key list or whole result. m_keysComplete returns
// to true so keyCount counts m_keys again.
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
    m_tail.clear();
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
    // columns() throws DbError for a table it cannot read; its message becomes the reason edits
    // are refused.
    const QString table = unquoted(m.captured(2));
    try {
        for (const auto &c : m_conn->columns(table)) {
            if (c.isKey) {
                // columnIndex ignores letter case, so the key is found however the statement spelt
                // it; a result without it leaves m_keyCol at -1.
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

// Posting may throw; callers call this before moving, so a failed post leaves the cursor where it
// was.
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

// Both flags are false on any non-empty set, even one of a single row.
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

// The sum is taken in long long so a large n cannot overflow int. Flags come from the unclamped
// target: with 10 rows at place 9, moveBy(1) gives target 10, sets eof and stays at 9.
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

// An out-of-range number is ignored with the flags untouched, though a pending edit was already
// posted.
void Dataset::setRecNo(int recNo)
{
    requireActive();
    finishEdits();
    if (recNo < 1 || recNo > recordCount())
        return;
    setCurrent(recNo - 1);
    m_eof = m_bof = false;
}

// The key text is read before reopen drops the rows; with no rows it stays empty and locate is
// skipped, and if the row is gone the cursor stays at the first row.
void Dataset::reopenOnCurrent(const QString &keyColumn)
{
    const QString key = isActive() && recordCount() > 0 ? fieldText(keyColumn) : QString();
    reopen();
    if (!key.isEmpty())
        locate(keyColumn, key);
}

bool Dataset::locate(const QString &column, const QString &value)
{
    requireActive();
    const int col = columnIndex(column);
    if (col < 0)
        throw DbError(QStringLiteral("字段 \"%1\" 不存在").arg(column));
    int found = -1;
    // On the key column the keys are searched, so no page is read. The round-trip check refuses
    // texts like "007" or "+7" that parse to a key but differ as text, and NoKey never matches a
    // deleted place.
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
        // A linear scan; in keyset mode reading each row may fetch its page.
        for (int i = 0; i < recordCount() && found < 0; ++i)
            if (textView(i, col) == target)
                found = i;
    }
    // Nothing found leaves the cursor and any pending edit as they were.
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
    // While editing, the buffer is read, so a NULL cell reads as empty text.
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
    // An empty set reads as NULL.
    return recordCount() == 0 || isNull(m_cur, col);
}

void Dataset::setField(const QString &column, const QString &value)
{
    const int col = columnIndex(column);
    if (col < 0)
        throw DbError(QStringLiteral("字段 \"%1\" 不存在").arg(column));
    // Setting a field while browsing starts an edit; a set field is never NULL and is marked for
    // post.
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
    // A new row starts all NULL and unmodified; post writes only modified columns, so unset ones
    // take the table's defaults.
    m_buffer.assign(n, QByteArray());
    m_bufferNull.assign(n, true);
    m_modified.assign(n, false);
    m_state = State::Insert;
}

void Dataset::edit()
{
    requireRow();
    // A second edit keeps the changes already made.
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
    // Only modified columns are checked; columns match the table's by name in any letter case.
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

// Reads the row back with the dataset's own columns from the table; a row no longer there yields
// goneRow(key).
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
    // In whole mode the key is the current row's key column read as text.
    if (!m_keyset)
        return text(m_cur, m_keyCol).toLongLong();
    needKeys(size_t(m_cur), 1);
    return keyAt(size_t(m_cur));
}

void Dataset::post()
{
    requireActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // A too-long value throws before any write, leaving the edit open.
    checkLengths();
    QStringList names;
    QVariantList values;
    for (int i = 0; i < columnCount(); ++i) {
        // The key column is never written.
        if (m_modified[i] && i != m_keyCol) {
            names << quoted(m_columns[i].name);
            values << (m_bufferNull[i] ? QVariant() : QVariant(QString::fromUtf8(m_buffer[i])));
        }
    }
    if (m_state == State::Insert) {
        QString sql;
        // With no modified columns, DEFAULT VALUES is used, since an empty column list is not
        // valid SQL.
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
            // The new row goes at the end whatever the statement's order; reopenOnCurrent puts it
            // in place. Pages from its place on are dropped so no cached page covers it.
            m_keys.push_back(key);
            dropPagesFrom(int(m_keys.size()) - 1);
        } else {
            m_all.push_back(readBack(key));
        }
        m_state = State::Browse;
        m_buffer.clear();
        const int row = recordCount() - 1;
        emit rowInserted(row);
        // The new row is current even where the place number stays (the first row of an empty set).
        m_cur = row;
        m_eof = m_bof = false;
        emit currentChanged(m_cur);
        return;
    }
    const qint64 key = currentKey();
    if (!names.isEmpty()) {
        QStringList sets;
        for (const auto &n : names)
            sets << n + QStringLiteral(" = ?");
        // The key goes last, for the WHERE mark after the SET marks.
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
        // Only the current row's page is dropped, so it is read anew: place 300 is in page 1 (300
        // / 256). m_lastPage may point into that page, so it is cleared.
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
    // Removing a row not yet posted only discards it; nothing is deleted.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (!m_tableError.isEmpty())
        throw DbError(m_tableError);
    // The rows after it move up a place: every key must be known.
    if (m_keyset)
        ensureAllKeys();
    const qint64 key = currentKey();
    m_conn->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(m_table), quoted(m_columns[m_keyCol].name)),
                 {key});
    const int removed = m_cur;
    if (m_keyset) {
        m_keys.erase(m_keys.begin() + removed);
        // The rows after it move up a place, so every cached page from it on is dropped. The
        // cursor then stands on the row that followed, or the new last row.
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
    // An empty label falls back to the column name too.
    return it != m_labels.cend() && !it->label.isEmpty() ? it->label : m_columns.at(col).name;
}

int Dataset::fieldWidth(int col) const
{
    // 0 for a column without a label.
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
    // The function gets the cell text, NULL as empty; columns without one show the text as it is.
    const QString value = text(row, col);
    const auto it = m_display.constFind(m_columns.at(col).lower);
    return it != m_display.cend() ? (*it)(value) : value;
}

} // namespace qen
