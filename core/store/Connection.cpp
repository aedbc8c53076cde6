#include "Connection.h"
#include "ForeignJournal.h"
#include "JetFunctions.h"
#include "KeyList.h"
#include "SchemaVersion.h"
#include "files/FileProblem.h"
#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

#include <sqlite3.h>

namespace qen {

namespace {
constexpr int kDefaultWaitLimitMs = 90000;

// Short, uneven pauses: a waiter looks again soon, and waiters do not wake in step.
void pauseBriefly()
{
    QThread::usleep(500 + QRandomGenerator::global()->bounded(2500));
}

bool isBusyCode(int rc)
{
    return (rc & 0xff) == SQLITE_BUSY;
}
} // namespace

int Connection::s_waitLimitMs = kDefaultWaitLimitMs;

void Connection::setWaitLimitMs(int ms)
{
    s_waitLimitMs = ms > 0 ? ms : kDefaultWaitLimitMs;
}

Connection::~Connection()
{
    close();
}

namespace {

// The database file as the engine holds it open. Every look at the file before the engine reads
// it goes through this handle: locks on a file belong to the process, so closing a descriptor of
// our own on it would drop the locks every other connection of this process holds there, and
// another program could then write under a read or a write of ours.
sqlite3_file *engineFile(sqlite3 *db)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return nullptr;
    return file;
}

// The file's first 100 bytes, fewer when it is shorter.
QByteArray engineHeader(sqlite3 *db)
{
    sqlite3_file *file = engineFile(db);
    sqlite3_int64 size = 0;
    if (!file || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return QByteArray();
    QByteArray header(int(std::min<sqlite3_int64>(size, 100)), '\0');
    if (!header.isEmpty() && file->pMethods->xRead(file, header.data(), int(header.size()), 0) != SQLITE_OK)
        return QByteArray();
    return header;
}

// Whether a writer holds the file's reserved lock, without taking or dropping any lock.
bool engineWriterActive(sqlite3 *db)
{
    sqlite3_file *file = engineFile(db);
    int reserved = 0;
    return file && file->pMethods->xCheckReservedLock(file, &reserved) == SQLITE_OK && reserved;
}

} // namespace

void Connection::refuseUnlessDatabase(const QString &full, const QByteArray &header)
{
    // The engine would take an empty file for an empty database, and fail on a foreign one
    // only at the first statement with a text that does not say which file it means.
    if (header.isEmpty())
        throw DbError(QStringLiteral("数据库文件 \"%1\" 是空的，里面没有任何数据。请从备份还原这个文件。").arg(full));
    if (!header.startsWith(QByteArray("SQLite format 3", 16)))
        throw DbError(QStringLiteral("\"%1\" 不是本系统的数据库文件，程序没有打开它。").arg(full));
    // The version is read from the file's header before the engine reads the file at all: a
    // file this program refuses stays exactly as it was, journal mode and change counter included.
    constexpr int kUserVersionOffset = 60;
    const QString base = SchemaVersion::suiteBase(full);
    if (!base.isEmpty() && header.size() >= kUserVersionOffset + 4)
        SchemaVersion::refuseUnknown(int(qFromBigEndian<quint32>(header.constData() + kUserVersionOffset)), full, base);
}

void Connection::open(const QString &path)
{
    openChecked(path);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    m_turn.attach(m_path);
    configure();
}

int Connection::checkedVersion(const QString &path)
{
    Connection c;
    c.openChecked(path);
    return c.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void Connection::openChecked(const QString &path)
{
    close();
    const QString full = ProgramFolder::file(path);
    if (!QFileInfo(full).isFile()) {
        // A pipe, a folder or a link that leads nowhere is named as what it is, not as missing.
        const FileProblem::Cause odd = FileProblem::irregular(full);
        if (odd != FileProblem::Cause::Unknown)
            throw DbError(FileProblem::message(QStringLiteral("无法打开数据库"), odd, full));
        throw DbError(QStringLiteral("找不到数据库文件 \"%1\"").arg(full));
    }
    // Only a file the user may read; asked of the system, as any descriptor of ours would drop
    // this process's locks on the file when closed.
    if (::access(QFile::encodeName(full).constData(), R_OK) != 0) {
        const int error = errno;
        throw DbError(FileProblem::message(QStringLiteral("无法读取数据库文件"), FileProblem::diagnose(full, error, false),
                                           full, QString::fromLocal8Bit(std::strerror(error))));
    }
    const QString logIndex = full + QStringLiteral("-shm");
    const bool hadLogIndex = QFileInfo::exists(logIndex);
    // Opening reads nothing yet; the checks below read the header through the engine's handle.
    if (sqlite3_open_v2(full.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
        const FileProblem::Cause cause = FileProblem::fromEngine(sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db), full, false);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(FileProblem::message(QStringLiteral("无法打开数据库"), cause, full, msg));
    }
    try {
        const QByteArray header = engineHeader(m_db);
        refuseUnlessDatabase(full, header);
        refuseForeignJournal(full, header, [this] { return engineWriterActive(m_db); });
    } catch (...) {
        close();
        throw;
    }
    m_path = full;
    // The engine's own look at the version (a log may hold a newer first page) also comes before
    // any statement that can write, and a file is not checkpointed when it is closed here.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    configureWaiting();
    try {
        SchemaVersion::check(*this);
    } catch (...) {
        close();
        // Reading a log makes its index beside the file; a refused file is left as it was found.
        if (!hadLogIndex)
            QFile::remove(logIndex);
        throw;
    }
}

void Connection::create(const QString &path)
{
    close();
    const QString full = ProgramFolder::file(path);
    if (sqlite3_open_v2(full.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
        const FileProblem::Cause cause = FileProblem::fromEngine(sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db), full, true);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(FileProblem::message(QStringLiteral("无法创建数据库"), cause, full, msg));
    }
    m_path = full;
    configureWaiting();
    configure();
}

void Connection::configureWaiting()
{
    // The store's own wait instead of the engine's fixed timeout: short polls, a long limit.
    sqlite3_busy_handler(m_db, &Connection::onBusy, this);
    sqlite3_extended_result_codes(m_db, 1);
}

void Connection::configure()
{
    jet::registerFunctions(m_db);
    registerKeyList(m_db);
    try {
        // A rollback journal, so that the file alone holds every committed change: users back up
        // by copying it. Leaving a log of an older installation fails harmlessly while another
        // program of that installation still has the file open.
        scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (const DbError &) {
    }
    exec(QStringLiteral("PRAGMA synchronous=FULL"));
    // Rows a list shows in another order than the file's are fetched by key from all over the
    // file; a larger page cache keeps those pages at hand. It only grows with what is read.
    exec(QStringLiteral("PRAGMA cache_size=-16384"));
    exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
}

void Connection::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_turn.detach();
    m_columns.clear();
}

int Connection::onBusy(void *self, int count)
{
    auto *c = static_cast<Connection *>(self);
    // A write waiting in its turn counts the whole wait from when it asked for the turn.
    if (count == 0 && !c->m_waitingForTurn)
        c->m_wait.start();
    if (c->m_wait.hasExpired(s_waitLimitMs))
        return 0;
    pauseBriefly();
    return 1;
}

void Connection::failBusy() const
{
    QString text = QStringLiteral("另一个程序正在使用数据库文件 \"%1\"，本程序等了 %2 秒仍未轮到，这次操作没有完成。"
                                  "请稍后再试。")
                       .arg(QDir::toNativeSeparators(m_path))
                       .arg(s_waitLimitMs / 1000);
    // Without the turn file the writers cannot queue; that is worth telling whoever fixes it.
    if (m_turnUnusable)
        text += QStringLiteral("（各程序轮流写入用的文件 \"%1\" 无法打开，请让当前用户可以读写它。）")
                    .arg(QDir::toNativeSeparators(m_turn.path()));
    throw DbError(text, DbError::Kind::Busy);
}

void Connection::takeTurn()
{
    m_wait.start();
    m_turnUnusable = !m_turn.usable();
    while (!m_turn.tryTake()) {
        if (m_wait.hasExpired(s_waitLimitMs))
            failBusy();
        pauseBriefly();
    }
    m_waitingForTurn = true;
}

void Connection::beginWrite()
{
    sqlite3_stmt *stmt = prepare(QStringLiteral("BEGIN IMMEDIATE"));
    const int rc = stepInTurn(stmt, true);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail(QString());
}

int Connection::stepInTurn(sqlite3_stmt *stmt, bool needsTurn)
{
    if (needsTurn) {
        try {
            takeTurn();
        } catch (...) {
            sqlite3_finalize(stmt);
            throw;
        }
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (needsTurn) {
        // Once this writer has the lock (or gave up), the next waiting one may have the turn.
        m_waitingForTurn = false;
        m_turn.give();
    }
    return rc;
}

void Connection::fail(const QString &what) const
{
    if (m_db && isBusyCode(sqlite3_extended_errcode(m_db)))
        failBusy();
    QString engine = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("数据库未打开");
    // A failure of the file itself (full disk, read-only file or folder, damage) is told by its
    // cause; the engine's text follows only for support.
    const FileProblem::Cause cause = m_db && !m_path.isEmpty()
        ? FileProblem::fromEngine(sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db), m_path, true)
        : FileProblem::Cause::Unknown;
    if (cause != FileProblem::Cause::Unknown)
        throw DbError(FileProblem::message(what.isEmpty() ? QStringLiteral("数据库操作没有完成") : what, cause, m_path, engine));
    // Any other failure is told in Chinese; the engine's English words follow in brackets.
    QString text = (what.isEmpty() ? QStringLiteral("数据库操作没有完成") : what) + QStringLiteral("：数据库出错（") + engine + QStringLiteral("）");
    if (!m_path.isEmpty())
        text += QStringLiteral("（数据库文件 \"%1\"）").arg(QDir::toNativeSeparators(m_path));
    throw DbError(text);
}

sqlite3_stmt *Connection::prepare(const QString &sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("数据库未打开"));
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
        fail(QString());
    if (!stmt)
        throw DbError(QStringLiteral("空语句"));
    return stmt;
}

void Connection::bind(sqlite3_stmt *stmt, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        const int idx = i + 1;
        if (v.isNull()) {
            sqlite3_bind_null(stmt, idx);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            sqlite3_bind_int64(stmt, idx, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(stmt, idx, v.toDouble());
            break;
        default: {
            const QByteArray utf8 = v.toString().toUtf8();
            sqlite3_bind_text(stmt, idx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        }
    }
}

void Connection::execScript(const QString &sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("数据库未打开"));
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        sqlite3_free(err);
        fail(QString());
    }
}

int Connection::exec(const QString &sql, const QVariantList &values)
{
    sqlite3_stmt *stmt = prepare(sql);
    bind(stmt, values);
    // A statement that writes on its own (not inside a transaction) waits for its turn like one.
    const bool needsTurn = sqlite3_get_autocommit(m_db) && !sqlite3_stmt_readonly(stmt)
        && !sql.trimmed().startsWith(QLatin1String("PRAGMA"), Qt::CaseInsensitive);
    const int rc = stepInTurn(stmt, needsTurn);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail(QString());
    return sqlite3_changes(m_db);
}

QVariant Connection::scalar(const QString &sql, const QVariantList &values)
{
    sqlite3_stmt *stmt = prepare(sql);
    bind(stmt, values);
    QVariant result;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER: result = qlonglong(sqlite3_column_int64(stmt, 0)); break;
        case SQLITE_FLOAT: result = sqlite3_column_double(stmt, 0); break;
        case SQLITE_NULL: result = QVariant(); break;
        default:
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                                       sqlite3_column_bytes(stmt, 0));
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(QString());
    return result;
}

qint64 Connection::lastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

const std::vector<Connection::ColumnInfo> &Connection::columns(const QString &table)
{
    const QString key = table.toLower();
    auto it = m_columns.find(key);
    if (it != m_columns.end())
        return *it;
    static const QRegularExpression lengthRe(QStringLiteral("^\\s*(?:TEXT|VARCHAR|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)"),
                                             QRegularExpression::CaseInsensitiveOption);
    std::vector<ColumnInfo> cols;
    sqlite3_stmt *stmt = prepare(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
    bind(stmt, {table});
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ColumnInfo c;
        c.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
        const auto m = lengthRe.match(type);
        if (m.hasMatch())
            c.maxLength = m.captured(1).toInt();
        c.isKey = sqlite3_column_int(stmt, 2) == 1 && type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        cols.push_back(c);
    }
    sqlite3_finalize(stmt);
    if (cols.empty())
        throw DbError(QStringLiteral("找不到表 \"%1\"").arg(table));
    return *m_columns.insert(key, std::move(cols));
}

Transaction::Transaction(Connection &conn)
    : m_conn(conn)
{
    m_conn.beginWrite();
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_conn.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

ReadSnapshot::ReadSnapshot(Connection &conn)
    : m_conn(conn)
{
    m_conn.exec(QStringLiteral("BEGIN"));
}

ReadSnapshot::~ReadSnapshot()
{
    // A read lock left behind would keep every writer out, so it is ended one way or the other.
    try {
        m_conn.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            m_conn.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    m_conn.exec(QStringLiteral("COMMIT"));
    m_done = true;
}

} // namespace qen
