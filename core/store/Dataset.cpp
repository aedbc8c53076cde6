#include "Dataset.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <cstring>

namespace qen {
namespace {
constexpr quint32 NullBit = 0x80000000u;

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
} // namespace

Dataset::Dataset(Connection *connection, const QString &name, QObject *parent)
    : QObject(parent), m_conn(connection)
{
    setObjectName(name);
}

Dataset::~Dataset() = default;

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

Dataset::Row Dataset::makeRow(const std::vector<QByteArray> &cells, const std::vector<bool> &nulls)
{
    const int n = int(cells.size());
    qsizetype total = n * qsizetype(sizeof(quint32));
    for (const auto &c : cells)
        total += c.size();
    char *row = m_arena.allocate(size_t(total));
    auto *ends = reinterpret_cast<quint32 *>(row);
    char *text = row + n * sizeof(quint32);
    quint32 off = 0;
    for (int i = 0; i < n; ++i) {
        std::memcpy(text + off, cells[i].constData(), cells[i].size());
        off += quint32(cells[i].size());
        ends[i] = off | (nulls[i] ? NullBit : 0);
    }
    return row;
}

QByteArray Dataset::cellBytes(Row row, int col, int ncols, bool *isNull)
{
    const auto *ends = reinterpret_cast<const quint32 *>(row);
    const char *text = row + ncols * sizeof(quint32);
    const quint32 end = ends[col] & ~NullBit;
    const quint32 begin = col == 0 ? 0 : (ends[col - 1] & ~NullBit);
    if (isNull)
        *isNull = (ends[col] & NullBit) != 0;
    return QByteArray::fromRawData(text + begin, qsizetype(end - begin));
}

void Dataset::open()
{
    if (isActive())
        return;
    if (!m_conn || !m_conn->isOpen())
        throw DbError(QStringLiteral("数据集 %1 的数据库未打开").arg(objectName()));
    sqlite3_stmt *stmt = m_conn->prepare(m_sql);
    Connection::bind(stmt, m_values);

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

    std::vector<Row> rows;
    m_arena.clear();
    // One pass per row into a scratch buffer (offsets first, then texts), then one allocation.
    const qsizetype header = n * qsizetype(sizeof(quint32));
    std::vector<char> scratch(size_t(header) + 4096);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        size_t used = size_t(header);
        quint32 off = 0;
        for (int i = 0; i < n; ++i) {
            const auto *text = sqlite3_column_text(stmt, i);
            quint32 end = off;
            if (text) {
                const auto len = size_t(sqlite3_column_bytes(stmt, i));
                if (used + len > scratch.size())
                    scratch.resize((used + len) * 2);
                std::memcpy(scratch.data() + used, text, len);
                used += len;
                end = off + quint32(len);
            }
            reinterpret_cast<quint32 *>(scratch.data())[i] = end | (text ? 0 : NullBit);
            off = end;
        }
        char *row = m_arena.allocate(used);
        std::memcpy(row, scratch.data(), used);
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        m_conn->fail(QString());

    m_rows = std::move(rows);
    m_state = State::Browse;
    resolveTable();
    m_cur = 0;
    m_bof = true;
    m_eof = m_rows.empty();
    emit opened();
    emit currentChanged(m_cur);
}

void Dataset::close()
{
    if (!isActive())
        return;
    m_state = State::Inactive;
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_arena.clear();
    m_buffer.clear();
    m_cur = 0;
    m_eof = m_bof = true;
    emit closed();
}

void Dataset::resolveTable()
{
    // Writable results come from "select ... from <table>" without joins.
    static const QRegularExpression fromRe(
        QStringLiteral("^\\s*select\\b.*?\\bfrom\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|[^\\s,;()]+)\\s*(?:where\\b|order\\b|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    m_table.clear();
    m_keyCol = -1;
    m_tableError.clear();
    const auto m = fromRe.match(m_sql);
    if (!m.hasMatch()) {
        m_tableError = QStringLiteral("这个查询的结果不能修改");
        return;
    }
    QString table = m.captured(1);
    if ((table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']')))
        || (table.startsWith(QLatin1Char('"')) && table.endsWith(QLatin1Char('"'))))
        table = table.mid(1, table.size() - 2);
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
    if (m_rows.empty())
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
    m_eof = m_rows.empty();
}

void Dataset::last()
{
    requireActive();
    finishEdits();
    setCurrent(m_rows.empty() ? 0 : int(m_rows.size()) - 1);
    m_eof = m_rows.empty();
    m_bof = m_rows.empty();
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
    if (m_rows.empty()) {
        m_eof = m_bof = true;
        return;
    }
    long long target = (long long)m_cur + n;
    m_eof = target >= (long long)m_rows.size();
    m_bof = target < 0;
    if (target < 0)
        target = 0;
    if (target >= (long long)m_rows.size())
        target = (long long)m_rows.size() - 1;
    setCurrent(int(target));
}

void Dataset::setRecNo(int recNo)
{
    requireActive();
    finishEdits();
    if (recNo < 1 || recNo > int(m_rows.size()))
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
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (text(i, col) == value) {
            finishEdits();
            setCurrent(i);
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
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
    const QByteArray b = cellBytes(m_rows.at(row), col, columnCount());
    return QString::fromUtf8(b.constData(), b.size());
}

bool Dataset::isNull(int row, int col) const
{
    bool null = false;
    cellBytes(m_rows.at(row), col, columnCount(), &null);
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
    if (m_rows.empty() || m_eof && m_bof)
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
    return m_rows.empty() || isNull(m_cur, col);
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
    m_buffer.resize(n);
    m_bufferNull.resize(n);
    m_modified.assign(n, false);
    for (int i = 0; i < n; ++i) {
        bool null = false;
        m_buffer[i] = QByteArray(cellBytes(m_rows[m_cur], i, n, &null));   // deep copy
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
                    throw DbError(QStringLiteral("字段 \"%1\" 的内容太长：最多 %2 个字符，输入了 %3 个字符")
                                      .arg(c.name).arg(c.maxLength).arg(len));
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
    const int n = columnCount();
    std::vector<QByteArray> cells(n);
    std::vector<bool> nulls(n, true);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            nulls[i] = sqlite3_column_type(stmt, i) == SQLITE_NULL;
            if (!nulls[i])
                cells[i] = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                      sqlite3_column_bytes(stmt, i));
        }
    }
    sqlite3_finalize(stmt);
    return makeRow(cells, nulls);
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
        m_conn->exec(sql, values);
        m_rows.push_back(readBack(m_conn->lastInsertId()));
        m_state = State::Browse;
        m_buffer.clear();
        const int row = int(m_rows.size()) - 1;
        emit rowInserted(row);
        setCurrent(row);
        m_eof = m_bof = false;
        return;
    }
    const qint64 key = text(m_cur, m_keyCol).toLongLong();
    if (!names.isEmpty()) {
        QStringList sets;
        for (const auto &n : names)
            sets << n + QStringLiteral(" = ?");
        values << key;
        m_conn->exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                         .arg(quoted(m_table), sets.join(QLatin1Char(',')), quoted(m_columns[m_keyCol].name)),
                     values);
        m_rows[m_cur] = readBack(key);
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
    const qint64 key = text(m_cur, m_keyCol).toLongLong();
    m_conn->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(m_table), quoted(m_columns[m_keyCol].name)),
                 {key});
    const int removed = m_cur;
    m_rows.erase(m_rows.begin() + removed);
    emit rowRemoved(removed);
    if (m_rows.empty()) {
        m_cur = 0;
        m_eof = m_bof = true;
    } else {
        if (m_cur >= int(m_rows.size()))
            m_cur = int(m_rows.size()) - 1;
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
