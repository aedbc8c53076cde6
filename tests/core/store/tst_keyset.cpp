// Datasets over many rows: rows are fetched by key in pages, so these walk across page edges and
// look at what another program's changes do to an open dataset.
#include "StoreFixture.h"
#include "TestKit.h"

#include "data/DateText.h"
#include "store/Dataset.h"
#include "store/WorkerRead.h"

#include <QThread>
#include <QtTest>

#include <sqlite3.h>

using qen::Connection;
using qen::Dataset;
using qen::DbError;

class KeysetTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    Connection m_conn;

    // Counts the rows every statement on the connection steps through in whole-table scans
    // while it lives: reading every key of a list is such a scan.
    class ScanSteps
    {
    public:
        explicit ScanSteps(Connection &conn) : m_db(conn.handle())
        {
            sqlite3_trace_v2(m_db, SQLITE_TRACE_PROFILE, &ScanSteps::profile, this);
        }
        ~ScanSteps() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
        int steps() const { return m_steps; }

    private:
        static int profile(unsigned, void *self, void *stmt, void *)
        {
            static_cast<ScanSteps *>(self)->m_steps +=
                sqlite3_stmt_status(static_cast<sqlite3_stmt *>(stmt), SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
            return 0;
        }
        sqlite3 *m_db;
        int m_steps = 0;
    };

    void fill(int n)
    {
        qen::Transaction t(m_conn);
        for (int i = 1; i <= n; ++i)
            m_conn.exec(QStringLiteral("insert into cust (name, hour) values (?, ?)"),
                        {QStringLiteral("n%1").arg(i), QString::number(n - i)});
        t.commit();
    }

private slots:
    void init()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("fixture.mdb")));
        m_conn.open(createFixtureDatabase(m_dir));
    }
    void cleanup() { m_conn.close(); }

    void walkingCrossesEveryPageInOrder_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("firstNumber");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("indexed");
        QTest::addColumn<int>("rows");
        QTest::newRow("table order") << "select * from cust" << 1 << 1 << false << 2000;
        // The keys alone could be read from the index, in hour order: the list stays in table order.
        QTest::newRow("table order, indexed") << "select * from cust" << 1 << 1 << true << 2000;
        QTest::newRow("filter served by an index") << "select * from cust where hour >= '0'" << 1 << 1 << true << 2000;
        QTest::newRow("order by expression") << "select * from cust order by cint(hour)" << 2000 << -1 << false << 2000;
        QTest::newRow("order by a select-list name") << "select name, qenid, cint(hour) as h from cust order by h desc" << 1 << 1 << false << 2000;
        QTest::newRow("read whole (limit)") << "select * from cust order by qenid limit 5000" << 1 << 1 << false << 2000;
        // Long lists in table order read the keys beyond the first ones when first needed.
        QTest::newRow("long list") << "select * from cust" << 1 << 1 << false << 5000;
        QTest::newRow("long list, indexed") << "select * from cust" << 1 << 1 << true << 5000;
        QTest::newRow("long filtered list") << "select * from cust where hour >= '0'" << 1 << 1 << true << 5000;
        QTest::newRow("long filtered list, no index") << "select * from cust where qenid % 7 <> 0 or name = ''" << 1 << 1 << false << 5000;
    }
    void walkingCrossesEveryPageInOrder()
    {
        QFETCH(QString, sql);
        QFETCH(int, firstNumber);
        QFETCH(int, step);
        QFETCH(bool, indexed);
        QFETCH(int, rows);
        if (indexed)
            m_conn.exec(QStringLiteral("create index cust_hour on cust (hour)"));
        fill(rows);
        if (sql.contains(QLatin1String("% 7")))   // named by their place in the list
            m_conn.exec(QStringLiteral("update cust set name = 'n' || (qenid - qenid / 7)"));
        const int listed = sql.contains(QLatin1String("% 7")) ? rows - rows / 7 : rows;
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(sql);
        QCOMPARE(ds.recordCount(), listed);
        int expected = firstNumber;
        int walked = 0;
        for (ds.first(); !ds.eof(); ds.next(), expected += step, ++walked)
            QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n%1").arg(expected));
        QCOMPARE(walked, listed);
        // Jumps back and forth between pages land on the right rows.
        for (int recNo : {1999, 3, 1024, 257, 256, 2000, 1}) {
            ds.setRecNo(recNo);
            QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n%1").arg(firstNumber + step * (recNo - 1)));
        }
        ds.setRecNo(300);
        ds.moveBy(-299);
        QCOMPARE(ds.recNo(), 1);
        QVERIFY(!ds.bof());
        ds.moveBy(-1);
        QVERIFY(ds.bof());
    }

    // Keys read on a worker's connection open the list there: in the statement's order, in the
    // table's order for a statement without one (keys off an index come in the index's order),
    // ignored by a statement read whole; the window's connection reads no key itself.
    void keysReadOnAWorkerOpenTheList_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("keySql");
        QTest::addColumn<QStringList>("firstNames");
        QTest::addColumn<int>("rows");
        QTest::newRow("ordered") << "select * from cust order by cint(hour)" << "select qenid from cust order by cint(hour)"
                                 << QStringList{"n300", "n299", "n298"} << 300;
        QTest::newRow("table order, keys off an index") << "select * from cust where hour >= '0'"
                                                        << "select qenid from cust indexed by cust_hour where hour >= '0'"
                                                        << QStringList{"n1", "n2", "n3"} << 300;
        QTest::newRow("read whole") << "select count(*) as name from cust" << "select qenid from cust" << QStringList{"300"} << 1;
    }
    void keysReadOnAWorkerOpenTheList()
    {
        QFETCH(QString, sql);
        QFETCH(QString, keySql);
        QFETCH(QStringList, firstNames);
        QFETCH(int, rows);
        m_conn.exec(QStringLiteral("create index cust_hour on cust (hour)"));
        fill(300);
        const QString path = m_conn.path();
        std::vector<qint64> keys;
        QThread *readOn = nullptr;
        qen::WorkerRead worker([path](Connection &c) { c.open(path); }, [&](Connection &c) {
            readOn = QThread::currentThread();
            sqlite3_stmt *stmt = c.prepare(keySql);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                keys.push_back(sqlite3_column_int64(stmt, 0));
            sqlite3_finalize(stmt);
        });
        worker.start();
        QVERIFY(worker.wait(10000));
        worker.result();
        QVERIFY(readOn && readOn != QThread::currentThread());
        Dataset ds(&m_conn, QStringLiteral("d"));
        {
            ScanSteps scans(m_conn);
            ds.reopenWithKeys(sql, {}, keys);
            QCOMPARE(ds.recordCount(), rows);
            if (rows > 1)
                QCOMPARE(scans.steps(), 0);
        }
        QStringList names;
        for (ds.first(); !ds.eof() && names.size() < firstNames.size(); ds.next())
            names << ds.fieldText(QStringLiteral("name"));
        QCOMPARE(names, firstNames);
        ds.last();
        QCOMPARE(ds.recNo(), rows);
    }

    // A worker's failure comes back to the thread that asked, as it was thrown.
    void aWorkersErrorComesBackAsThrown()
    {
        const QString missing = m_dir.filePath(QStringLiteral("missing.mdb"));
        bool read = false;
        qen::WorkerRead worker([missing](Connection &c) { c.open(missing); }, [&](Connection &) { read = true; });
        worker.start();
        QVERIFY(worker.wait(10000));
        try {
            worker.result();
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("找不到数据库文件")), qPrintable(e.message()));
        }
        QVERIFY(!read);
    }

    // Filters that leave gaps between the keys: the rows in between are read past, never shown,
    // and a row another program deleted keeps its place.
    void aFilteredWalkShowsItsOwnRowsOnly_data()
    {
        QTest::addColumn<bool>("multiples");   // the rows kept: multiples of 3, or the others
        QTest::addColumn<int>("deleted");
        QTest::newRow("close keys") << false << 500;
        QTest::newRow("sparse keys") << true << 501;
    }
    void aFilteredWalkShowsItsOwnRowsOnly()
    {
        QFETCH(bool, multiples);
        QFETCH(int, deleted);
        fill(2000);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(multiples ? QStringLiteral("select * from cust where qenid % 3 = 0")
                            : QStringLiteral("select * from cust where qenid % 3 <> 0"));
        Connection other;
        other.open(m_conn.path());
        other.exec(QStringLiteral("delete from cust where qenid = ?"), {deleted});
        QStringList expected, walked;
        for (int i = 1; i <= 2000; ++i)
            if ((i % 3 == 0) == multiples)
                expected << (i == deleted ? QString() : QStringLiteral("n%1").arg(i));
        for (ds.first(); !ds.eof(); ds.next())
            walked << ds.fieldText(QStringLiteral("name"));
        QCOMPARE(walked, expected);
    }

    void aTextViewHoldsTheCellsBytes()
    {
        m_conn.exec(QStringLiteral("insert into cust (name, note) values (?, ?)"), {QStringLiteral("张伟"), QVariant()});
        m_conn.exec(QStringLiteral("insert into cust (name, note) values (?, ?)"), {QString(), QStringLiteral("有限公司 ü")});
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select qenid, name, note from cust"));
        QCOMPARE(ds.textView(0, 1), QUtf8StringView("张伟"));
        QCOMPARE(ds.textView(0, 2).size(), 0);
        QVERIFY(ds.isNull(0, 2));
        QCOMPARE(ds.textView(1, 1).size(), 0);
        QCOMPARE(ds.textView(1, 2).toString(), QStringLiteral("有限公司 ü"));
        QCOMPARE(ds.textView(1, 0), QUtf8StringView("2"));
        // locate compares these bytes with the text asked for.
        QVERIFY(ds.locate(QStringLiteral("note"), QStringLiteral("有限公司 ü")));
        QCOMPARE(ds.recNo(), 2);
        QVERIFY(ds.locate(QStringLiteral("name"), QStringLiteral("张伟")));
        QCOMPARE(ds.recNo(), 1);
        QVERIFY(!ds.locate(QStringLiteral("name"), QStringLiteral("张")));
        QCOMPARE(ds.recNo(), 1);
    }

    // Keys read from an index come back in table order however far apart they lie.
    void sparseKeysFromAnIndexKeepTableOrder()
    {
        m_conn.exec(QStringLiteral("create index cust_hour on cust (hour)"));
        const qint64 keys[] = {7, 3, 9000000000LL, 42, 1000000, 5};
        int hour = 9;
        for (qint64 k : keys)
            m_conn.exec(QStringLiteral("insert into cust (qenid, name, hour) values (?, ?, ?)"),
                        {k, QStringLiteral("k%1").arg(hour), QString::number(hour--)});
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust where hour >= '0'"));
        QStringList order;
        for (ds.first(); !ds.eof(); ds.next())
            order << ds.fieldText(QStringLiteral("qenid"));
        QCOMPARE(order, QStringList({"3", "5", "7", "42", "1000000", "9000000000"}));
    }

    void locateFindsRowsOnLaterPages()
    {
        fill(1500);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        QVERIFY(ds.locate(QStringLiteral("qenid"), QStringLiteral("1400")));
        QCOMPARE(ds.recNo(), 1400);
        QVERIFY(ds.locate(QStringLiteral("name"), QStringLiteral("n777")));
        QCOMPARE(ds.recNo(), 777);
        QVERIFY(!ds.locate(QStringLiteral("qenid"), QStringLiteral("1400x")));
        QVERIFY(!ds.locate(QStringLiteral("name"), QStringLiteral("n1501")));
        QCOMPARE(ds.recNo(), 777);
    }

    void editInsertAndDeleteKeepEveryOtherRowInPlace_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("keys read at open") << 600;
        QTest::newRow("long list, keys read when needed") << 5000;
    }
    void editInsertAndDeleteKeepEveryOtherRowInPlace()
    {
        QFETCH(int, rows);
        fill(rows);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        ds.setRecNo(300);
        ds.edit();
        ds.setField(QStringLiteral("name"), QStringLiteral("changed"));
        ds.post();
        ds.setRecNo(260);   // another page, then back
        ds.setRecNo(300);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("changed"));
        ds.setRecNo(257);
        ds.remove();
        QCOMPARE(ds.recordCount(), rows - 1);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n258"));
        ds.setRecNo(299);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("changed"));
        ds.append();
        ds.setField(QStringLiteral("name"), QStringLiteral("new"));
        ds.post();
        QCOMPARE(ds.recNo(), rows);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("new"));
        ds.setRecNo(1);
        ds.last();
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("new"));
        QCOMPARE(m_conn.scalar(QStringLiteral("select count(*) from cust")).toInt(), rows);
    }

    // The row being edited keeps its values while a grid reads rows far enough away to drop its page.
    void anEditedRowKeepsItsValuesWhileOtherPagesAreRead()
    {
        fill(2000);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        ds.setRecNo(3);
        ds.edit();
        for (int row = 256; row < 2000; row += 256)
            QCOMPARE(ds.text(row, ds.columnIndex(QStringLiteral("name"))), QStringLiteral("n%1").arg(row + 1));
        QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QStringLiteral("3"));
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n3"));
        QCOMPARE(ds.fieldText(QStringLiteral("hour")), QStringLiteral("1997"));
        ds.setField(QStringLiteral("name"), QStringLiteral("edited"));
        ds.post();
        QCOMPARE(m_conn.scalar(QStringLiteral("select name || '/' || hour from cust where qenid = 3")).toString(),
                 QStringLiteral("edited/1997"));
    }

    // The first row of a long list edited right after the open, before any other key is known.
    void aLongListEditsItsFirstRowsBeforeItsOtherKeysAreRead()
    {
        fill(5000);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        ds.edit();
        ds.setField(QStringLiteral("name"), QStringLiteral("first"));
        ds.post();
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("first"));
        ds.remove();
        QCOMPARE(ds.recordCount(), 4999);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n2"));
        ds.last();
        QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QStringLiteral("5000"));
        QCOMPARE(m_conn.scalar(QStringLiteral("select count(*) from cust where name = 'first'")).toInt(), 0);
    }

    // A long list reads the keys beyond its first ones when they are first needed. What another
    // program did before then: the count stays as opened, the first rows keep their places, rows
    // added later are left out, and the places of deleted rows close the list as empty rows
    // without a key that refuse edits.
    void anotherProgramWritingBeforeALongListsKeysAreRead()
    {
        fill(5000);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        QCOMPARE(ds.recordCount(), 5000);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n1"));
        Connection other;
        other.open(m_conn.path());
        other.exec(QStringLiteral("delete from cust where qenid in (2, 20, 3000)"));
        other.exec(QStringLiteral("insert into cust (name) values ('added')"));
        other.exec(QStringLiteral("update cust set name = 'changed' where qenid = 4000"));

        QStringList keys, names;
        for (ds.first(); !ds.eof(); ds.next()) {
            keys << ds.fieldText(QStringLiteral("qenid"));
            names << ds.fieldText(QStringLiteral("name"));
        }
        QCOMPARE(keys.size(), 5000);
        QCOMPARE(ds.recordCount(), 5000);
        QCOMPARE(names.mid(0, 2), QStringList({"n1", "n2"}));   // read with the first screen, before
        // Among the first keys, not yet read: keeps its place.
        QCOMPARE(keys.mid(18, 3), QStringList({"19", "20", "21"}));
        QCOMPARE(names.mid(18, 3), QStringList({"n19", "", "n21"}));
        QCOMPARE(keys.at(2998), QStringLiteral("2999"));
        QCOMPARE(keys.at(2999), QStringLiteral("3001"));
        QCOMPARE(names.at(3998), QStringLiteral("changed"));
        QCOMPARE(keys.at(4998), QStringLiteral("5000"));
        QCOMPARE(keys.at(4999), QString());
        QCOMPARE(names.at(4999), QString());
        QVERIFY(!names.contains(QStringLiteral("added")));
        QVERIFY(!ds.locate(QStringLiteral("qenid"), QStringLiteral("5001")));

        ds.last();
        ds.edit();
        ds.setField(QStringLiteral("name"), QStringLiteral("again"));
        try {
            ds.post();
            QFAIL("the edit of an empty place was accepted");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("已被其他程序删除")), qPrintable(e.message()));
        }
        QCOMPARE(m_conn.scalar(QStringLiteral("select count(*) from cust where name = 'again'")).toInt(), 0);
        ds.reopen();
        QCOMPARE(ds.recordCount(), 4998);
        ds.last();
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("added"));
    }

    // The last page and the grid's end read the last keys backwards, not every key, and the
    // list behaves as it does after reading them all: the count, the record number, the moves
    // back and past the end, an edit and a delete.
    void theEndOfALongListReadsOnlyItsLastKeys_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("lastKey");
        QTest::addColumn<int>("count");
        QTest::newRow("whole table") << "select * from cust" << 20000 << 20000;
        QTest::newRow("filtered") << "select * from cust where name like '%0' or name like '%2' or name like '%4' "
                                     "or name like '%6' or name like '%8'" << 20000 << 10000;
    }
    void theEndOfALongListReadsOnlyItsLastKeys()
    {
        QFETCH(QString, sql);
        QFETCH(int, lastKey);
        QFETCH(int, count);
        fill(20000);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(sql);
        QCOMPARE(ds.recordCount(), count);
        const int step = 20000 / count;
        QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QString::number(step));
        QList<int> moves;
        connect(&ds, &Dataset::currentChanged, this, [&moves](int row) { moves << row; });
        {
            ScanSteps scans(m_conn);
            ds.last();
            QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QString::number(lastKey));
            for (int row = count - 40; row < count; ++row)   // the grid's last screen
                QCOMPARE(ds.text(row, 0), QString::number(lastKey - (count - 1 - row) * step));
            QVERIFY2(scans.steps() < 1000, qPrintable(QStringLiteral("%1 rows scanned").arg(scans.steps())));
        }
        QCOMPARE(moves, QList<int>{count - 1});
        QCOMPARE(ds.recNo(), count);
        QVERIFY(!ds.eof() && !ds.bof());
        ds.prior();
        QCOMPARE(ds.recNo(), count - 1);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n%1").arg(lastKey - step));
        ds.next();
        ds.next();
        QVERIFY(ds.eof());
        QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QString::number(lastKey));

        ds.edit();
        ds.setField(QStringLiteral("name"), QStringLiteral("edited"));
        ds.post();
        QCOMPARE(m_conn.scalar(QStringLiteral("select name from cust where qenid = ?"), {lastKey}).toString(), QStringLiteral("edited"));
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("edited"));
        QCOMPARE(ds.recordCount(), count);

        QSignalSpy removed(&ds, &Dataset::rowRemoved);
        ds.remove();
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.at(0).at(0).toInt(), count - 1);
        QCOMPARE(ds.recordCount(), count - 1);
        QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QString::number(lastKey - step));
        QCOMPARE(m_conn.scalar(QStringLiteral("select count(*) from cust where qenid = ?"), {lastKey}).toInt(), 0);
        // The first rows and the middle are where they were.
        ds.setRecNo(count / 2);
        QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QString::number(count / 2 * step));
        ds.first();
        QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QString::number(step));
    }

    // Another program writing before the end of a long list is read: rows it added stay out,
    // rows it deleted leave empty places that close the list; the last rows once shown keep their
    // places when the middle is read later, and a row deleted after that shows empty and refuses
    // edits.
    void anotherProgramWritingBeforeTheEndIsRead_data()
    {
        QTest::addColumn<QString>("writes");
        QTest::addColumn<QStringList>("lastKeys");   // the keys of the last three places
        QTest::newRow("rows added") << "insert into cust (name) values ('added'); insert into cust (name) values ('added')"
                                    << QStringList{"19998", "19999", "20000"};
        QTest::newRow("a row near the end deleted") << "delete from cust where qenid = 19999"
                                                    << QStringList{"19998", "20000", ""};
        QTest::newRow("a row in the middle deleted, one added") << "delete from cust where qenid = 9000; insert into cust (name) values ('added')"
                                                                << QStringList{"19999", "20000", ""};
        QTest::newRow("a row changed") << "update cust set name = 'changed' where qenid = 20000"
                                       << QStringList{"19998", "19999", "20000"};
    }
    void anotherProgramWritingBeforeTheEndIsRead()
    {
        QFETCH(QString, writes);
        QFETCH(QStringList, lastKeys);
        fill(20000);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        Connection other;
        other.open(m_conn.path());
        other.execScript(writes);
        ds.last();
        QCOMPARE(ds.recordCount(), 20000);
        QCOMPARE((QStringList{ds.text(19997, 0), ds.text(19998, 0), ds.text(19999, 0)}), lastKeys);
        if (writes.contains(QStringLiteral("changed")))
            QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("changed"));
        // Deleted after the end was shown: reading the middle now leaves the end in place, and
        // the place shows empty once its page is read again.
        other.exec(QStringLiteral("delete from cust where qenid = 19998"));
        ds.setRecNo(10000);
        QVERIFY(!ds.fieldText(QStringLiteral("qenid")).isEmpty());
        for (int row : {0, 300, 600, 900})   // other pages push the last ones out
            ds.text(row, 0);
        QCOMPARE((QStringList{ds.text(19997, 0), ds.text(19998, 0), ds.text(19999, 0)}), lastKeys);
        ds.setRecNo(19998);
        if (ds.fieldText(QStringLiteral("qenid")) == QStringLiteral("19998")) {
            QCOMPARE(ds.fieldText(QStringLiteral("name")), QString());
            ds.edit();
            ds.setField(QStringLiteral("name"), QStringLiteral("again"));
            QVERIFY_THROWS_EXCEPTION(DbError, ds.post());
        }
        QCOMPARE(m_conn.scalar(QStringLiteral("select count(*) from cust where name = 'again'")).toInt(), 0);
        QVERIFY(!ds.locate(QStringLiteral("name"), QStringLiteral("added")));
        QCOMPARE(ds.recordCount(), 20000);
    }

    // Inside a write transaction the open reads within it, rows not yet committed included.
    void aLongListOpenedInsideATransactionSeesItsOwnRows()
    {
        fill(5000);
        qen::Transaction t(m_conn);
        m_conn.exec(QStringLiteral("delete from cust where qenid <= 10"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        QCOMPARE(ds.recordCount(), 4990);
        QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QStringLiteral("11"));
        ds.last();
        QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QStringLiteral("5000"));
        t.commit();
    }

    void rowsDeletedByAnotherProgramKeepTheirPlaceAndRefuseEdits()
    {
        fill(3);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        Connection other;
        other.open(m_conn.path());
        other.exec(QStringLiteral("delete from cust where name = 'n2'"));
        ds.setRecNo(2);
        QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QStringLiteral("2"));
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QString());
        ds.edit();
        ds.setField(QStringLiteral("name"), QStringLiteral("again"));
        try {
            ds.post();
            QFAIL("the edit of a deleted row was accepted");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("已被其他程序删除")), qPrintable(e.message()));
        }
        QCOMPARE(ds.state(), Dataset::State::Browse);
        ds.next();   // nothing left to post on the way
        QCOMPARE(m_conn.scalar(QStringLiteral("select count(*) from cust")).toInt(), 2);
        QCOMPARE(m_conn.scalar(QStringLiteral("select count(*) from cust where name = 'again'")).toInt(), 0);
    }

    // An open reads only the first screen of rows; the rest of that page is read when a later row
    // is first needed, so it shows what the table holds then, in the right places.
    void theFirstPageGrowsWhenLaterRowsAreNeeded_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("descending");
        QTest::newRow("key order (range read)") << "select * from cust" << false;
        QTest::newRow("reverse order (read by keys)") << "select * from cust order by cint(hour)" << true;
    }
    void theFirstPageGrowsWhenLaterRowsAreNeeded()
    {
        QFETCH(QString, sql);
        QFETCH(bool, descending);
        fill(300);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(sql);
        const auto number = [descending](int recNo) { return descending ? 301 - recNo : recNo; };
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n%1").arg(number(1)));
        Connection other;
        other.open(m_conn.path());
        other.exec(QStringLiteral("update cust set name = 'changed' where qenid in (?, ?)"), {number(1), number(40)});
        other.exec(QStringLiteral("delete from cust where qenid = ?"), {number(41)});
        QCOMPARE(ds.recordCount(), 300);
        int recNo = 1;
        for (ds.first(); !ds.eof(); ds.next(), ++recNo) {
            const QString name = ds.fieldText(QStringLiteral("name"));
            QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QString::number(number(recNo)));
            if (recNo == 1)
                QCOMPARE(name, QStringLiteral("n%1").arg(number(1)));   // read before the change
            else if (recNo == 40)
                QCOMPARE(name, QStringLiteral("changed"));
            else if (recNo == 41)
                QCOMPARE(name, QString());
            else
                QCOMPARE(name, QStringLiteral("n%1").arg(number(recNo)));
        }
        QCOMPARE(recNo, 301);
        // A first read far into the page reads up to that row at once (one row fewer now).
        ds.reopen();
        QCOMPARE(ds.recordCount(), 299);
        ds.setRecNo(200);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n%1").arg(descending ? 100 : 201));
        ds.setRecNo(2);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n%1").arg(number(2)));
    }

    // Walking on through a long list (card pages, scrolling down) reads the keys it reaches, not
    // every key; walked to its end it holds every row once and in order, also after its last rows
    // were shown first and when another program deleted a row before the walk got there.
    void walkingOnReadsOnlyTheKeysItReaches_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("endFirst");
        QTest::addColumn<int>("deleted");   // by another program after the open, 0: none
        QTest::addColumn<int>("step");
        const QString evens = QStringLiteral("select * from cust where name like '%0' or name like '%2' or name like '%4' "
                                             "or name like '%6' or name like '%8'");
        QTest::newRow("whole table") << "select * from cust" << false << 0 << 1;
        QTest::newRow("filtered") << evens << false << 0 << 2;
        QTest::newRow("end shown first") << "select * from cust" << true << 0 << 1;
        QTest::newRow("a row deleted") << "select * from cust" << false << 5000 << 1;
        QTest::newRow("end shown first, a row deleted") << "select * from cust" << true << 5000 << 1;
        QTest::newRow("end shown first, a row deleted where the walk meets it") << "select * from cust" << true << 19700 << 1;
        QTest::newRow("filtered, end shown first, a row deleted") << evens << true << 5000 << 2;
    }
    void walkingOnReadsOnlyTheKeysItReaches()
    {
        QFETCH(QString, sql);
        QFETCH(bool, endFirst);
        QFETCH(int, deleted);
        QFETCH(int, step);
        fill(20000);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(sql);
        const int count = 20000 / step;
        QCOMPARE(ds.recordCount(), count);
        QStringList tail;
        if (endFirst) {
            ds.last();
            for (int row = count - 40; row < count; ++row)
                tail << ds.text(row, 0);
        }
        if (deleted) {
            Connection other;
            other.open(m_conn.path());
            other.exec(QStringLiteral("delete from cust where qenid = ?"), {deleted});
        }
        QStringList keys;
        ds.first();
        {
            ScanSteps scans(m_conn);
            for (int i = 0; i < 2000 && !ds.eof(); ++i, ds.next())
                keys << ds.fieldText(QStringLiteral("qenid"));
            QVERIFY2(scans.steps() < 1000, qPrintable(QStringLiteral("%1 rows scanned").arg(scans.steps())));
        }
        for (; !ds.eof(); ds.next())
            keys << ds.fieldText(QStringLiteral("qenid"));
        QCOMPARE(keys.size(), count);
        QCOMPARE(ds.recordCount(), count);
        QStringList expected;
        for (int key = step; key <= 20000; key += step)
            if (key != deleted)
                expected << QString::number(key);
        // The deleted row's place is one empty row that closes the rows read on: at the end, or
        // before the last rows when those were shown already.
        QCOMPARE(keys.count(QString()), deleted ? 1 : 0);
        if (deleted && !endFirst)
            QCOMPARE(keys.last(), QString());
        if (endFirst)
            QCOMPARE(keys.mid(count - 40), tail);
        keys.removeAll(QString());
        QCOMPARE(keys, expected);
    }

    // A list ordered by an index's terms, the key last, reads its first screen at the open and
    // its last one at the end off the index, not every row; each in the order of the whole list,
    // rows of one date in key order. Walked on past its first keys, or read after another
    // program's write, it holds the same rows in that order.
    void aListInAnIndexOrderReadsItsEndsOffTheIndex_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("writes");   // by another program after the open
        QTest::addColumn<int>("deleted");
        QTest::newRow("every row") << "" << "" << 0;
        QTest::newRow("filtered") << " where sfcj='1'" << "" << 0;
        QTest::newRow("a row deleted") << "" << "delete from cust where qenid = 19990" << 19990;
        QTest::newRow("a row added") << " where sfcj='1'" << "insert into cust (name, bfdate, sfcj) values ('added', '2099-1-1', '1')" << 0;
    }
    void aListInAnIndexOrderReadsItsEndsOffTheIndex()
    {
        QFETCH(QString, filter);
        QFETCH(QString, writes);
        QFETCH(int, deleted);
        const QString key = qen::DateText::sortKey(QStringLiteral("bfdate"));
        {
            qen::Transaction t(m_conn);
            for (int i = 1; i <= 20000; ++i) {
                // Many deals a day, and every few rows a date in another form or none.
                const int y = 2015 + i * 7 % 10, m = i * 3 % 12 + 1, d = i * 11 % 28 + 1;
                QString date = QStringLiteral("%1-%2-%3").arg(y).arg(m).arg(d);
                switch (i % 50) {
                case 0: date.clear(); break;
                case 1: date = QStringLiteral("2023-2-30"); break;
                case 2: date = QStringLiteral("%1/%2/%3").arg(y).arg(m, 2, 10, QLatin1Char('0')).arg(d); break;
                case 3: date += QStringLiteral(" 8:05"); break;
                }
                m_conn.exec(QStringLiteral("insert into cust (name, bfdate, sfcj) values (?, ?, ?)"),
                            {QStringLiteral("n%1").arg(i), date, QString::number(i % 2)});
            }
            m_conn.exec(QStringLiteral("create index cust_order on cust (") + key + QStringLiteral(" desc, qenid, bfdate)"));
            m_conn.exec(QStringLiteral("create index cust_done_order on cust (sfcj, ") + key + QStringLiteral(" desc, qenid, bfdate)"));
            t.commit();
        }
        const auto keysOf = [this](const QString &sql) {
            QStringList keys;
            sqlite3_stmt *stmt = m_conn.prepare(sql);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                keys << QString::number(sqlite3_column_int64(stmt, 0));
            sqlite3_finalize(stmt);
            return keys;
        };
        const QStringList expected = keysOf("select qenid from cust" + filter + " order by datekey(bfdate) desc, qenid");
        const int count = int(expected.size());
        Dataset ds(&m_conn, QStringLiteral("d"));
        {
            ScanSteps scans(m_conn);
            ds.reopen("select * from cust" + filter + qen::DateText::newestFirst(QStringLiteral("bfdate")));
            QVERIFY2(scans.steps() < 5000, qPrintable(QStringLiteral("%1 rows scanned").arg(scans.steps())));
        }
        QCOMPARE(ds.recordCount(), count);
        QStringList firstScreen;
        for (int row = 0; row < 40; ++row)
            firstScreen << ds.text(row, 0);
        QCOMPARE(firstScreen, expected.mid(0, 40));
        if (!writes.isEmpty()) {
            Connection other;
            other.open(m_conn.path());
            other.execScript(writes);
        }
        QStringList lastScreen;
        {
            ScanSteps scans(m_conn);
            ds.last();
            for (int row = count - 40; row < count; ++row)
                lastScreen << ds.text(row, 0);
            if (writes.isEmpty())
                QVERIFY2(scans.steps() < 1000, qPrintable(QStringLiteral("%1 rows scanned").arg(scans.steps())));
        }
        QStringList walked;
        for (ds.first(); !ds.eof(); ds.next())
            walked << ds.fieldText(QStringLiteral("qenid"));
        QCOMPARE(ds.recordCount(), count);
        QCOMPARE(walked.mid(count - 40), lastScreen);
        // A row deleted before the end was read leaves one empty place that closes the list.
        QCOMPARE(walked.count(QString()), deleted ? 1 : 0);
        if (deleted)
            QCOMPARE(walked.last(), QString());
        walked.removeAll(QString());
        QStringList left = expected;
        left.removeAll(QString::number(deleted));
        QCOMPARE(walked, left);
    }

    void aDeferredOpenReadsItsKeysWhenFirstNeeded()
    {
        fill(2);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.setCommandText(QStringLiteral("select * from cust"));
        ds.openDeferred();
        QVERIFY(ds.isActive());
        m_conn.exec(QStringLiteral("insert into cust (name) values ('n3')"));
        QCOMPARE(ds.recordCount(), 3);
        QVERIFY(!ds.eof());
        ds.last();
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n3"));
    }

    // The new row of a list opened deferred is counted once, however its keys came to be read.
    void anAppendToADeferredListCountsTheNewRowOnce_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("short") << 2;
        QTest::newRow("long") << 5000;
    }
    void anAppendToADeferredListCountsTheNewRowOnce()
    {
        QFETCH(int, rows);
        fill(rows);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.setCommandText(QStringLiteral("select * from cust"));
        ds.openDeferred();
        ds.append();
        ds.setField(QStringLiteral("name"), QStringLiteral("new"));
        ds.post();
        QCOMPARE(ds.recordCount(), rows + 1);
        QCOMPARE(ds.recNo(), rows + 1);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("new"));
        ds.setRecNo(rows);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n%1").arg(rows));
    }

    void aRowIsShownAsItWasWhenItsPageWasRead()
    {
        fill(3);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n1"));
        Connection other;
        other.open(m_conn.path());
        other.exec(QStringLiteral("update cust set name = 'later' where qenid = 1"));
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("n1"));
        ds.reopen();
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("later"));
    }
};

QEN_TEST_MAIN(KeysetTest)
#include "tst_keyset.moc"
