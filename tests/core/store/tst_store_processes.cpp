#include "TestKit.h"

#include "store/Dataset.h"

#include <QProcess>
#include <QTemporaryDir>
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
};

QEN_TEST_MAIN(StoreProcessesTest)
#include "tst_store_processes.moc"
