#pragma once

#include "Connection.h"
#include "RowArena.h"

#include <QObject>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

namespace qen {

// A static cursor over one statement's result: the rows are read once at open and kept in
// memory; append, edit and delete write through to the statement's table by its key.
class Dataset : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    Dataset(Connection *connection, const QString &name, QObject *parent = nullptr);
    ~Dataset() override;

    Connection *connection() const { return m_conn; }

    // The statement and the values bound to its "?" marks; takes effect at the next open().
    void setCommandText(const QString &sql, const QVariantList &values = {});
    QString commandText() const { return m_sql; }
    // close, set, open: how every list refreshes.
    void reopen(const QString &sql, const QVariantList &values = {});
    void reopen();

    void open();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    void first();
    void last();
    void next();
    void prior();
    void moveBy(int n);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recordCount() const { return int(m_rows.size()); }
    int recNo() const { return m_rows.empty() ? 0 : m_cur + 1; }   // 1-based; 0 when empty
    void setRecNo(int recNo);
    // Moves to the first row whose column equals value (exact text); false leaves the cursor.
    bool locate(const QString &column, const QString &value);

    void append();
    void edit();
    void post();
    void cancel();
    void remove();

    // Columns of the current row, by name (any letter case). A NULL reads as empty text.
    QString fieldText(const QString &column) const;
    bool isNull(const QString &column) const;
    void setField(const QString &column, const QString &value);
    bool hasField(const QString &column) const { return columnIndex(column) >= 0; }

    int columnCount() const { return int(m_columns.size()); }
    QStringList columnNames() const;
    int columnIndex(const QString &column) const;
    // Any row, for grids and models.
    QString text(int row, int col) const;
    bool isNull(int row, int col) const;

    // Persistent fields: display label, visibility and the text grids show for a column.
    void setFieldLabel(const QString &column, const QString &label, int widthChars = 0);
    QString fieldLabel(int col) const;
    int fieldWidth(int col) const;
    bool fieldVisible(int col) const;
    bool hasPersistentFields() const { return !m_labels.isEmpty(); }
    void setDisplayText(const QString &column, std::function<QString(const QString &)> fn);
    QString displayText(int row, int col) const;

signals:
    void opened();              // rows read anew; models reset
    void closed();
    void rowChanged(int row);   // a posted edit
    void rowInserted(int row);  // a posted append
    void rowRemoved(int row);
    void currentChanged(int row);

private:
    struct Column {
        QString name;
        QString lower;
    };
    // A row is one buffer: per column the end offset of its text (high bit: NULL), then the texts.
    using Row = const char *;
    Row makeRow(const std::vector<QByteArray> &cells, const std::vector<bool> &nulls);
    static QByteArray cellBytes(Row row, int col, int ncols, bool *isNull = nullptr);

    void requireActive() const;
    void requireRow() const;
    void finishEdits();
    void resolveTable();
    void checkLengths() const;
    Row readBack(qint64 key);
    void setCurrent(int index);

    Connection *m_conn;
    QString m_sql;
    QVariantList m_values;
    State m_state = State::Inactive;
    std::vector<Column> m_columns;
    QHash<QString, int> m_index;
    std::vector<Row> m_rows;
    RowArena m_arena;
    int m_cur = 0;
    bool m_eof = true;
    bool m_bof = true;

    // The table that edits write to, found from the statement.
    QString m_table;
    int m_keyCol = -1;
    QString m_tableError;

    // The row being edited or inserted.
    std::vector<QByteArray> m_buffer;
    std::vector<bool> m_bufferNull;
    std::vector<bool> m_modified;

    struct FieldInfo { QString label; int width = 0; };
    QHash<QString, FieldInfo> m_labels;
    QHash<QString, std::function<QString(const QString &)>> m_display;
};

} // namespace qen
