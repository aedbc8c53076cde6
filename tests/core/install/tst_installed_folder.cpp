/*
 * Tests the program folder's databases and the installer that makes and upgrades them: files of
 * unknown version are refused and left untouched, a refused install changes no file, a half-failed
 * upgrade reports each file's version, created files have their latest version, tables, columns,
 * defaults and shipped rows, installing again keeps the user's data, and upgrades add indexes that
 * the engine's query plans then use. Most tests open the databases in their own TempProgramFolder
 * through the suite's Connection. The helpers in the anonymous namespace call sqlite3 directly,
 * bypassing that store, so they can read or change files the store would refuse or version-check.
 * The installer runs either in this process through ProgramInstaller or DatabaseFiles, or as its
 * own program through runInstaller, whose exit code and merged output the tests check.
 */
#include "TestKit.h"

#include "data/DateText.h"
#include "install/DatabaseFiles.h"
#include "install/ProgramInstaller.h"
#include "settings/IniFile.h"
#include "store/Dataset.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using qen::Connection;
using qen::DatabaseFiles;

namespace {

// Runs a step of a test's set-up; a database error comes back as its message, so it fails that
// test alone instead of ending the program before the later tests.
QString setUp(const std::function<void()> &step)
{
    // Only DbError is caught; any other exception still leaves the test. An empty return means the
    // set-up ran through, which callers check with QCOMPARE against QString().
    try {
        step();
    } catch (const qen::DbError &e) {
        return e.message();
    }
    return QString();
}

// Every file below a folder with a fingerprint of its bytes.
QStringList folderFingerprint(const QString &folder)
{
    QStringList result;
    // Hidden and system files are included, so a file a plain listing skips still counts as a
    // change.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // A file that cannot be opened gets fixed placeholder bytes, so it still gives a line and
        // its presence is still compared.
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
        // Each line is the path relative to the folder, a space and the MD5 of the bytes; the hash
        // only detects change, and the same bytes always give the same line.
        result << QDir(folder).relativeFilePath(path) + QLatin1Char(' ')
                + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    }
    // The iterator's order is not fixed, so sorting makes two fingerprints equal exactly when the
    // same files hold the same bytes.
    result.sort();
    return result;
}

// The version stored in a file, read without the suite's store (which would refuse it).
int storedVersion(const QString &path)
{
    // -1 means the file could not be opened or the version could not be read.
    sqlite3 *raw = nullptr;
    int version = -1;
    // Read-only, so reading the version cannot change the file whose unchanged state a test
    // compares.
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(raw, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            version = sqlite3_column_int(stmt, 0);
        // Finalizing a null statement is harmless, so this runs whether or not prepare succeeded.
        sqlite3_finalize(stmt);
    }
    // Closing happens even after a failed open, because sqlite3_open_v2 can hand back a handle on
    // failure too; closing a null handle does nothing.
    sqlite3_close(raw);
    return version;
}

// What the engine's integrity check says of an open file: "ok" when every index matches its rows.
QByteArray integrity(sqlite3 *raw)
{
    // Only the first row is read: "ok" when the check finds nothing, otherwise the first problem;
    // empty when the statement could not run.
    sqlite3_stmt *stmt = nullptr;
    QByteArray result;
    if (sqlite3_prepare_v2(raw, "pragma integrity_check", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        result = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return result;
}

// Runs statements on a file with the bare engine: no turn file, no version check.
QString runBare(const QString &path, const QString &sql)
{
    // Returns an empty string on success, otherwise the engine's error text or a "cannot open"
    // message.
    sqlite3 *raw = nullptr;
    QString message;
    // Without SQLITE_OPEN_CREATE a missing file is not made, so a wrong path shows up as "cannot
    // open".
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        char *err = nullptr;
        if (sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK)
            message = QString::fromUtf8(err ? err : "failed");
        // The error buffer belongs to the engine and must be freed through it; freeing null is
        // harmless.
        sqlite3_free(err);
    } else {
        message = QStringLiteral("cannot open ") + path;
    }
    sqlite3_close(raw);
    return message;
}

// The main file as the first version left it.
const QString kOlderMain = QStringLiteral("DROP INDEX IF EXISTS Customer_fl; DROP INDEX IF EXISTS Customer_sfcj_fl; PRAGMA user_version = 1");

// exitCode stays -1 and output empty when the installer has not finished in time.
struct InstallerRun {
    int exitCode = -1;
    QString output;
};

// The installer program itself over a folder.
InstallerRun runInstaller(const QString &folder)
{
    QProcess p;
    // stdout and stderr are merged, so the messages the tests search for are found on either
    // channel.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QEN_INSTALLER), {folder});
    InstallerRun run;
    // 240000 ms is four minutes; on a timeout the -1 exit code fails the callers' checks, and
    // QProcess kills the still-running program when p is destroyed.
    if (!p.waitForFinished(240000))
        return run;
    run.exitCode = p.exitCode();
    run.output = QString::fromUtf8(p.readAll());
    return run;
}

} // namespace

class InstalledFolderTest : public QObject
{
    Q_OBJECT

    static int columnCount(Connection &c, const QString &table)
    {
        // The table name is bound rather than pasted into the SQL; a missing table gives 0, so a
        // count above 0 proves the table exists.
        return c.scalar(QStringLiteral("select count(*) from pragma_table_info(?)"), {table}).toInt();
    }

private slots:
    // A database made by a newer version of the suite, or one without a version (not made by the
    // suite), is refused wherever it is opened: by every program (all open through the store) and
    // by the installer, with a message naming the file, and the file is left as it was.
    void unknownVersionsAreRefused_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("version");
        // Each database gets two rows: version 0 stands for "no version" and 99 for a newer
        // installation.
        for (const QString &base : DatabaseFiles::bases()) {
            QTest::addRow("%s without a version", qPrintable(base)) << base << 0;
            QTest::addRow("%s of version 99", qPrintable(base)) << base << 99;
        }
    }
    void unknownVersionsAreRefused()
    {
        QFETCH(QString, base);
        QFETCH(int, version);
        qen::test::TempProgramFolder folder;
        const QString path = folder.file(QStringLiteral("data/") + DatabaseFiles::fileName(base));
        {
            // The Connection that stamps the version lives only in this block, before the refusals
            // are tried.
            Connection c;
            c.open(path);
            c.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
        }
        // The message wording depends on the version: 0 must say it has no version, 99 that it is
        // newer.
        const QString expected = version == 0 ? QStringLiteral("没有版本号") : QStringLiteral("更新版本");
        Connection c;
        try {
            // The program's own relative name is used, and the message must still give the full
            // path.
            c.open(QStringLiteral("data/") + DatabaseFiles::fileName(base));
            QFAIL("the program opened the file");
        } catch (const qen::DbError &e) {
            QVERIFY2(e.message().contains(path) && e.message().contains(expected), qPrintable(e.message()));
        }
        // A refused open must leave the Connection closed rather than half open.
        QVERIFY(!c.isOpen());
        try {
            // The installer path applies the same rules and the same message to the same file.
            DatabaseFiles::ensureAll(folder.file(QStringLiteral("data")));
            QFAIL("the installer accepted the file");
        } catch (const qen::DbError &e) {
            QVERIFY2(e.message().contains(path) && e.message().contains(expected), qPrintable(e.message()));
        }
        // The raw engine reads the version, since the store would refuse the file; the stored
        // value must be exactly the one written above.
        sqlite3 *raw = nullptr;
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(raw, "PRAGMA user_version", -1, &stmt, nullptr);
        QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(stmt, 0), version);
        sqlite3_finalize(stmt);
        sqlite3_close(raw);
    }

    // The installer reads every database's version before it changes anything: one it refuses
    // (a newer installation's, or a file without a version) is named, and the programs, the
    // other databases and everything beside them stay as they were.
    void aRefusedInstallChangesNothing_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("version");
        // When true, the main file is set back to version 1, so the installer has an upgrade
        // pending that the refusal must stop.
        QTest::addColumn<bool>("olderMain");   // the main file one the installer would upgrade
        QTest::newRow("reminders of a newer installation") << "tixing" << 99 << true;
        QTest::newRow("reminders without a version") << "tixing" << 0 << true;
        QTest::newRow("ledger of a newer installation") << "rjdata" << 99 << true;
        QTest::newRow("ledger without a version") << "rjdata" << 0 << true;
        // With the main file itself refused there is no older main file to keep.
        QTest::newRow("a newer installation's main file") << "qendata" << 99 << false;
    }
    void aRefusedInstallChangesNothing()
    {
        QFETCH(QString, base);
        QFETCH(int, version);
        QFETCH(bool, olderMain);
        qen::test::TempProgramFolder folder;
        const QString path = folder.file(QStringLiteral("data/") + DatabaseFiles::fileName(base));
        // runBare is used because the store would refuse the older main file; an empty result
        // means the script ran.
        if (olderMain)
            QCOMPARE(runBare(folder.file(QStringLiteral("data/qendata.mdb")), kOlderMain), QString());
        QCOMPARE(runBare(path, QStringLiteral("PRAGMA user_version = %1").arg(version)), QString());
        // The newer installation's own program, which this installer must not replace.
        qen::test::writeFile(folder.file(QStringLiteral("Tallqin")), "a newer program");
        // A missing file the installer would normally create; matching fingerprints show it stays
        // missing.
        QFile::remove(folder.file(QStringLiteral("data/city.mdb")));
        // Taken after every change above, so any write by the installer shows up as a difference.
        const QStringList before = folderFingerprint(folder.path());

        const InstallerRun run = runInstaller(folder.path());
        QCOMPARE(folderFingerprint(folder.path()), before);
        // Exit code 1 marks the refusal; no check before this one may depend on the installer
        // having run.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(path) && run.output.contains(QStringLiteral("没有改动任何文件")), qPrintable(run.output));
    }

    // A failure half way: the files before it are at their new version, the failed one and the
    // rest at their old one, and the message says which is which.
    void aFailedUpgradeSaysWhichFileIsAtWhichVersion()
    {
        qen::test::TempProgramFolder folder;
        const QString main = folder.file(QStringLiteral("data/qendata.mdb"));
        const QString reminders = folder.file(QStringLiteral("data/tixing.mdb"));
        // The main file is set back one version, so it is upgraded before the reminders file.
        QCOMPARE(runBare(main, kOlderMain), QString());
        // A table the next version indexes is gone: that upgrade cannot run.
        QCOMPARE(runBare(reminders, QStringLiteral("DROP TABLE bf; PRAGMA user_version = 1")), QString());
        // The failed file's bytes before the run: the upgrade must leave them exactly as they
        // were.
        const QByteArray remindersBefore = qen::test::readFile(reminders);

        const InstallerRun run = runInstaller(folder.path());
        QCOMPARE(run.exitCode, 1);
        const QString latestMain = QString::number(DatabaseFiles::latestVersion(QStringLiteral("qendata")));
        // Four lines: the main file at its latest version, the reminders still at 1, the ledger
        // already current and untouched, and the failed file's full path.
        for (const QString &line : {QStringLiteral("qendata.mdb：已是新版本 ") + latestMain, QStringLiteral("tixing.mdb：仍是原来的版本 1，没有改动"),
                                    QStringLiteral("rjdata.mdb：已是新版本 %1，没有改动").arg(DatabaseFiles::latestVersion(QStringLiteral("rjdata"))),
                                    reminders})
            QVERIFY2(run.output.contains(line), qPrintable(line + QStringLiteral(" | ") + run.output));
        // The raw reader confirms the report: main at its latest version, reminders still at 1.
        QCOMPARE(storedVersion(main), DatabaseFiles::latestVersion(QStringLiteral("qendata")));
        QCOMPARE(storedVersion(reminders), 1);
        QCOMPARE(qen::test::readFile(reminders), remindersBefore);
    }

    void everyDatabaseIsCreatedAtItsLatestVersion()
    {
        qen::test::TempProgramFolder folder;
        for (const QString &base : DatabaseFiles::bases()) {
            Connection c;
            c.open(folder.file(QStringLiteral("data/") + DatabaseFiles::fileName(base)));
            // A version below 1 would look the same as the "no version" case the store refuses.
            QVERIFY2(DatabaseFiles::latestVersion(base) >= 1, qPrintable(base));
            QCOMPARE(c.scalar(QStringLiteral("PRAGMA user_version")).toInt(), DatabaseFiles::latestVersion(base));
        }
    }

    void tablesHaveTheirColumns_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("columns");
        const struct { const char *db, *table; int cols; } tables[] = {
            {"qendata", "Customer", 117}, {"qendata", "jzdata", 62}, {"qendata", "fl", 2}, {"qendata", "cfl", 2},
            {"qendata", "bz", 2}, {"qendata", "bffl", 2}, {"qendata", "cp", 11}, {"qendata", "gmcp", 10},
            {"qendata", "fk", 6}, {"qendata", "cpzl", 7}, {"qendata", "file", 5}, {"qendata", "fileb", 5},
            {"qendata", "newlxfs", 4}, {"qendata", "xggh", 5}, {"qendata", "mbxt", 10},
            {"city", "city", 2}, {"tixing", "bf", 12}, {"tixing", "qt", 7}, {"tixing", "bfmd", 2},
            {"tixing", "fl", 2}, {"tixing", "sj", 10}, {"tixing", "title", 2}, {"sScript", "ss", 7},
            {"skin", "title", 3}, {"template", "Temp", 5},
            {"template", "Tcustom", 4}, {"template", "Tfk", 4}, {"template", "Tgmcp1", 4}, {"template", "Tnewlxfs", 4},
            {"template", "Tcp", 4}, {"template", "Tgmcp2", 4}, {"template", "Tcpzl", 4},
        };
        // Each row is named "database.table", for example "qendata.Customer".
        for (const auto &t : tables)
            QTest::newRow((QByteArray(t.db) + "." + t.table).constData()) << t.db << t.table << t.cols;
    }
    void tablesHaveTheirColumns()
    {
        QFETCH(QString, database);
        QFETCH(QString, table);
        QFETCH(int, columns);
        qen::test::TempProgramFolder folder;
        Connection c;
        // The file name is built as data/<database>.mdb here rather than through
        // DatabaseFiles::fileName.
        c.open(folder.file(QStringLiteral("data/%1.mdb").arg(database)));
        // An exact column count, so both a missing and an extra column fail.
        QCOMPARE(columnCount(c, table), columns);
    }

    void tablesOfTheSiblingProgramsExist_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QStringList>("tables");
        // Tables that other programs of the suite use in these files; each only has to exist.
        QTest::newRow("template") << "template" << QStringList{"Temp", "Templb", "Tword"};
        QTest::newRow("ledger") << "szdata" << QStringList{"收支表", "fl", "收支类型", "收支往来单位", "收支帐户"};
        QTest::newRow("ledger second file") << "Quiz" << QStringList{"skin"};
        QTest::newRow("main accounts") << "qendata" << QStringList{"mm"};
    }
    void tablesOfTheSiblingProgramsExist()
    {
        QFETCH(QString, database);
        QFETCH(QStringList, tables);
        qen::test::TempProgramFolder folder;
        Connection c;
        c.open(folder.file(QStringLiteral("data/%1.mdb").arg(database)));
        for (const QString &t : tables)
            QVERIFY2(columnCount(c, t) > 0, qPrintable(t));
    }

    void defaultsTheProgramReliesOn()
    {
        qen::test::TempProgramFolder folder;
        Connection main, reminders;
        main.open(folder.file(QStringLiteral("data/qendata.mdb")));
        reminders.open(folder.file(QStringLiteral("data/tixing.mdb")));
        main.exec(QStringLiteral("insert into Customer (name) values ('甲')"));
        // Only name is given, so sfcj must come from the column's default.
        QCOMPARE(main.scalar(QStringLiteral("select sfcj from Customer")).toString(), QStringLiteral("0"));
        reminders.exec(QStringLiteral("insert into bf (custom) values ('甲')"));
        QCOMPARE(reminders.scalar(QStringLiteral("select sfbf from bf")).toString(), QStringLiteral("否"));
        // The mm table ships empty.
        QCOMPARE(main.scalar(QStringLiteral("select count(*) from mm")).toInt(), 0);
    }

    void lookupListsAndSkinsShipWithRows()
    {
        qen::test::TempProgramFolder folder;
        Connection main, places, reminders, skins;
        main.open(folder.file(QStringLiteral("data/qendata.mdb")));
        places.open(folder.file(QStringLiteral("data/city.mdb")));
        reminders.open(folder.file(QStringLiteral("data/tixing.mdb")));
        skins.open(folder.file(QStringLiteral("data/skin.mdb")));
        for (const char *t : {"fl", "cfl", "bz", "bffl"})
            QVERIFY2(main.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toInt() > 0, t);
        QVERIFY(places.scalar(QStringLiteral("select count(*) from city")).toInt() > 0);
        for (const char *t : {"bfmd", "fl", "title"})
            QVERIFY2(reminders.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toInt() > 0, t);
        // At least two skins, so there is one to choose besides the current one.
        QVERIFY(skins.scalar(QStringLiteral("select count(*) from title")).toInt() >= 2);
    }

    void everyPlaceholderNamesAColumnOfItsSource()
    {
        qen::test::TempProgramFolder folder;
        Connection tpl, main;
        tpl.open(folder.file(QStringLiteral("data/template.mdb")));
        main.open(folder.file(QStringLiteral("data/qendata.mdb")));
        // Both template categories must be present, once each.
        QCOMPARE(tpl.scalar(QStringLiteral("select count(*) from Templb where lb in ('客户资料', '产品资料')")).toInt(), 2);
        qen::Dataset word(&tpl, QStringLiteral("word"));
        word.reopen(QStringLiteral("select * from Tword"));
        // Tword lists, for each placeholder table, the source table its fields come from.
        QVERIFY(word.recordCount() >= 7);
        QSet<QString> words;
        for (word.first(); !word.eof(); word.next()) {
            const QString source = word.fieldText(QStringLiteral("bname"));
            qen::Dataset ph(&tpl, QStringLiteral("ph"));
            // Tname names a table in the template file that holds the placeholder rows.
            ph.reopen(QStringLiteral("select * from %1").arg(word.fieldText(QStringLiteral("Tname"))));
            QVERIFY(ph.recordCount() > 0);
            for (ph.first(); !ph.eof(); ph.next()) {
                const QString column = ph.fieldText(QStringLiteral("Fname"));
                // Every placeholder's Fname must match a column of its source table in the main
                // file, with case ignored.
                QVERIFY2(main.scalar(QStringLiteral("select count(*) from pragma_table_info(?) where name = ? collate nocase"),
                                     {source, column}).toInt() == 1,
                         qPrintable(source + QLatin1Char('.') + column));
                words << ph.fieldText(QStringLiteral("Tname")).toLower();
            }
        }
        // More than 20 distinct Tname values across all placeholder rows, compared in lower case.
        QVERIFY(words.size() > 20);
    }

    void installingAgainKeepsTheUsersData()
    {
        qen::test::TempProgramFolder folder;
        {
            Connection main;
            // A customer written before the second install must survive it.
            main.open(folder.file(QStringLiteral("data/qendata.mdb")));
            main.exec(QStringLiteral("insert into Customer (name) values ('老客户')"));
        }
        // The user's settings and files below are the other things an install must not overwrite.
        qen::IniFile(folder.file(QStringLiteral("setup.ini"))).write(QStringLiteral("setting"), QStringLiteral("userid"), QStringLiteral("张三"));
        qen::IniFile(folder.file(QStringLiteral("QenSkin/skin.ini"))).write(QStringLiteral("setting"), QStringLiteral("action"), QStringLiteral("Ocean"));
        for (const char *f : {"Documents/合同.doc", "Image/photo.jpg", "template/报价.docx"}) {
            QFile file(folder.file(QString::fromUtf8(f)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("user data");
        }

        // The installer runs in this process over the already installed folder, with its files
        // taken from the test's stage directory.
        qen::ProgramInstaller(QString(), QStringLiteral(QEN_STAGE_DIR_FOR_TESTS)).installTo(folder.path());

        Connection main;
        main.open(folder.file(QStringLiteral("data/qendata.mdb")));
        QCOMPARE(main.scalar(QStringLiteral("select name from Customer")).toString(), QStringLiteral("老客户"));
        QCOMPARE(folder.readIni(QStringLiteral("setup.ini"), QStringLiteral("setting"), QStringLiteral("userid")), QStringLiteral("张三"));
        QCOMPARE(folder.readIni(QStringLiteral("QenSkin/skin.ini"), QStringLiteral("setting"), QStringLiteral("action")), QStringLiteral("Ocean"));
        for (const char *f : {"Documents/合同.doc", "Image/photo.jpg", "template/报价.docx"}) {
            QFile file(folder.file(QString::fromUtf8(f)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("user data"));
        }
    }

    // A main file from before the customer desktop's indexes: installing again adds them and keeps
    // the customers; the desktop's count per category then reads the index, not the rows.
    void olderMainFileGainsTheCustomerIndexes()
    {
        // The main file is made to look like version 1, without the customer indexes, and then
        // upgraded.
        qen::test::TempProgramFolder folder;
        const QString path = folder.file(QStringLiteral("data/qendata.mdb"));
        // A DbError during set-up fails this test with its message instead of escaping the test
        // function.
        QCOMPARE(setUp([&] {
                     {
                         Connection main;
                         main.open(path);
                         main.execScript(QStringLiteral("DROP INDEX IF EXISTS Customer_fl; DROP INDEX IF EXISTS Customer_sfcj_fl; PRAGMA user_version = 1;"));
                         main.exec(QStringLiteral("insert into Customer (name, fl, sfcj) values ('老客户', '重要客户', '1')"));
                     }
                     qen::ProgramInstaller(QString(), QStringLiteral(QEN_STAGE_DIR_FOR_TESTS)).installTo(folder.path());
                 }),
                 QString());

        Connection main;
        main.open(path);
        QCOMPARE(main.scalar(QStringLiteral("PRAGMA user_version")).toInt(), DatabaseFiles::latestVersion(QStringLiteral("qendata")));
        // Both indexes must exist after the upgrade, and the customer row must still be there.
        QCOMPARE(main.scalar(QStringLiteral("select count(*) from sqlite_master where type='index' and tbl_name='Customer' "
                                            "and name in ('Customer_fl', 'Customer_sfcj_fl')")).toInt(), 2);
        QCOMPARE(main.scalar(QStringLiteral("select name from Customer where fl='重要客户' and sfcj='1'")).toString(), QStringLiteral("老客户"));
        for (const QString &sql : {QStringLiteral("select fl, count(*) from customer group by fl"),
                                   QStringLiteral("select fl, count(*) from customer where sfcj=? group by fl")}) {
            QString plan;
            // Column 3 of each explain query plan row is the detail text; the rows are joined so
            // the check can search the whole plan.
            sqlite3_stmt *stmt = main.prepare(QStringLiteral("explain query plan ") + sql);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                plan += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3)));
            sqlite3_finalize(stmt);
            // "COVERING INDEX" means the statement is answered from the index alone, without
            // reading the table's rows.
            QVERIFY2(plan.contains(QStringLiteral("COVERING INDEX")), qPrintable(sql + QStringLiteral(": ") + plan));
        }
    }

    // Files from before the start-up's indexes (the home desktop's day lists and statistics
    // line): installing again adds them and keeps the rows; those statements then read the
    // index instead of every row.
    void olderFilesGainTheStartupIndexes_data()
    {
        // Each row gives a base, a script that sets the file back, one row to insert, a statement,
        // and a piece of text its plan must contain.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("older");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("plan");
        // Version 1, with neither the day nor the hour indexes.
        const QString visits = QStringLiteral("DROP INDEX IF EXISTS bf_bfdate; DROP INDEX IF EXISTS qt_qtdate; DROP INDEX IF EXISTS bf_bfdate_hour; "
                                              "DROP INDEX IF EXISTS qt_qtdate_hour; PRAGMA user_version = 1;");
        // Files that have the day indexes but not the hour beside the date in them.
        const QString byHour = QStringLiteral("DROP INDEX IF EXISTS bf_bfdate_hour; DROP INDEX IF EXISTS qt_qtdate_hour; PRAGMA user_version = 4;");
        // Version 2, without the index on zjg that the price sums and counts read.
        const QString deals = QStringLiteral("DROP INDEX IF EXISTS gmcp_zjg; PRAGMA user_version = 2;");
        // The hour is cast to integer in the ORDER BY; the expected plan text reads that order
        // from bf_bfdate_hour.
        QTest::newRow("visits of a day")
            << "tixing" << visits << "insert into bf (custom, bfdate, hour) values ('老客户', '2024-9-5', '9')"
            << "select qenid from bf where bfdate=? order by cast(hour as integer)" << "USING COVERING INDEX bf_bfdate_hour (bfdate=?)";
        QTest::newRow("reminders of a day")
            << "tixing" << visits << "insert into qt (qtsj, qtdate, hour) values ('老提醒', '2024-9-5', '9')"
            << "select qenid from qt where qtdate=? order by cast(hour as integer)" << "USING COVERING INDEX qt_qtdate_hour (qtdate=?)";
        QTest::newRow("visits of a day by hour, from the day index")
            << "tixing" << byHour << "insert into bf (custom, bfdate, hour) values ('老客户', '2024-9-5', '9')"
            << "select qenid from bf where bfdate=? order by cast(hour as integer)" << "USING COVERING INDEX bf_bfdate_hour (bfdate=?)";
        QTest::newRow("reminders of a day by hour, from the day index")
            << "tixing" << byHour << "insert into qt (qtsj, qtdate, hour) values ('老提醒', '2024-9-5', '9')"
            << "select qenid from qt where qtdate=? order by cast(hour as integer)" << "USING COVERING INDEX qt_qtdate_hour (qtdate=?)";
        QTest::newRow("sum of the prices")
            << "qendata" << deals << "insert into gmcp (name, zjg) values ('老客户', '12.5')"
            << "select sum(cdbl(zjg)) from gmcp where zjg<>''" << "COVERING INDEX gmcp_zjg";
        QTest::newRow("count of the deals")
            << "qendata" << deals << "insert into gmcp (name, zjg) values ('老客户', '12.5')"
            << "select count(*) from gmcp" << "COVERING INDEX gmcp_zjg";
        QTest::newRow("count and sum of the deals in one pass")
            << "qendata" << deals << "insert into gmcp (name, zjg) values ('老客户', '12.5')"
            << "select count(*), sum(case when zjg<>'' then cdbl(zjg) end) from gmcp" << "COVERING INDEX gmcp_zjg";
        // The events of a day by the "-M-D" ending of their date text, or by their lunar text.
        const QString events = QStringLiteral("DROP INDEX IF EXISTS sj_monthday; DROP INDEX IF EXISTS sj_ll; PRAGMA user_version = 3;");
        // 1990-12-13 matches '*-[0-9][0-9]-[0-9][0-9]', so the CASE takes substr(txdate, -6) and
        // gives "-12-13".
        const QString event = QStringLiteral("insert into sj (cun, txdate, sfll, ll) values ('老客户', '1990-12-13', '否', '')");
        // Likewise 2024-9-5 matches '*-[0-9]-[0-9]' and substr(txdate, -4) gives "-9-5"; a date
        // matching no pattern gives null and is never found by the month-day branch.
        const QString ofADay = QStringLiteral(
            "select qenid from sj where (sfll='否' and (CASE WHEN txdate GLOB '*-[0-9]-[0-9]' THEN substr(txdate, -4)"
            " WHEN txdate GLOB '*-[0-9]-[0-9][0-9]' OR txdate GLOB '*-[0-9][0-9]-[0-9]' THEN substr(txdate, -5)"
            " WHEN txdate GLOB '*-[0-9][0-9]-[0-9][0-9]' THEN substr(txdate, -6) END)=?) or (sfll='是' and ll=?)");
        // The two rows share one statement, whose two OR branches need different indexes; each row
        // checks one of them in the plan.
        QTest::newRow("events of a day by month and day") << "tixing" << events << event << ofADay
                                                          << "INDEX sj_monthday (<expr>=? AND sfll=?)";
        QTest::newRow("events of a day by lunar text") << "tixing" << events << event << ofADay << "INDEX sj_ll (ll=? AND sfll=?)";
    }
    void olderFilesGainTheStartupIndexes()
    {
        QFETCH(QString, base);
        QFETCH(QString, older);
        QFETCH(QString, row);
        QFETCH(QString, statement);
        QFETCH(QString, plan);
        qen::test::TempProgramFolder folder;
        const QString path = folder.file(QStringLiteral("data/") + DatabaseFiles::fileName(base));
        // Sets the file back, inserts one row, then installs again over the folder.
        QCOMPARE(setUp([&] {
                     {
                         Connection c;
                         c.open(path);
                         c.execScript(older);
                         c.exec(row);
                     }
                     qen::ProgramInstaller(QString(), QStringLiteral(QEN_STAGE_DIR_FOR_TESTS)).installTo(folder.path());
                 }),
                 QString());

        Connection c;
        c.open(path);
        // The upgrade must bring the file to the base's latest version.
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA user_version")).toInt(), DatabaseFiles::latestVersion(base));
        // The table is the word after the first " from ": "select qenid from bf where ..." gives
        // "bf", and "select count(*) from gmcp" gives "gmcp".
        const QString table = statement.section(QStringLiteral(" from "), 1).section(QLatin1Char(' '), 0, 0);
        // The one row inserted before the upgrade must still be the only row.
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 1);
        QString found;
        sqlite3_stmt *stmt = c.prepare(QStringLiteral("explain query plan ") + statement);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            found += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3)));
        sqlite3_finalize(stmt);
        // The expected text is searched for in the joined plan, so it may be a part of one step's
        // detail.
        QVERIFY2(found.contains(plan), qPrintable(statement + QStringLiteral(": ") + found));
        // A screen of a list comes in its order straight from the index.
        if (statement.contains(QStringLiteral(" limit ")))
            QVERIFY2(!found.contains(QStringLiteral("TEMP B-TREE")), qPrintable(statement.left(200) + QStringLiteral(": ") + found));
    }

    // Files from before the look-up indexes (a customer by name, the quick search, the summary's
    // lists of one customer, the goal view's periods): installing again adds them and keeps the
    // rows, and those statements then read the index instead of every row.
    void olderFilesGainTheLookupIndexes_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("older");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("plan");
        // Version 3, with the customer search, per-customer and date-key indexes dropped.
        const QString main = QStringLiteral(
            "DROP INDEX IF EXISTS Customer_search; DROP INDEX IF EXISTS gmcp_cid; DROP INDEX IF EXISTS fk_cid; DROP INDEX IF EXISTS file_cid; DROP INDEX IF EXISTS newlxfs_cid; "
            "DROP INDEX IF EXISTS xggh_zid; DROP INDEX IF EXISTS Customer_bornAdd_day; DROP INDEX IF EXISTS gmcp_cjdate_day; PRAGMA user_version = 3;");
        const QString reminders = QStringLiteral("DROP INDEX IF EXISTS bf_cid; DROP INDEX IF EXISTS sj_cid; PRAGMA user_version = 2;");
        const QString customer = QStringLiteral("insert into Customer (name, phoneHome, bornAdd) values ('老客户', '010-1234', '2024-5-9')");
        QString search = QStringLiteral("select qenid from customer where ");
        // Six LIKE terms joined with " or "; only the last, compname, has no " or " after it.
        for (const char *c : {"name", "phonehome", "phoneoffice", "sj", "Email", "compname"})
            search += QLatin1String(c) + QStringLiteral(" like '%' || ? || '%'") + (QLatin1String(c) == QLatin1String("compname") ? "" : " or ");
        // Each row uses the same older main file and differs only in the row, the statement and
        // the index its plan must use.
        QTest::newRow("customer by name") << "qendata" << main << customer << "select * from customer where name=?"
                                          << "USING INDEX Customer_search (name=?)";
        QTest::newRow("quick search") << "qendata" << main << customer << search << "COVERING INDEX Customer_search";
        QTest::newRow("count of a quick search") << "qendata" << main << customer
                                                 << "select count(*) from customer where name like '%' || ? || '%' or sj like '%' || ? || '%'"
                                                 << "COVERING INDEX Customer_search";
        QTest::newRow("deals of a customer") << "qendata" << main << "insert into gmcp (name, cid) values ('老客户', '1')"
                                             << "select * from gmcp where cid=?" << "USING INDEX gmcp_cid";
        QTest::newRow("feedback of a customer") << "qendata" << main << "insert into fk (fkr, cid) values ('老客户', '1')"
                                                << "select * from fk where cid=?" << "USING INDEX fk_cid";
        QTest::newRow("documents of a customer") << "qendata" << main << "insert into file (filename, cid) values ('a.doc', '1')"
                                                 << "select * from file where cid=?" << "USING INDEX file_cid";
        QTest::newRow("contacts of a customer") << "qendata" << main << "insert into newlxfs (lxfs, cid) values ('QQ', '1')"
                                                << "select * from newlxfs where cid=?" << "USING INDEX newlxfs_cid";
        QTest::newRow("related customers") << "qendata" << main << "insert into xggh (xggh, zid) values ('李四', '1')"
                                           << "select * from xggh where zid=?" << "USING INDEX xggh_zid";
        // The WHERE uses DateText::indexedKey's expression for bornAdd; an expression index is
        // used only when the statement's expression is the index's own.
        QTest::newRow("customers created in a period")
            << "qendata" << main << customer
            << "select count(*) from customer where " + qen::DateText::indexedKey(QStringLiteral("bornAdd")) + " between ? and ?"
            << "COVERING INDEX Customer_bornAdd_day";
        QTest::newRow("deals of a period")
            << "qendata" << main << "insert into gmcp (name, cjdate, zjg) values ('老客户', '2024-5-9', '12.5')"
            << "select count(*), sum(zjg) from gmcp where " + qen::DateText::indexedKey(QStringLiteral("cjdate")) + " between ? and ?"
            << "COVERING INDEX gmcp_cjdate_day";
        // The count of all customers reads the index that holds only the key.
        QTest::newRow("count of the customers") << "qendata" << "DROP INDEX IF EXISTS Customer_qenid; PRAGMA user_version = 4;" << customer
                                                << "select count(*) from customer" << "COVERING INDEX Customer_qenid";
        QTest::newRow("visits of a customer") << "tixing" << reminders << "insert into bf (custom, cid) values ('老客户', '1')"
                                              << "select * from bf where cid=?" << "USING INDEX bf_cid";
        QTest::newRow("events of a customer") << "tixing" << reminders << "insert into sj (cun, cid) values ('老客户', '1')"
                                              << "select * from sj where cid=?" << "USING INDEX sj_cid";
        // Version 3, without the per-category visit indexes.
        const QString visitList = QStringLiteral("DROP INDEX IF EXISTS bf_sfbf_bffl; DROP INDEX IF EXISTS bf_bffl; PRAGMA user_version = 3;");
        const QString visit = QStringLiteral("insert into bf (custom, cid, bffl, bfdate) values ('老客户', '1', '电话拜访', '2024-9-5')");
        QTest::newRow("visits of a view per category") << "tixing" << visitList << visit
                                                       << "select bffl, count(*) from bf where sfbf=? group by bffl"
                                                       << "COVERING INDEX bf_sfbf_bffl";
        // The deal list by date, newest first: its first screen reads forward off an index, its
        // last one backward, the statistics' totals off the narrowest index that holds them.
        const QString dealOrder = QStringLiteral("DROP INDEX IF EXISTS gmcp_cjdate_order; PRAGMA user_version = 4;");
        // One deal with a date, a price and a quantity, so the totals' statements have a row to
        // read.
        const QString deal = QStringLiteral("insert into gmcp (name, cjdate, zjg, sl) values ('老客户', '2024-5-9', '12.5', '2')");
        const QString cjdate = qen::DateText::sortKey(QStringLiteral("cjdate"));
        // The unary + on qenid keeps that term from being used as an index key, so the planner
        // takes the date-order index for the ORDER BY; newestFirst's text goes between the WHERE
        // and the limit.
        QTest::newRow("deal list, first screen") << "qendata" << dealOrder << deal
                                                 << "select qenid from gmcp where +qenid <= ?" + qen::DateText::newestFirst(QStringLiteral("cjdate")) + " limit 40"
                                                 << "SCAN gmcp USING COVERING INDEX gmcp_cjdate_order";
        QTest::newRow("deal list, last screen") << "qendata" << dealOrder << deal
                                                << "select qenid from gmcp where +qenid <= ? order by " + cjdate + " asc, qenid desc limit 40"
                                                << "SCAN gmcp USING COVERING INDEX gmcp_cjdate_order";
        QTest::newRow("totals of every deal") << "qendata" << dealOrder << deal << "select sum(zjg), sum(sl) from gmcp"
                                              << "SCAN gmcp USING COVERING INDEX gmcp_cjdate_order";
        // Rows whose sort key is null fall back to comparing the raw cjdate text, and both
        // branches must still be served by the same index.
        QTest::newRow("totals of a period") << "qendata" << dealOrder << deal
                                            << "select sum(zjg), sum(sl) from gmcp where (" + cjdate + " >= ? and " + cjdate + " < ? or ("
                                                   + cjdate + " is null and cjdate between ? and ?))"
                                            << "COVERING INDEX gmcp_cjdate_order";
        // The ledger's entry list, newest first: its first and last screens and a range of days
        // read off the date order's index alone.
        const QString entryOrder = QStringLiteral("DROP INDEX IF EXISTS 收支表_时间_order; PRAGMA user_version = 1;");
        // 流入 is given as a number here, unlike the text values of the other tables.
        const QString entry = QStringLiteral("insert into 收支表 (时间, 流入) values ('2024-5-9', 12.5)");
        const QString day = qen::DateText::sortKey(QStringLiteral("时间"));
        QTest::newRow("entry list, first screen") << "szdata" << entryOrder << entry
                                                  << "select 编号 from 收支表 where +编号 <= ? order by " + day + " desc, 编号 desc limit 81"
                                                  << "SCAN 收支表 USING COVERING INDEX 收支表_时间_order";
        QTest::newRow("entry list, last screen") << "szdata" << entryOrder << entry
                                                 << "select 编号 from 收支表 where +编号 <= ? order by " + day + " asc, 编号 asc limit 40"
                                                 << "SCAN 收支表 USING COVERING INDEX 收支表_时间_order";
        // A range of days becomes a SEARCH on the date-order index bounded on both sides, not a
        // SCAN.
        QTest::newRow("entry list, a range of days")
            << "szdata" << entryOrder << entry
            << "select 编号 from 收支表 where (" + day + " >= ? and " + day + " <= ?) and +编号 <= ? order by " + day + " desc, 编号 desc limit 81"
            << "SEARCH 收支表 USING COVERING INDEX 收支表_时间_order (<expr>>? AND <expr><?)";
        // The visit list's views and the reminder list by date, newest first: each view's first
        // screen forward off the index that starts with the done column, every visit's and every
        // reminder's last screen backward off the one of the whole table.
        const QString listOrder = QStringLiteral(
            "DROP INDEX IF EXISTS bf_sfbf_order; DROP INDEX IF EXISTS bf_order; DROP INDEX IF EXISTS qt_order; PRAGMA user_version = 5;");
        // The visit list's sort key for bfdate, used by the last-screen rows below.
        const QString bfdate = qen::DateText::sortKey(QStringLiteral("bfdate"));
        const QString reminder = QStringLiteral("insert into qt (qtsj, qtdate, hour) values ('老提醒', '2024-9-5', '9')");
        QTest::newRow("visit list, a view's first screen")
            << "tixing" << listOrder << visit
            << "select qenid from bf where (sfbf='否') and +qenid <= ?" + qen::DateText::newestFirst(QStringLiteral("bfdate")) + " limit 40"
            << "SEARCH bf USING INDEX bf_sfbf_order (sfbf=?)";
        QTest::newRow("visit list, a view's last screen")
            << "tixing" << listOrder << visit
            << "select qenid from bf where (sfbf='是') and +qenid <= ? order by " + bfdate + " asc, qenid desc limit 40"
            << "SEARCH bf USING INDEX bf_sfbf_order (sfbf=?)";
        QTest::newRow("visit list, every visit's last screen")
            << "tixing" << listOrder << visit << "select qenid from bf where +qenid <= ? order by " + bfdate + " asc, qenid desc limit 40"
            << "SCAN bf USING INDEX bf_order";
        QTest::newRow("reminder list by date, first screen")
            << "tixing" << listOrder << reminder
            << "select qenid from qt where +qenid <= ?" + qen::DateText::newestFirst(QStringLiteral("qtdate")) + " limit 40"
            << "SCAN qt USING INDEX qt_order";
        // The feedback list and the diary the same way, each off the index of its whole table.
        QTest::newRow("feedback list, first screen")
            << "qendata" << "DROP INDEX IF EXISTS fk_order; PRAGMA user_version = 5;"
            << "insert into fk (fkr, fkdate) values ('老客户', '2024-9-5')"
            << "select qenid from fk where +qenid <= ?" + qen::DateText::newestFirst(QStringLiteral("fkdate")) + " limit 40"
            << "SCAN fk USING INDEX fk_order";
        // The diary's last screen sorts by date ascending and qenid ascending, read straight off
        // rj_order.
        QTest::newRow("diary, last screen")
            << "rjdata" << "DROP INDEX IF EXISTS rj_order; PRAGMA user_version = 1;"
            << "insert into rj (rjdate, title) values ('2024-9-5', '旧日记')"
            << "select qenid from rj where +qenid <= ? order by " + qen::DateText::sortKey(QStringLiteral("rjdate")) + " asc, qenid asc limit 40"
            << "SCAN rj USING INDEX rj_order";
        // Paging one category by qenid: the plan must seek into bf_bffl on both the category and
        // the rowid.
        QTest::newRow("a category's visits, a part") << "tixing" << visitList << visit
                                                     << "select qenid, custom, cid from bf where bffl=? and qenid>? order by qenid limit ?"
                                                     << "USING INDEX bf_bffl (bffl=? AND rowid>?)";
    }
    // QFETCH reads the current data row, so this body runs once for each row of
    // olderFilesGainTheLookupIndexes_data.
    void olderFilesGainTheLookupIndexes() { olderFilesGainTheStartupIndexes(); }

    // The files stay the engine's own: with no function of the suite registered, the bare
    // library writes rows the indexes' date keys are computed for, and reads them back by key.
    void theBareLibraryWritesAndReadsTheIndexedFiles()
    {
        // The file is opened with sqlite3 only, so none of the suite's functions are registered on
        // this handle.
        qen::test::TempProgramFolder folder;
        const QByteArray path = folder.file(QStringLiteral("data/qendata.mdb")).toUtf8();
        sqlite3 *raw = nullptr;
        QCOMPARE(sqlite3_open_v2(path.constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Runs a script and returns an empty string on success, otherwise the engine's message.
        const auto run = [&raw](const QString &sql) {
            char *err = nullptr;
            const int rc = sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &err);
            const QString message = QString::fromUtf8(err ? err : "");
            sqlite3_free(err);
            return rc == SQLITE_OK ? QString() : message;
        };
        // The writes include an impossible day (2023-2-29), an empty date, a text that is no date,
        // an update and a delete, so each date-key index is computed on insert, update and delete
        // by the bare engine.
        QCOMPARE(run(QStringLiteral("insert into Customer (name, bornAdd) values ('甲', '2024-5-9'), ('乙', '2023-2-29'), ('丙', ''), ('丁', '北京');"
                                    "insert into gmcp (name, cid, cjdate, zjg) values ('甲', '1', '2024-05-31', '10'), ('乙', '2', '2024-6-1', '5');"
                                    "update Customer set bornAdd = '2024-5-20' where name = '丙';"
                                    "update gmcp set cjdate = '2024-5-1' where name = '乙';"
                                    "delete from Customer where name = '丁';")),
                 QString());
        sqlite3_stmt *stmt = nullptr;
        // Three counts in one row: customers whose key falls in May 2024, deals whose key falls in
        // May 2024, and customers with no key.
        const QString count = QStringLiteral("select (select count(*) from Customer where %1 between '2024-05-01' and '2024-05-31'),"
                                             " (select count(*) from gmcp where %2 between '2024-05-01' and '2024-05-31'),"
                                             " (select count(*) from Customer where %1 is null)")
                                  .arg(qen::DateText::indexedKey(QStringLiteral("bornAdd")), qen::DateText::indexedKey(QStringLiteral("cjdate")));
        QCOMPARE(sqlite3_prepare_v2(raw, count.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(stmt, 0), 2);   // 甲 and 丙
        // Both deals: 2024-05-31 as written, and 乙's deal after its update to 2024-5-1.
        QCOMPARE(sqlite3_column_int(stmt, 1), 2);
        QCOMPARE(sqlite3_column_int(stmt, 2), 1);   // 乙's impossible day has no key
        sqlite3_finalize(stmt);
        // After these writes every index must still match its rows.
        QCOMPARE(integrity(raw), QByteArray("ok"));
        sqlite3_close(raw);

        // The ledger's entries, the same way.
        const QByteArray ledgerPath = folder.file(QStringLiteral("data/szdata.mdb")).toUtf8();
        QCOMPARE(sqlite3_open_v2(ledgerPath.constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Entry 3's date is changed to '2024/05/20', and entry 4, which has no date, is removed
        // again.
        QCOMPARE(run(QStringLiteral("insert into 收支表 (时间, 流入) values ('2024-5-9', 1), ('2023-2-29', 2), ('', 3), ('北京', 4);"
                                    "update 收支表 set 时间 = '2024/05/20' where 流入 = 3;"
                                    "delete from 收支表 where 流入 = 4;")),
                 QString());
        // A range on the sortKey expression, not the raw 时间 text.
        const QString inMay = QStringLiteral("select count(*) from 收支表 where %1 >= '2024-05-01' and %1 <= '2024-05-31'")
                                  .arg(qen::DateText::sortKey(QStringLiteral("时间")));
        QCOMPARE(sqlite3_prepare_v2(raw, inMay.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
        // Entries 1 (2024-5-9) and 3 (2024/05/20): the slash form is read as a May day too, and
        // entry 2's impossible day is not.
        QCOMPARE(sqlite3_column_int(stmt, 0), 2);
        sqlite3_finalize(stmt);
        QCOMPARE(integrity(raw), QByteArray("ok"));
        sqlite3_close(raw);
    }

    // What sits at data/qendata.mdb before an installation, and what the installer and a program
    // then make of it.
    void damagedDatabaseFiles_data()
    {
        // Each row gives the bytes left at qendata.mdb, whether the installer makes a new file
        // there, and what the refusal message must say.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("installerRemakesIt");
        QTest::addColumn<QString>("openMessage");
        QTest::newRow("zero length") << QByteArray() << true << QStringLiteral("是空的");
        QTest::newRow("a text file") << QByteArray("客户名单\n张三\n") << false << QStringLiteral("不是本系统的数据库文件");
        QTest::newRow("a database without version") << QByteArray("sqlite") << false << QStringLiteral("不是本系统的数据库文件");
    }
    void damagedDatabaseFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, installerRemakesIt);
        QFETCH(QString, openMessage);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data/qendata.mdb"));
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        // The "sqlite" marker row makes a real database through Connection::create, with one
        // unrelated table and no version.
        if (content == "sqlite") {
            Connection foreign;
            foreign.create(path);
            foreign.exec(QStringLiteral("create table other (x)"));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // The program's refusal is checked only for the empty file and the text file.
        if (content.isEmpty() || content.startsWith("客户")) {
            Connection c;
            try {
                c.open(path);
                QFAIL("the file was opened");
            } catch (const qen::DbError &e) {
                QVERIFY2(e.message().contains(openMessage) && e.message().contains(path), qPrintable(e.message()));
            }
        }
        // Only the zero-length file is replaced: the new one has an empty Customer table and the
        // latest version.
        if (installerRemakesIt) {
            DatabaseFiles::ensureAll(dir.filePath(QStringLiteral("data")));
            Connection c;
            c.open(path);
            QCOMPARE(c.scalar(QStringLiteral("select count(*) from Customer")).toInt(), 0);
            QCOMPARE(c.scalar(QStringLiteral("PRAGMA user_version")).toInt(), DatabaseFiles::latestVersion(QStringLiteral("qendata")));
        } else {
            try {
                DatabaseFiles::ensureAll(dir.filePath(QStringLiteral("data")));
                QFAIL("the installer accepted the file");
            } catch (const qen::DbError &e) {
                QVERIFY2(e.message().contains(openMessage) && e.message().contains(path), qPrintable(e.message()));
            }
            // A refused file is left with its content instead of being emptied or replaced.
            QFile f(path);
            QVERIFY(f.size() > 0);
        }
    }

    void engineErrorsNameTheirFile()
    {
        qen::test::TempProgramFolder folder;
        Connection c;
        // Opening succeeds; the error comes from the statement afterwards.
        c.open(folder.file(QStringLiteral("data/city.mdb")));
        try {
            c.exec(QStringLiteral("select * from no_such_table"));
            QFAIL("the statement ran");
        } catch (const qen::DbError &e) {
            // The engine's error must carry the file's name, so a user can tell which file failed.
            QVERIFY2(e.message().contains(QStringLiteral("city.mdb")), qPrintable(e.message()));
        }
    }

    void aFailedCreationLeavesNoHalfMadeDatabase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.mdb"));
        // An unknown base name makes creation fail with a DbError.
        QVERIFY_THROWS_EXCEPTION(qen::DbError, DatabaseFiles::create(path, QStringLiteral("no-such-database")));
        // The failure must leave no file behind, so a later open does not find a half-made
        // database.
        QVERIFY(!QFile::exists(path));
    }

    void installedSkinsHaveTheirPictures()
    {
        qen::test::TempProgramFolder folder;
        Connection skins;
        skins.open(folder.file(QStringLiteral("data/skin.mdb")));
        qen::Dataset list(&skins, QStringLiteral("skin"));
        list.reopen(QStringLiteral("select * from title"));
        // Each skin row's action column names a folder under QenSkin that must hold its page and
        // logo.
        for (list.first(); !list.eof(); list.next()) {
            const QString dir = folder.file(QStringLiteral("QenSkin/") + list.fieldText(QStringLiteral("action")));
            QVERIFY2(QFile::exists(dir + QStringLiteral("/leftbar.html")), qPrintable(dir));
            QVERIFY2(QFile::exists(dir + QStringLiteral("/red/LoadLogo.png")), qPrintable(dir));
        }
        // The skin named in skin.ini must be one of the installed folders.
        const QString current = folder.readIni(QStringLiteral("QenSkin/skin.ini"), QStringLiteral("setting"), QStringLiteral("action"));
        QVERIFY(QDir(folder.file(QStringLiteral("QenSkin/") + current)).exists());
        QVERIFY(QFile::exists(folder.file(QStringLiteral("Image/QvLogoB.jpg"))));
        QVERIFY(QFile::exists(folder.file(QStringLiteral("Image/QvLogoG.jpg"))));
        QVERIFY(QFile::exists(folder.file(QStringLiteral("template/template.docx"))));
    }
};

QEN_TEST_MAIN(InstalledFolderTest)
#include "tst_installed_folder.moc"
