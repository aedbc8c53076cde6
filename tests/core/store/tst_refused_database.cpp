// A database file of an unknown version is refused before anything can write to it: the file,
// its log and its journal stay byte for byte as they were.
#include "ScratchMount.h"

#include "install/DatabaseFiles.h"
#include "store/Connection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <sqlite3.h>

using qen::Connection;
using qen::DbError;

namespace {

QByteArray md5(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("(missing)");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex();
}

// The file and whatever lies beside it, as one fingerprint per name.
QStringList fingerprint(const QString &dbPath)
{
    QStringList result;
    const QDir dir = QFileInfo(dbPath).dir();
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        result << name + QLatin1Char(' ') + QString::fromLatin1(md5(dir.filePath(name)));
    return result;
}

void run(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString text = QString::fromUtf8(err);
        sqlite3_free(err);
        QFAIL(qPrintable(text));
    }
}

// A customers file of the given version. In WAL mode the log keeps committed rows that were
// never copied into the file, as after a program of an older installation ended abruptly; with
// logVersion set, the file's own header keeps `version` and only the log holds `logVersion`.
void makeDatabase(const QString &path, int version, bool wal, int logVersion = -1)
{
    const QString work = path + QStringLiteral(".making");
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(work).constData(), &db), SQLITE_OK);
    run(db, "CREATE TABLE cust (qenid INTEGER PRIMARY KEY, name TEXT)");
    run(db, QByteArray("PRAGMA user_version=" + QByteArray::number(version)).constData());
    if (wal) {
        run(db, "PRAGMA journal_mode=WAL");
        run(db, "PRAGMA wal_autocheckpoint=0");
        run(db, "INSERT INTO cust (name) VALUES ('张三'), ('李四')");
        if (logVersion >= 0)
            run(db, QByteArray("PRAGMA user_version=" + QByteArray::number(logVersion)).constData());
        // Copied while the writer still has them open: the log stays unmerged.
        QVERIFY(QFile::copy(work, path));
        QVERIFY(QFile::copy(work + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
        sqlite3_close(db);
        QFile::remove(work);
        QFile::remove(work + QStringLiteral("-wal"));
        QFile::remove(work + QStringLiteral("-shm"));
        return;
    }
    sqlite3_close(db);
    QVERIFY(QFile::rename(work, path));
}

} // namespace

class RefusedDatabaseTest : public QObject
{
    Q_OBJECT

private slots:
    void refusedFileStaysByteIdentical_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("wal");
        QTest::addColumn<bool>("installer");
        QTest::addColumn<bool>("readOnlyFolder");
        for (const int version : {0, 99})
            for (const bool wal : {false, true})
                for (const bool installer : {false, true})
                    for (const bool readOnly : {false, true})
                        QTest::addRow("version %d, %s, %s, %s", version, wal ? "WAL with log" : "rollback",
                                      installer ? "installer" : "program", readOnly ? "read-only folder" : "read-write")
                            << version << wal << installer << readOnly;
    }
    void refusedFileStaysByteIdentical()
    {
        QFETCH(int, version);
        QFETCH(bool, wal);
        QFETCH(bool, installer);
        QFETCH(bool, readOnlyFolder);
        ScratchMount mount(4 << 20);
        QTemporaryDir plain;
        if (readOnlyFolder && !mount.ok())
            QSKIP(mount.skipReason());
        const QString folder = readOnlyFolder ? mount.path() : plain.path();
        const QString path = folder + QStringLiteral("/qendata.mdb");
        makeDatabase(path, version, wal);
        if (readOnlyFolder)
            QVERIFY(mount.makeReadOnly());
        const QStringList before = fingerprint(path);

        QString message;
        try {
            if (installer) {
                qen::DatabaseFiles::migrate(path, QStringLiteral("qendata"));
            } else {
                Connection c;
                c.open(path);
            }
        } catch (const DbError &e) {
            message = e.message();
        }
        QVERIFY2(message.contains(path), qPrintable(message));
        QCOMPARE(fingerprint(path), before);
    }

    // The header says the version this program knows; only the log says a newer one. The
    // engine's own look, after the header's, must refuse it before anything writes.
    void aNewerVersionOnlyInTheLogIsRefused_data()
    {
        QTest::addColumn<bool>("installer");
        QTest::newRow("program") << false;
        QTest::newRow("installer") << true;
    }
    void aNewerVersionOnlyInTheLogIsRefused()
    {
        QFETCH(bool, installer);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("qendata.mdb"));
        makeDatabase(path, qen::DatabaseFiles::latestVersion(QStringLiteral("qendata")), true, 99);
        QVERIFY(QFile::exists(path + QStringLiteral("-wal")));
        const QStringList before = fingerprint(path);
        QString message;
        try {
            if (installer) {
                qen::DatabaseFiles::ensureAll(dir.path());
            } else {
                Connection c;
                c.open(path);
            }
        } catch (const DbError &e) {
            message = e.message();
        }
        QVERIFY2(message.contains(path) && message.contains(QStringLiteral("版本 99")), qPrintable(message));
        QCOMPARE(fingerprint(path), before);
    }

    // The check must not refuse what it knows: a current file opens and is put into the
    // store's own journal mode.
    void knownVersionInWalModeOpensAndLeavesTheLog()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("qendata.mdb"));
        makeDatabase(path, qen::DatabaseFiles::latestVersion(QStringLiteral("qendata")), true);
        Connection c;
        c.open(path);
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from cust")).toInt(), 2);
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    }
};

QTEST_GUILESS_MAIN(RefusedDatabaseTest)
#include "tst_refused_database.moc"
