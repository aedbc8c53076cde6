#include "TestKit.h"

#include "store/Dataset.h"

#include <QDir>
#include <QFileInfo>

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

class StoreProcessesTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("shared.mdb"));
        QFile::remove(m_path);
        qen::Connection c;
        c.create(m_path);
        c.execScript(QStringLiteral("CREATE TABLE counter (qenid INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER);"
                                    "INSERT INTO counter (n) VALUES (0);"
                                    "CREATE TABLE log (qenid INTEGER PRIMARY KEY AUTOINCREMENT, who TEXT);"));
    }

    void aSecondProcessSeesWhatTheFirstCommitted()
    {
        qen::Connection reader;
        reader.open(m_path);
        qen::Dataset ds(&reader, QStringLiteral("log"));
        ds.reopen(QStringLiteral("select * from log"));
        QCOMPARE(ds.recordCount(), 0);
        QCOMPARE(QProcess::execute(QStringLiteral(STORE_WRITER), {m_path, QStringLiteral("3"), QStringLiteral("w")}), 0);
        ds.reopen();
        QCOMPARE(ds.recordCount(), 3);
    }

    // Opening another connection to the file (its checks read the header) leaves the lock of a
    // connection of this process that is reading in place. Locks belong to the process: a
    // descriptor of ours closed on the file would drop them, and another program could then
    // write under the read.
    void openingAnotherConnectionKeepsThisProcessLocks()
    {
        // Another process asks for the write lock the readers' range blocks, and lets it go.
        const auto probe = [this] {
            QProcess p;
            p.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"),
                     QStringLiteral("import fcntl, os, sys\n"
                                    "fd = os.open(sys.argv[1], os.O_RDWR)\n"
                                    "try:\n"
                                    "    fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 510, 0x40000002, 0)\n"
                                    "    print('free')\n"
                                    "except OSError:\n"
                                    "    print('held')\n"),
                     m_path});
            p.waitForFinished(30000);
            return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
        };
        qen::Connection reader;
        reader.open(m_path);
        QCOMPARE(probe(), QStringLiteral("free"));
        qen::ReadSnapshot snapshot(reader);
        reader.scalar(QStringLiteral("select count(*) from log"));
        QCOMPARE(probe(), QStringLiteral("held"));
        {
            qen::Connection other;
            other.open(m_path);
            QCOMPARE(probe(), QStringLiteral("held"));
            other.scalar(QStringLiteral("select count(*) from log"));
        }
        QCOMPARE(probe(), QStringLiteral("held"));
    }

    void aCopyOfTheFileAloneHoldsEveryCommit()
    {
        qen::Connection writer;
        writer.open(m_path);
        for (int i = 0; i < 50; ++i)
            writer.exec(QStringLiteral("insert into log (who) values ('w')"));
        // Copied while the writer still has the file open, as a backup program would.
        const QString copy = m_dir.filePath(QStringLiteral("copy.mdb"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(m_path, copy));
        qen::Connection reader;
        reader.open(copy);
        QCOMPARE(reader.scalar(QStringLiteral("select count(*) from log")).toInt(), 50);
    }

    // A crash leaves a journal; restoring an older copy beside it must not let it be applied.
    void aJournalLeftByACrashIsAppliedOnlyToItsOwnFile_data()
    {
        QTest::addColumn<QString>("crashedWork");
        QTest::addColumn<bool>("restoreOlderCopy");
        QTest::addColumn<bool>("opens");
        const QString touchesFirstPage = QStringLiteral("create table extra (x); update log set who = 'crash';");
        const QString updatesOnly = QStringLiteral("update log set who = 'crash';");
        QTest::newRow("own file, first page journaled") << touchesFirstPage << false << true;
        QTest::newRow("own file, updates only") << updatesOnly << false << true;
        QTest::newRow("older copy, first page journaled") << touchesFirstPage << true << false;
        QTest::newRow("older copy of another size") << updatesOnly << true << false;
    }
    void aJournalLeftByACrashIsAppliedOnlyToItsOwnFile()
    {
        QFETCH(QString, crashedWork);
        QFETCH(bool, restoreOlderCopy);
        QFETCH(bool, opens);
        const QString backup = m_dir.filePath(QStringLiteral("backup.mdb"));
        QFile::remove(backup);
        QVERIFY(QFile::copy(m_path, backup));
        {
            qen::Connection c;
            c.open(m_path);
            qen::Transaction tx(c);
            for (int i = 0; i < 2000; ++i)
                c.exec(QStringLiteral("insert into log (who) values (?)"), {QStringLiteral("row %1 with some text").arg(i)});
            tx.commit();
        }
        QProcess crashed;
        crashed.start(QStringLiteral(STORE_WRITER), {m_path, QStringLiteral("hold"), crashedWork});
        QVERIFY(crashed.waitForReadyRead(10000));
        crashed.kill();
        crashed.waitForFinished();
        QVERIFY(QFileInfo(m_path + QStringLiteral("-journal")).size() > 0);
        if (restoreOlderCopy) {
            QFile::remove(m_path);
            QVERIFY(QFile::copy(backup, m_path));
        }
        qen::Connection c;
        if (!opens) {
            try {
                c.open(m_path);
                QFAIL("a journal of another file was accepted");
            } catch (const qen::DbError &e) {
                QVERIFY2(e.message().contains(QStringLiteral("shared.mdb-journal")), qPrintable(e.message()));
            }
            QCOMPARE(QFileInfo(m_path + QStringLiteral("-journal")).size() > 0, true);
            return;
        }
        c.open(m_path);
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from log")).toInt(), 2000);
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from log where who = 'crash'")).toInt(), 0);
        QCOMPARE(c.scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
    }

    void aLogBesideAFileWithoutOneIsRefused()
    {
        { qen::Connection c; c.open(m_path); }
        QFile wal(m_path + QStringLiteral("-wal"));
        QVERIFY(wal.open(QIODevice::WriteOnly));
        wal.write(QByteArray(4096, 'x'));
        wal.close();
        qen::Connection c;
        QVERIFY_THROWS_EXCEPTION(qen::DbError, c.open(m_path));
    }

    // A write that meets another program's open transaction waits for it; only past the wait limit
    // does it give up, with a message that says another program holds the file, and nothing of it
    // is written. The same holds for a lone statement and for a transaction.
    void aContendedWriteCommitsOrNamesTheHolder_data()
    {
        QTest::addColumn<int>("holdMs");   // -1: the other program never lets go
        QTest::addColumn<int>("waitLimitMs");
        QTest::addColumn<bool>("inTransaction");
        QTest::addColumn<bool>("commits");
        QTest::addColumn<bool>("turnUnopenable");
        QTest::newRow("holder finishes, statement") << 400 << 30000 << false << true << false;
        QTest::newRow("holder finishes, transaction") << 400 << 30000 << true << true << false;
        QTest::newRow("holder stays, statement") << -1 << 700 << false << false << false;
        QTest::newRow("holder stays, transaction") << -1 << 700 << true << false << false;
        // A turn file that cannot be opened (here a folder in its place): the same bounded
        // wait, and the message names that file.
        QTest::newRow("turn file unopenable, holder finishes") << 400 << 30000 << true << true << true;
        QTest::newRow("turn file unopenable, holder stays") << -1 << 700 << true << false << true;
    }
    void aContendedWriteCommitsOrNamesTheHolder()
    {
        QFETCH(int, holdMs);
        QFETCH(int, waitLimitMs);
        QFETCH(bool, inTransaction);
        QFETCH(bool, commits);
        QFETCH(bool, turnUnopenable);
        const QString turn = m_path + QStringLiteral("-turn");
        const auto removeTurnFolder = qScopeGuard([&] { QDir(turn).removeRecursively(); });
        if (turnUnopenable) {
            QFile::remove(turn);
            QVERIFY(QDir().mkdir(turn));
        }
        qen::Connection c;
        c.open(m_path);
        QProcess holder;
        if (holdMs < 0)
            holder.start(QStringLiteral(STORE_WRITER), {m_path, QStringLiteral("hold"), QStringLiteral("insert into log (who) values ('held')")});
        else
            holder.start(QStringLiteral(STORE_WRITER), {m_path, QStringLiteral("holdfor"), QString::number(holdMs)});
        QVERIFY(holder.waitForReadyRead(10000));
        qen::Connection::setWaitLimitMs(waitLimitMs);
        const auto restoreLimit = qScopeGuard([] { qen::Connection::setWaitLimitMs(0); });
        const auto write = [&] {
            if (inTransaction) {
                qen::Transaction tx(c);
                c.exec(QStringLiteral("insert into log (who) values ('mine')"));
                tx.commit();
            } else {
                c.exec(QStringLiteral("insert into log (who) values ('mine')"));
            }
        };
        QString message;
        try {
            write();
        } catch (const qen::DbError &e) {
            QVERIFY2(e.isBusy(), qPrintable(e.message()));
            message = e.message();
        }
        if (holdMs < 0) {
            holder.kill();
        }
        holder.waitForFinished();
        if (commits) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            QCOMPARE(c.scalar(QStringLiteral("select count(*) from log where who = 'held'")).toInt(), 1);
            QCOMPARE(c.scalar(QStringLiteral("select count(*) from log where who = 'mine'")).toInt(), 1);
            return;
        }
        QVERIFY(message.contains(QStringLiteral("另一个程序")));
        QVERIFY2(message.contains(m_path), qPrintable(message));
        QCOMPARE(message.contains(turn), turnUnopenable);
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from log where who = 'mine'")).toInt(), 0);
        // Once the other program is gone, the same write goes through.
        write();
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from log where who = 'mine'")).toInt(), 1);
    }

    void concurrentWritersWaitInsteadOfFailing()
    {
        const int rounds = 300;
        QList<QProcess *> writers;
        for (const char *who : {"a", "b"}) {
            auto *p = new QProcess(this);
            p->start(QStringLiteral(STORE_WRITER), {m_path, QString::number(rounds), QString::fromLatin1(who)});
            writers << p;
        }
        // This process keeps reading while the others write.
        qen::Connection reader;
        reader.open(m_path);
        int polls = 0;
        while (std::any_of(writers.begin(), writers.end(), [](QProcess *p) { return p->state() != QProcess::NotRunning; })) {
            reader.scalar(QStringLiteral("select count(*) from log"));
            ++polls;
            QTest::qWait(2);
        }
        for (QProcess *p : writers) {
            p->waitForFinished();
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        QCOMPARE(reader.scalar(QStringLiteral("select n from counter")).toInt(), 2 * rounds);
        QCOMPARE(reader.scalar(QStringLiteral("select count(*) from log")).toInt(), 2 * rounds);
        QVERIFY(polls > 0);
    }

    // A program that commits one transaction after another lets a waiting one in at once:
    // between two commits of the waiter the busy one gets only a few of its own in. Were the
    // writers not taking turns, the busy one would take the file again in the instant between
    // its transactions, long before the waiter's next look found it free. The bound is a count
    // of commits, not a time, so a slow machine does not change it.
    void aWaitingWriterIsNotStarvedByABusyOne_data()
    {
        QTest::addColumn<bool>("turnFileDeleted");
        QTest::newRow("turn file in place") << false;
        // Deleted while the busy program runs: the program started after it makes a new one,
        // and the busy program must follow it there.
        QTest::newRow("turn file deleted while running") << true;
    }
    void aWaitingWriterIsNotStarvedByABusyOne()
    {
        QFETCH(bool, turnFileDeleted);
        const QString stop = m_dir.filePath(QStringLiteral("stop"));
        QFile::remove(stop);
        const auto stopBusy = qScopeGuard([&] {
            QFile f(stop);
            f.open(QIODevice::WriteOnly);
        });
        QProcess busy;
        busy.start(QStringLiteral(STORE_WRITER), {m_path, QStringLiteral("hammer"), stop, QStringLiteral("5")});
        QVERIFY(busy.waitForReadyRead(60000));
        if (turnFileDeleted)
            QVERIFY(QFile::remove(m_path + QStringLiteral("-turn")));

        qen::Connection waiter;
        waiter.open(m_path);
        const int rounds = 10;
        // A waiter that never gets in fails in bounded time.
        qen::Connection::setWaitLimitMs(20000);
        const auto restoreLimit = qScopeGuard([] { qen::Connection::setWaitLimitMs(0); });
        // The waiter saves now and then, as a user does; counted are the busy program's commits
        // while each save waited.
        int busyCommits = 0;
        try {
            for (int i = 0; i < rounds; ++i) {
                QThread::msleep(10);
                const qint64 before = waiter.scalar(QStringLiteral("select max(qenid) from log")).toLongLong();
                qen::Transaction tx(waiter);
                waiter.exec(QStringLiteral("insert into log (who) values ('w')"));
                busyCommits += int(waiter.lastInsertId() - before - 1);
                tx.commit();
            }
        } catch (const qen::DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
        QFile(stop).open(QIODevice::WriteOnly);
        QVERIFY(busy.waitForFinished(60000));
        QCOMPARE(busy.exitCode(), 0);
        // Taking turns gives about one commit of the busy program per commit of the waiter;
        // without them it is ten and more.
        QVERIFY2(busyCommits <= 3 * rounds,
                 qPrintable(QStringLiteral("the busy program committed %1 times while the waiter committed %2 times")
                                .arg(busyCommits)
                                .arg(rounds)));
    }
};

QEN_TEST_MAIN(StoreProcessesTest)
#include "tst_store_processes.moc"
