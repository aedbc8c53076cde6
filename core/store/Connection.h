#pragma once

#include "DbError.h"
#include "WriteTurn.h"

#include <QElapsedTimer>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QHash>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qen {

// One open database file. Several programs share a file, so the connection waits for a busy file
// instead of failing, and writers take turns (WriteTurnFile); read-then-write work goes through
// Transaction. Only after waitLimitMs() does a busy file fail, with a DbError whose isBusy() is
// set and a message that says another program holds the file.
class Connection final
{
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // A relative path resolves against the program folder. A missing file is an error: an empty
    // database would silently hide the user's data. A database of the suite whose version this
    // program does not know is refused (SchemaVersion).
    void open(const QString &path);
    // The version of a database file as open() reads it, refusing what open() refuses; the
    // file and whatever lies beside it stay as they were (the installer looks at every file
    // before it changes any).
    static int checkedVersion(const QString &path);
    // Creates the file; only the installer and tests use this.
    void create(const QString &path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    sqlite3 *handle() const { return m_db; }

    // Runs one or more statements without results (schema scripts).
    void execScript(const QString &sql);
    // Runs one statement with bound values; returns the number of changed rows.
    int exec(const QString &sql, const QVariantList &values = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    qint64 lastInsertId() const;

    // Column names and text lengths of a table, read once from the file's schema.
    struct ColumnInfo {
        QString name;
        int maxLength = 0;   // 0: no limit
        bool isKey = false;  // the autoincrement key
    };
    const std::vector<ColumnInfo> &columns(const QString &table);

    // Takes the writers' turn and then the write lock (BEGIN IMMEDIATE), within the wait limit.
    void beginWrite();

    static int waitLimitMs() { return s_waitLimitMs; }
    // Tests shorten the wait; 0 restores the default.
    static void setWaitLimitMs(int ms);

    sqlite3_stmt *prepare(const QString &sql);
    static void bind(sqlite3_stmt *stmt, const QVariantList &values);
    [[noreturn]] void fail(const QString &what) const;

private:
    static void refuseUnlessDatabase(const QString &full, const QByteArray &header);
    // Every refusal of open(); the file is open but not yet configured for writing.
    void openChecked(const QString &path);
    void configureWaiting();
    void configure();
    static int onBusy(void *self, int count);
    // Runs a statement that writes outside a transaction in this writer's turn.
    int stepInTurn(sqlite3_stmt *stmt, bool needsTurn);
    void takeTurn();
    [[noreturn]] void failBusy() const;

    static int s_waitLimitMs;
    sqlite3 *m_db = nullptr;
    WriteTurnFile m_turn;
    QElapsedTimer m_wait;
    bool m_waitingForTurn = false;
    bool m_turnUnusable = false;
    QString m_path;
    QHash<QString, std::vector<ColumnInfo>> m_columns;
};

// BEGIN IMMEDIATE takes the write lock up front, so a read-then-write cannot be overtaken by
// another process's commit. Rolls back unless commit() was called.
class Transaction final
{
public:
    explicit Transaction(Connection &conn);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Connection &m_conn;
    bool m_done = false;
};

// One read transaction: every statement inside sees the file as it was at the first read, so a
// listing and its totals read together always belong to each other. Ends at destruction.
class ReadSnapshot final
{
public:
    explicit ReadSnapshot(Connection &conn);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

private:
    Connection &m_conn;
};

} // namespace qen
