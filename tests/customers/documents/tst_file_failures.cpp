// Every way a file of the suite can fail to be written is told by its real cause, in Chinese,
// naming the file, and loses nothing: a full disk and a read-only folder (real mounts, so root
// meets them too) against each operation that writes a file: a save to the database (in a
// session opened before the trouble and in one opened after it, as at login), a document copy,
// a photo copy, the deal export and a settings write.
#include "TestKit.h"
#include "ScratchMount.h"

#include "DocumentStore.h"
#include "CustomerPhotos.h"
#include "data/DateText.h"
#include "export/gui/DealExport.h"
#include "gui/DesktopOpener.h"
#include "install/DatabaseFiles.h"
#include "settings/IniFile.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <cstdio>

using namespace qen;
using namespace qen::test;

namespace {

// The six writes under test; the data function stores each as an int column and the test casts it
// back. The two save cases differ only in when the session is opened relative to the disk filling.
enum class Operation { SaveInOpenSession, SaveAfterLogin, DocumentCopy, PhotoCopy, DealExport, IniWrite };

// Makes the parent folders first, then writes. A failed open or a short write ends the whole run
// through qFatal rather than failing only the current row.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Snapshot used before and after each failure: one "name size" entry per file, hidden file and
// folder, sorted by name, with nested entries prefixed by their folder. For example, a data folder
// holding the database gives an entry for "data" and one for "data/qendata.mdb N". A leftover
// temporary file or a changed size therefore makes the two lists differ. The .filler name is
// skipped wherever it appears.
QStringList everyFile(const QString &folder)
{
    QStringList files;
    const QDir dir(folder);
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (f.fileName() == QLatin1String(".filler"))
            continue;
        files << f.fileName() + QLatin1Char(' ') + QString::number(f.size());
        if (f.isDir())
            for (const QString &inner : everyFile(f.filePath()))
                files << f.fileName() + QLatin1Char('/') + inner;
    }
    return files;
}

// The message must say the cause in Chinese, never only the engine's or the system's English,
// and never the texts that blamed something else.
void checkMessage(const QString &message, const QString &cause)
{
    // The cause text must appear somewhere in the message.
    QVERIFY2(message.contains(cause), qPrintable(message));
    // The first character must be above ASCII (code point over 0x7f). A message that opens with
    // English text fails here even when the Chinese cause follows later.
    QVERIFY2(!message.isEmpty() && message.front().unicode() > 0x7f, qPrintable(message));
    // None of these fragments may appear, whatever else the message says.
    for (const char *misleading : {"相同的文件", "检查需要导出的数据", "Unknown error", "另一个程序"})
        QVERIFY2(!message.contains(QString::fromUtf8(misleading)), qPrintable(message));
}

} // namespace

class FileFailuresTest : public QObject
{
    Q_OBJECT

private slots:
    // Replaces the desktop opener with a no-op so no test row opens anything on the desktop.
    void init() { DesktopOpener::setOpenHook([](const QUrl &) {}); }
    void cleanup()
    {
        // Undoes both global settings so one row's hook or export folder cannot reach the next.
        DesktopOpener::setOpenHook({});
        DealExport::setExportFolder(QString());
    }

    // Two causes times six operations give twelve rows, named like "disk full, deal save" or
    // "read-only folder, photo copy".
    void causeTimesOperation_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<int>("operation");
        const std::pair<Operation, const char *> operations[] = {
            {Operation::SaveInOpenSession, "deal save"}, {Operation::SaveAfterLogin, "save after login"},
            {Operation::DocumentCopy, "document copy"}, {Operation::PhotoCopy, "photo copy"},
            {Operation::DealExport, "deal export"}, {Operation::IniWrite, "setup.ini write"}};
        // The outer loop over causes puts all six disk-full rows before the read-only ones.
        for (const bool full : {true, false})
            for (const auto &[op, name] : operations)
                QTest::addRow("%s, %s", full ? "disk full" : "read-only folder", name) << full << int(op);
    }
    void causeTimesOperation()
    {
        QFETCH(bool, diskFull);
        QFETCH(int, operation);
        const auto op = Operation(operation);
        // A real mount of 8 << 20 = 8388608 bytes; when one cannot be made, the row is skipped
        // with the mount's own reason instead of failing.
        ScratchMount mount(8 << 20);
        if (!mount.ok())
            QSKIP(mount.skipReason());
        // The source files for the copies live off the mount, so reading them is not affected by
        // the trouble made there.
        QTemporaryDir outside;
        // Everything under the program folder now resolves inside the mount, which is what the
        // named folders checked later expect.
        ProgramFolder::setPath(mount.path());
        const QString database = mount.filePath(QStringLiteral("data/qendata.mdb"));
        QVERIFY(QDir().mkpath(mount.filePath(QStringLiteral("data"))));
        DatabaseFiles::create(database, QStringLiteral("qendata"));
        for (const char *folder : {"Documents", "Image", "export"})
            QVERIFY(QDir().mkpath(mount.filePath(QString::fromLatin1(folder))));
        const QString setup = mount.filePath(QStringLiteral("setup.ini"));
        writeBytes(setup, "[setting]\nuserid=李四\noption=1\n");
        // 256 * 1024 = 262144 bytes of 'd' for each file that is later copied in.
        const QByteArray large(256 * 1024, 'd');
        writeBytes(outside.filePath(QStringLiteral("合同 2026.doc")), large);
        writeBytes(outside.filePath(QStringLiteral("张三.jpg")), large);
        const QString insertDeal = QStringLiteral("insert into gmcp (name, cjdate, gmcp, sl, cjjg, zjg, cjbz, fjxx)"
                                                  " values (?, ?, ?, ?, ?, ?, ?, ?)");
        const QVariantList deal{QStringLiteral("北京华联商贸有限公司"), QStringLiteral("2026-12-13"), QStringLiteral("笔记本电脑"),
                                QStringLiteral("2"), QStringLiteral("5999.50"), QStringLiteral("11999"), QStringLiteral("人民币"),
                                QStringLiteral("月底付款，送货上门")};
        {
            // Twenty deals committed while the disk is still healthy; the closing count of 20
            // proves a failed save neither lost nor added rows.
            Connection c;
            c.open(database);
            for (int i = 0; i < 20; ++i)
                c.exec(insertDeal, deal);
        }

        // A folder cannot turn read-only under a file open for writing (the system refuses the
        // remount), so that session begins on the read-only folder like one after login.
        auto session = std::make_unique<Connection>();
        // Only disk-full rows of the two session operations open the database before the trouble.
        // Read-only rows open it afterwards, as the comment above explains.
        if ((op == Operation::SaveInOpenSession || op == Operation::DealExport) && diskFull)
            session->open(database);
        // Both snapshots are taken before the mount is filled or made read-only, so later changes
        // of any kind show up.
        const QStringList before = everyFile(mount.path());
        const QByteArray setupBefore = readFile(setup);
        if (diskFull)
            mount.fill();
        else
            QVERIFY(mount.makeReadOnly());
        // Expected cause: disk full in one branch, read-only in the other.
        const QString cause = diskFull ? QStringLiteral("磁盘空间已满") : QStringLiteral("是只读的");

        QString message;
        // Defaults to the mount itself; each operation below replaces it with the path its message
        // must name.
        QString named = mount.path();
        // Opens the session only for the operations that use the database; copies and the settings
        // write never touch it.
        if (!session->isOpen() && op != Operation::DocumentCopy && op != Operation::PhotoCopy && op != Operation::IniWrite)
            session->open(database);
        switch (op) {
        case Operation::SaveAfterLogin:
        case Operation::SaveInOpenSession:
            named = database;
            try {
                Transaction tx(*session);
                // 200 more rows in one transaction, so the failure comes during the inserts or at
                // commit. If nothing throws, message stays empty and checkMessage fails.
                for (int i = 0; i < 200; ++i)
                    session->exec(insertDeal, deal);
                tx.commit();
            } catch (const DbError &e) {
                message = e.message();
            }
            break;
        case Operation::DocumentCopy: {
            QString stored;
            // The copy must report Failed through its return value and fill message; the stored
            // name is not checked.
            QCOMPARE(DocumentStore::copyIn(outside.filePath(QStringLiteral("合同 2026.doc")), &stored, &message),
                     DocumentStore::Copy::Failed);
            named = DocumentStore::folder();
            break;
        }
        case Operation::PhotoCopy: {
            QString name;
            QVERIFY(!CustomerPhotos::copyIn(outside.filePath(QStringLiteral("张三.jpg")), &name, &message));
            named = mount.filePath(QStringLiteral("Image"));
            break;
        }
        case Operation::DealExport: {
            Dataset deals(session.get(), QStringLiteral("gmcp"));
            deals.reopen(QStringLiteral("select * from gmcp"));
            DealExport::setExportFolder(mount.filePath(QStringLiteral("export")));
            BoxRecorder boxes;
            // The export returns an empty string here and reports trouble only through message
            // boxes. The recorder collects those, and their texts are joined with newlines.
            QCOMPARE(DealExport::run(nullptr, deals), QString());
            message = boxes.texts().join(QLatin1Char('\n'));
            // The file the user would have got, not the temporary one it was written as.
            named = mount.filePath(QStringLiteral("export/成交记录 ") + DateText::today() + QStringLiteral(".xlsx"));
            break;
        }
        case Operation::IniWrite:
            try {
                IniFile(setup).write(QStringLiteral("setting"), QStringLiteral("userid"), QStringLiteral("王五"));
            } catch (const IniWriteError &e) {
                // The ini error carries its text in what(), converted from UTF-8 by fromStdString.
                message = QString::fromStdString(e.what());
            }
            named = setup;
            break;
        }
        checkMessage(message, cause);
        // The path must appear with the platform's native separators.
        QVERIFY2(message.contains(QDir::toNativeSeparators(named)), qPrintable(message));
        // Neither a temporary suffix nor the word "unfinished" may leak into what the user reads.
        QVERIFY2(!message.contains(QStringLiteral("unfinished")) && !message.contains(QStringLiteral(".part")), qPrintable(message));

        // Nothing half written stays behind, nothing there before changed.
        session.reset();
        // Frees the space again before the comparison. The read-only mount is compared as it
        // stands.
        if (diskFull)
            QFile::remove(mount.filePath(QStringLiteral(".filler")));
        // Any leftover, missing or resized file breaks this equality.
        QCOMPARE(everyFile(mount.path()), before);
        QCOMPARE(readFile(setup), setupBefore);
        Connection check;
        check.open(database);
        // Still the twenty rows from before the trouble: the failed transaction left nothing.
        QCOMPARE(check.scalar(QStringLiteral("select count(*) from gmcp")).toInt(), 20);
    }

    // A database file moved, deleted or replaced while a program has it open: the save says
    // so, never that the user lacks permissions.
    void aDatabaseMovedAwayIsNamed_data()
    {
        QTest::addColumn<QString>("how");
        // Three ways the open database file can disappear from under the connection.
        QTest::newRow("moved") << "moved";
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("replaced") << "replaced";
    }
    void aDatabaseMovedAwayIsNamed()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("qendata.mdb"));
        DatabaseFiles::create(database, QStringLiteral("qendata"));
        Connection c;
        c.open(database);
        c.exec(QStringLiteral("insert into gmcp (name) values ('甲')"));
        if (how == QLatin1String("moved")) {
            // The connection keeps its open file while the file now lives under another name.
            QVERIFY(QFile::rename(database, dir.filePath(QStringLiteral("elsewhere.mdb"))));
        } else if (how == QLatin1String("deleted")) {
            QVERIFY(QFile::remove(database));
        } else {
            const QString other = dir.filePath(QStringLiteral("other.mdb"));
            DatabaseFiles::create(other, QStringLiteral("qendata"));
            // Uses the C library rename because QFile::rename refuses to overwrite an existing
            // target. This puts a different, fresh database file at the open one's path.
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(database).constData()) == 0);
        }
        QString message;
        try {
            // The first write after the change is expected to throw.
            c.exec(QStringLiteral("insert into gmcp (name) values ('乙')"));
        } catch (const DbError &e) {
            message = e.message();
        }
        checkMessage(message, QStringLiteral("被移动、删除或替换"));
        // The message must name the original path and must not contain the permissions text.
        QVERIFY2(!message.contains(QStringLiteral("没有权限")) && message.contains(database), qPrintable(message));
    }

    // A missing or damaged database is named with its cause at login.
    void missingOrDamagedDatabase_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing") << false << "找不到";
        // The cause texts expected for a missing file and for a damaged one.
        QTest::newRow("damaged") << true << "已损坏";
    }
    void missingOrDamagedDatabase()
    {
        QFETCH(bool, damaged);
        QFETCH(QString, cause);
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("qendata.mdb"));
        if (damaged) {
            DatabaseFiles::create(database, QStringLiteral("qendata"));
            // The header stays, the pages after it are noise.
            QFile f(database);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Keeps the first 100 bytes and overwrites every byte after them with 0x5a, so the
            // file size is unchanged. A 40960-byte file, for instance, gets 40860 noise bytes.
            QVERIFY(f.seek(100));
            f.write(QByteArray(int(f.size()) - 100, '\x5a'));
        }
        QString message;
        try {
            Connection c;
            c.open(database);
            // The error may come from opening or from this first read; either is caught the same
            // way.
            c.scalar(QStringLiteral("select count(*) from gmcp"));
        } catch (const DbError &e) {
            message = e.message();
        }
        checkMessage(message, cause);
        QVERIFY2(message.contains(database), qPrintable(message));
    }
};

QEN_TEST_MAIN(FileFailuresTest)
#include "tst_file_failures.moc"
