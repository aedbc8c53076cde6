#pragma once

#include "Connection.h"

#include <QObject>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUtf8StringView>
#include <QVariantList>
#include <functional>
#include <limits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qen {

// A static cursor over one statement's result. For the single-table statements the suite writes,
// open reads only the rows' keys; the rows themselves are fetched by key in pages when first
// needed and only a few pages are kept, so a dataset's cost follows what a window reads, not the
// table's size. Other statements (joins, aggregates) are read whole at open. Append, edit and
// delete write through to the statement's table by its key.
//
// A row is shown as it was when its page was read; a row that another program deleted after the
// open keeps its place with only its key until the next open, and editing it is refused.
//
// A list in table order (no "order by") of more than EagerKeys rows reads at open only how many
// rows it has and the first keys, in one read; the last page or the grid's end reads only the
// last keys (backwards by key); walking on (card pages, scrolling down) reads on from the keys
// known a page at a time, and every key is read when a row further between those, a key look-up,
// an append or a delete first needs them. The count stays as opened. What another
// program changed before that read shows this way: rows it added are left out until the next
// open; rows it deleted beyond the first keys drop out and as many empty rows without a key close
// the list, before the last rows when those were shown already (editing one is refused like
// editing any deleted row).
//
// A list ordered by terms an index serves, the key last (so the order has no ties), reads at open
// how many rows it has, the table's last key and its first two pages' keys in that order; its
// last page reads the last keys backwards off the same index while the file is as it was at the
// open. Any other row, or a change to the file before the end is read, reads every key and
// settles the list as above. Any other ordered list reads every key at open.
//
// Dataset.cpp holds the cursor and the edits, DatasetKeys.cpp how keys are read, DatasetPages.cpp
// how rows are read and kept.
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
    // Reopens and moves back to the row that was current, found by its keyColumn: a row just
    // posted then stands where the statement's order puts it, not at the end.
    void reopenOnCurrent(const QString &keyColumn);
    // close, set, open on keys read elsewhere: the keys of the statement's rows in its order, read
    // on a worker's connection while the window's thread painted. The rows are then fetched by key
    // as after open(). A statement that is read whole ignores them and reads at open.
    void reopenWithKeys(const QString &sql, const QVariantList &values, std::vector<qint64> keys);
    // Every key of the list `name` of sql would hold, in its order, read on connection: what a
    // worker hands to reopenWithKeys. Empty for a statement read whole.
    static std::vector<qint64> keysOf(Connection &connection, const QString &name, const QString &sql,
                                      const QVariantList &values);

    void open();
    // Like open, but the keys are read only when the rows are first needed: for the datasets a
    // program opens at start-up, which most windows reopen with their own statement anyway.
    void openDeferred();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    // Opened deferred and nobody has needed the rows yet.
    bool keysPending() const { return m_keysPending; }
    State state() const { return m_state; }

    void first();
    void last();
    void next();
    void prior();
    void moveBy(int n);
    bool eof() const { ensureKeys(); return m_eof; }
    bool bof() const { ensureKeys(); return m_bof; }
    int recordCount() const { ensureKeys(); return int(m_keyset ? keyCount() : m_all.size()); }
    int recNo() const { return recordCount() == 0 ? 0 : m_cur + 1; }   // 1-based; 0 when empty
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
    // The same cell's UTF-8 bytes without a copy, for callers that only compare or copy them.
    // Valid until the dataset reads another row (that may drop this row's page), changes or
    // closes. A NULL reads as an empty view.
    QUtf8StringView textView(int row, int col) const;
    bool isNull(int row, int col) const;

    // Persistent fields: display label, visibility and the text grids show for a column.
    void setFieldLabel(const QString &column, const QString &label, int widthChars = 0);
    QString fieldLabel(int col) const;
    // The label of a column by name, also before the first open; empty when it has none.
    QString fieldLabel(const QString &column) const { return m_labels.value(column.toLower()).label; }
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
    void keysRead();            // a deferred open's keys were read when first needed

private:
    struct Column {
        QString name;
        QString lower;
    };
    // A row is one buffer: per column the end offset of its text (high bit: NULL), then the texts.
    using Row = QByteArray;
    static constexpr int PageRows = 256;
    static constexpr int CachedPages = 4;
    static constexpr int FirstFetchRows = 16;
    // The key of a place whose row another program deleted before this dataset learnt its key.
    static constexpr qint64 NoKey = std::numeric_limits<qint64>::min();
    // Lists in table order up to this many rows read every key at open; longer ones read
    // HeadKeys keys and the count.
    static constexpr int EagerKeys = 4096;
    static constexpr int HeadKeys = 64;
    // The end of a long list reads the keys of its last two pages, so the grid's last screen
    // and a step back from the last page need no more.
    static constexpr int TailPages = 2;
    static constexpr qsizetype BlockBytes = 64 * 1024;
    // A page's rows point into its blocks, so a row of a page is valid as long as the page.
    struct Page {
        std::vector<Row> rows;
        QList<QByteArray> blocks;
        qsizetype used = 0;   // in the last block
        quint64 lastUse = 0;
        Page() = default;
        Page(const Page &) = default;
        Page(Page &&) = default;
        Page &operator=(const Page &) = default;
        Page &operator=(Page &&) = default;
        ~Page();
    };

    static QByteArray cellBytes(const Row &row, int col, int ncols, bool *isNull = nullptr);
    static QUtf8StringView cellView(const Row &row, int col, int ncols);
    Row rowFromStatement(sqlite3_stmt *stmt, Page *into = nullptr) const;
    Row goneRow(qint64 key) const;
    const Row &row(int index) const;
    const Page &page(int pageNo, size_t needRows) const;
    size_t pageRowCount(int pageNo) const;
    void fillPage(int pageNo, Page &into, size_t upTo) const;
    bool fetchRange(const std::vector<qint64> &keys, Page &into) const;
    void dropPagesFrom(int index);
    void readAll(sqlite3_stmt *stmt);
    void readKeys() const;
    void readCountAndHead() const;
    std::vector<qint64> headKeys(qint64 after, size_t limit) const;
    void planIndexOrder(const QString &table, const QString &rest, const QString &key);
    void readOrderedHead() const;
    std::vector<qint64> orderedKeys(const QString &sql, size_t limit) const;
    void growKeys(size_t upTo) const;
    void needKeys(size_t first, size_t count) const;
    bool readTailKeys(size_t from) const;
    bool changedSinceOpen() const;
    qint64 keyAt(size_t index) const;
    void ensureAllKeys() const;
    std::vector<qint64> allKeys() const;
    bool readKeyList(const QString &sql, std::vector<qint64> &keys) const;
    std::vector<qint64> stepKeys() const;
    std::vector<qint64> collectKeys(sqlite3_stmt *stmt, size_t expected) const;
    sqlite3_stmt *headStatement(const QString &sql) const;
    void finalizeKeptHead() const;
    void ensureKeys() const { if (m_keysPending) readKeys(); }
    size_t keyCount() const { return m_keysComplete ? m_keys.size() : m_count; }
    void openWith(bool deferKeys, std::vector<qint64> *givenKeys = nullptr);
    void adoptKeys(std::vector<qint64> keys);
    sqlite3_stmt *prepareRangeRead() const;
    void prepareFetch() const;
    void prepareKeyFetch() const;
    void finalizeFetch() const;

    void requireActive() const;
    void requireRow() const;
    void finishEdits();
    void resolveTable();
    void checkLengths() const;
    Row readBack(qint64 key);
    qint64 currentKey() const;
    void setCurrent(int index);

    Connection *m_conn;
    QString m_sql;
    QVariantList m_values;
    State m_state = State::Inactive;
    std::vector<Column> m_columns;
    QHash<QString, int> m_index;
    int m_cur = 0;
    mutable bool m_eof = true;
    mutable bool m_bof = true;

    // Keyset mode: the keys in the statement's order and a few cached pages of rows.
    bool m_keyset = false;
    mutable std::vector<qint64> m_keys;
    mutable bool m_keysPending = false;
    QString m_keySql;
    QString m_keyListSql;   // empty for ordered statements
    // While only the first keys are read: the count and the largest key of the table at open.
    mutable bool m_keysComplete = true;
    mutable size_t m_count = 0;
    mutable qint64 m_lastKeyAtOpen = 0;
    // The last keys of the list, read before the ones between them and the first keys.
    mutable std::vector<qint64> m_tail;
    // What tells, without a count, that no program wrote the file since the open.
    mutable qint64 m_dataVersionAtOpen = 0;
    mutable qint64 m_changesAtOpen = 0;
    QString m_countSql;
    QString m_probeSql;   // the first keys of a filtered list, to learn whether it is short
    QString m_headSql;
    QString m_lastKeySql;
    QString m_tailSql;
    QString m_countAfterSql;
    // Set when an index gives the statement's order: its first keys, and its last keys backwards.
    bool m_indexOrder = false;
    QString m_orderedHeadSql;
    QString m_orderedTailSql;
    // The first keys' statement, kept prepared across reopens of the same statement: one over a
    // date key written out in the engine's functions takes longer to prepare than to read a screen.
    mutable sqlite3_stmt *m_keptHead = nullptr;
    mutable QString m_keptHeadSql;
    mutable sqlite3 *m_keptHeadDb = nullptr;
    mutable QHash<int, Page> m_pages;
    mutable const Page *m_lastPage = nullptr;
    mutable int m_lastPageNo = -1;
    mutable quint64 m_clock = 0;
    mutable bool m_smallFirstFetch = false;
    QString m_selectList;
    mutable sqlite3_stmt *m_fetch = nullptr;
    mutable sqlite3_stmt *m_fetchRange = nullptr;
    mutable sqlite3 *m_fetchDb = nullptr;
    // Whole mode: every row.
    std::vector<Row> m_all;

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
