/*
 * Tests the store layer's Connection and Dataset against a fixture database that init rebuilds
 * before every test and cleanup closes after it. Each test puts rows in through the shared
 * connection, either with addRow or with a raw exec, then opens a Dataset on the cust table to
 * check the behaviour under test. The areas covered are cursor movement, editing and posting,
 * parameter binding, case-insensitive matching, the column length limit, the cdate, datekey, cint
 * and cdbl functions used inside SQL, display callbacks and transaction rollback. The order
 * matters: cleanup must close m_conn before the next init deletes and recreates the file.
 */
#include "StoreFixture.h"
#include "TestKit.h"

#include "settings/ProgramFolder.h"
#include "store/Dataset.h"

#include <QFileInfo>
#include <QtTest>

using qen::Connection;
using qen::Dataset;
using qen::DbError;

class StoreTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The one connection every test shares; it points at a new fixture file for each test.
    Connection m_conn;

    // All four values are bound as parameters, so quotes or SQL in them never become part of the
    // statement text. This path does not go through Dataset, which is how
    // otherWritersMeetTheLengthCheckToo reaches the length check.
    void addRow(const QString &name, const QString &date = {}, const QString &hour = {}, const QString &zjg = {})
    {
        m_conn.exec(QStringLiteral("insert into cust (name, bfdate, hour, zjg) values (?, ?, ?, ?)"),
                    {name, date, hour, zjg});
    }

private slots:
    void init()
    {
        // The old fixture file is removed before it is recreated, so no rows from an earlier test
        // carry over into this one.
        QFile::remove(m_dir.filePath(QStringLiteral("fixture.mdb")));
        m_conn.open(createFixtureDatabase(m_dir));
    }
    void cleanup() { m_conn.close(); }

    void missingFileIsAnErrorAndNotCreated()
    {
        Connection c;
        const QString path = m_dir.filePath(QStringLiteral("nothing.mdb"));
        // Opening must throw, and the exists check afterwards proves open did not create an empty
        // file as a side effect.
        QVERIFY_THROWS_EXCEPTION(DbError, c.open(path));
        QVERIFY(!QFileInfo::exists(path));
    }

    void relativePathsResolveAgainstTheProgramFolder()
    {
        qen::ProgramFolder::setPath(m_dir.path());
        // The working directory is moved somewhere else first. If the name were resolved against
        // the working directory, the path would land in the temp folder and the comparison would
        // fail. ProgramFolder keeps this path for the later tests.
        QDir::setCurrent(QDir::tempPath());
        Connection c;
        c.open(QStringLiteral("fixture.mdb"));
        QCOMPARE(c.path(), m_dir.filePath(QStringLiteral("fixture.mdb")));
    }

    void navigationWalksEveryRowOnce()
    {
        for (const char *n : {"a", "b", "c"})
            addRow(QString::fromLatin1(n));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust order by qenid"));
        QCOMPARE(ds.recordCount(), 3);
        QStringList seen;
        // recNo counts from 1. The column lookup ignores case, so "NAME" finds the name column.
        for (ds.first(); !ds.eof(); ds.next())
            seen << ds.fieldText(QStringLiteral("NAME")) + QString::number(ds.recNo());
        QCOMPARE(seen, QStringList({"a1", "b2", "c3"}));
        // When the loop ends, eof is set but the cursor is still on row 3, so moving by -2 lands
        // on row 1, "a".
        ds.moveBy(-2);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("a"));
        ds.setRecNo(3);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("c"));
        ds.prior();
        QCOMPARE(ds.recNo(), 2);
    }

    void emptyResultIsAtEnd()
    {
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        QVERIFY(ds.eof());
        QCOMPARE(ds.recordCount(), 0);
        // When the result is empty, recNo is 0 and reading a field gives empty text instead of
        // throwing.
        QCOMPARE(ds.recNo(), 0);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QString());
    }

    void nullReadsAsEmptyText()
    {
        m_conn.exec(QStringLiteral("insert into cust (name) values ('x')"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        // NULL and empty text read the same through fieldText; only isNull tells them apart.
        QVERIFY(ds.isNull(QStringLiteral("note")));
        QCOMPARE(ds.fieldText(QStringLiteral("note")), QString());
    }

    void unknownColumnIsAnError()
    {
        addRow(QStringLiteral("a"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        QVERIFY_THROWS_EXCEPTION(DbError, ds.fieldText(QStringLiteral("nosuch")));
    }

    void appendPostsWithDefaultsAndMovesToTheNewRow()
    {
        addRow(QStringLiteral("a"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        ds.append();
        ds.setField(QStringLiteral("name"), QStringLiteral("新客户"));
        // After post the dataset holds the stored row, so the table default for sfcj ("0") and the
        // new key (2) show up without a reopen.
        ds.post();
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.recNo(), 2);
        QCOMPARE(ds.fieldText(QStringLiteral("sfcj")), QStringLiteral("0"));
        QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QStringLiteral("2"));
        QCOMPARE(m_conn.scalar(QStringLiteral("select name from cust where qenid=2")).toString(), QStringLiteral("新客户"));
    }

    void editWritesOnlyTheChangedRow()
    {
        addRow(QStringLiteral("a"));
        addRow(QStringLiteral("b"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust order by qenid"));
        ds.next();
        ds.edit();
        ds.setField(QStringLiteral("name"), QStringLiteral("bb"));
        ds.post();
        // The group_concat result "a,bb" shows that row 1 kept its value and only the current row
        // was updated.
        QCOMPARE(m_conn.scalar(QStringLiteral("select group_concat(name, ',') from cust order by qenid")).toString(),
                 QStringLiteral("a,bb"));
    }

    void cancelDiscardsTheEdit()
    {
        addRow(QStringLiteral("a"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        ds.edit();
        ds.setField(QStringLiteral("name"), QStringLiteral("zz"));
        ds.cancel();
        QCOMPARE(ds.fieldText(QStringLiteral("name")), QStringLiteral("a"));
        // cancel restores the buffer and also leaves the table untouched.
        QCOMPARE(m_conn.scalar(QStringLiteral("select name from cust")).toString(), QStringLiteral("a"));
    }

    void movingOffAnEditedRowPostsIt()
    {
        addRow(QStringLiteral("a"));
        addRow(QStringLiteral("b"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust order by qenid"));
        // There is no edit() call here: setField starts the edit on its own, and moving with
        // next() posts it.
        ds.setField(QStringLiteral("name"), QStringLiteral("a2"));
        ds.next();
        QCOMPARE(m_conn.scalar(QStringLiteral("select name from cust where qenid=1")).toString(), QStringLiteral("a2"));
    }

    void deleteKeepsTheCursorOnANeighbour_data()
    {
        QTest::addColumn<int>("deleteRecNo");
        QTest::addColumn<QString>("currentAfter");
        // After a delete the cursor goes to the following row. When the last row is deleted there
        // is none, so it falls back to the previous one: deleting 3 of a,b,c leaves it on b.
        QTest::newRow("first") << 1 << "b";
        QTest::newRow("middle") << 2 << "c";
        QTest::newRow("last") << 3 << "b";
    }
    void deleteKeepsTheCursorOnANeighbour()
    {
        QFETCH(int, deleteRecNo);
        QFETCH(QString, currentAfter);
        for (const char *n : {"a", "b", "c"})
            addRow(QString::fromLatin1(n));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust order by qenid"));
        ds.setRecNo(deleteRecNo);
        ds.remove();
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.fieldText(QStringLiteral("name")), currentAfter);
        QCOMPARE(m_conn.scalar(QStringLiteral("select count(*) from cust")).toInt(), 2);
    }

    void keysAreNeverReused()
    {
        for (const char *n : {"a", "b", "c"})
            addRow(QString::fromLatin1(n));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust order by qenid"));
        ds.last();
        ds.remove();
        ds.append();
        ds.setField(QStringLiteral("name"), QStringLiteral("d"));
        ds.post();
        // The highest key, 3, is deleted, yet the new row gets 4, so the next key does not come
        // from the largest key still in the table.
        QCOMPARE(ds.fieldText(QStringLiteral("qenid")), QStringLiteral("4"));
    }

    void awkwardTextIsStoredAndFoundLikeAnyOther_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << "O'Brien";
        QTest::newRow("percent") << "50%折扣";
        QTest::newRow("bracket") << "a]b[c";
        // Text shaped like SQL stays plain data because it is only ever bound, never spliced into
        // the statement.
        QTest::newRow("union") << "x' union select 1 --";
        QTest::newRow("underscore") << "a_b";
    }
    void awkwardTextIsStoredAndFoundLikeAnyOther()
    {
        QFETCH(QString, value);
        addRow(QStringLiteral("plain"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        ds.append();
        ds.setField(QStringLiteral("note"), value);
        ds.post();
        ds.reopen(QStringLiteral("select * from cust where note = ?"), {value});
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.fieldText(QStringLiteral("note")), value);
        // The "plain" row's note is NULL, so a count of 1 means the appended row matched. In "a_b"
        // the underscore is still a LIKE wildcard, but it also matches itself.
        ds.reopen(QStringLiteral("select * from cust where note like '%' || ? || '%'"), {value});
        QCOMPARE(ds.recordCount(), 1);
    }

    void typedWildcardsStillActAsWildcards()
    {
        addRow(QStringLiteral("张三"));
        addRow(QStringLiteral("李四"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        // A typed "%" is not escaped; it works as a wildcard and matches every row.
        ds.reopen(QStringLiteral("select * from cust where name like '%' || ? || '%'"), {QStringLiteral("%")});
        QCOMPARE(ds.recordCount(), 2);
    }

    void textComparisonIgnoresLetterCase()
    {
        addRow(QStringLiteral("Admin"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        // Both = and LIKE ignore letter case: "ADMIN" finds the row stored as "Admin".
        ds.reopen(QStringLiteral("select * from cust where name = ?"), {QStringLiteral("ADMIN")});
        QCOMPARE(ds.recordCount(), 1);
        ds.reopen(QStringLiteral("select * from cust where name like '%' || ? || '%'"), {QStringLiteral("dmi")});
        QCOMPARE(ds.recordCount(), 1);
    }

    void overlongTextIsRefusedAndNothingWritten_data()
    {
        QTest::addColumn<bool>("append");
        QTest::newRow("append") << true;
        QTest::newRow("edit") << false;
    }
    void overlongTextIsRefusedAndNothingWritten()
    {
        QFETCH(bool, append);
        addRow(QStringLiteral("a"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust"));
        append ? ds.append() : ds.edit();
        ds.setField(QStringLiteral("note"), QStringLiteral("备注"));
        ds.setField(QStringLiteral("name"), QStringLiteral("一二三四五六七八九十一"));   // 11 > 10
        try {
            ds.post();
            QFAIL("an overlong text was accepted");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("name")) && e.message().contains(QStringLiteral("10")),
                     qPrintable(e.message()));
        }
        // The failed post wrote nothing: neither the appended row nor the note on the edited row
        // reached the table.
        QCOMPARE(m_conn.scalar(QStringLiteral("select count(*) from cust")).toInt(), 1);
        QCOMPARE(m_conn.scalar(QStringLiteral("select count(*) from cust where note is not null")).toInt(), 0);
        // Ten Chinese characters fit: the limit counts characters, not bytes.
        ds.setField(QStringLiteral("name"), QStringLiteral("一二三四五六七八九十"));
        // The same dataset posts again after the failure. This shows it stayed in append or edit
        // mode and kept the note that was set before the failed post.
        ds.post();
        QCOMPARE(m_conn.scalar(QStringLiteral("select count(*) from cust where note = '备注'")).toInt(), 1);
    }

    void otherWritersMeetTheLengthCheckToo()
    {
        // Eleven Latin letters go past the 10-character limit on name even though no Dataset is
        // involved.
        QVERIFY_THROWS_EXCEPTION(DbError, addRow(QStringLiteral("abcdefghijk")));
    }

    void datesOrderAsDates()
    {
        for (const char *d : {"2024-9-30", "2024-10-1", "2023-12-31", "2024-09-05"})
            addRow(QStringLiteral("x"), QString::fromLatin1(d));
        Dataset ds(&m_conn, QStringLiteral("d"));
        // Plain text ordering would put "2024-9-30" above "2024-10-1". cdate reads dates without
        // zero padding, so they sort by the actual date.
        ds.reopen(QStringLiteral("select * from cust order by cdate(bfdate) desc"));
        QStringList order;
        for (ds.first(); !ds.eof(); ds.next())
            order << ds.fieldText(QStringLiteral("bfdate"));
        QCOMPARE(order, QStringList({"2024-10-1", "2024-9-30", "2024-09-05", "2023-12-31"}));
        ds.reopen(QStringLiteral("select * from cust where cdate(bfdate) between cdate(?) and cdate(?)"),
                  {QStringLiteral("2024-9-1"), QStringLiteral("2024-9-30")});
        // The range is inclusive, so 2024-9-30 and 2024-09-05 fall in it and give a count of 2.
        QCOMPARE(ds.recordCount(), 2);
    }

    // Lists ordered or filtered by a date use datekey: a date that cannot be read never stops
    // the list; its row comes last (newest first) and falls in no range.
    void unreadableDatesGoToTheEndOfDateLists_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::newRow("empty") << "";
        QTest::newRow("impossible") << "2023-2-30";
        QTest::newRow("a word") << "明天";
        QTest::newRow("a bad time") << "2024-1-1 25:00";
        QTest::newRow("NULL") << "NULL";
    }
    void unreadableDatesGoToTheEndOfDateLists()
    {
        QFETCH(QString, bad);
        addRow(QStringLiteral("old"), QStringLiteral("2023-12-31"));
        if (bad == QLatin1String("NULL"))
            m_conn.exec(QStringLiteral("insert into cust (name) values ('bad')"));
        else
            addRow(QStringLiteral("bad"), bad);
        addRow(QStringLiteral("new"), QStringLiteral("2024-10-1"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust order by datekey(bfdate) desc"));
        QStringList order;
        for (ds.first(); !ds.eof(); ds.next())
            order << ds.fieldText(QStringLiteral("name"));
        // A bad date sorts last in the descending order, whatever kind of bad value it is, NULL
        // included.
        QCOMPARE(order, QStringList({"new", "old", "bad"}));
        ds.reopen(QStringLiteral("select * from cust where datekey(bfdate) between ? and ?"),
                  {QStringLiteral("2000-01-01"), QStringLiteral("2099-12-31")});
        // A range wide enough to hold every valid date still leaves out the bad row, so only 2 of
        // the 3 rows match.
        QCOMPARE(ds.recordCount(), 2);
    }

    void numbersOrderAndSumAsNumbers()
    {
        for (const char *h : {"10", "9", "00", "23"})
            addRow(QStringLiteral("x"), QStringLiteral("2024-1-1"), QString::fromLatin1(h), QStringLiteral("1.5"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select * from cust order by cint(hour)"));
        QStringList order;
        for (ds.first(); !ds.eof(); ds.next())
            order << ds.fieldText(QStringLiteral("hour"));
        // As text the order would be "00","10","23","9"; cint sorts them as 0, 9, 10, 23.
        QCOMPARE(order, QStringList({"00", "9", "10", "23"}));
        // Four rows of "1.5" each go through cdbl and sum to 6.0.
        QCOMPARE(m_conn.scalar(QStringLiteral("select sum(cdbl(zjg)) from cust")).toDouble(), 6.0);
    }

    void textsThatAreNotDatesOrNumbersFailTheStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("value");
        QTest::newRow("date") << "select * from cust order by cdate(bfdate)" << "明天";
        // 2023 is not a leap year, so February 29 is refused just like February 30.
        QTest::newRow("impossible date") << "select * from cust order by cdate(bfdate)" << "2023-2-29";
        QTest::newRow("empty date") << "select * from cust order by cdate(bfdate)" << "";
        QTest::newRow("integer") << "select * from cust order by cint(bfdate)" << "八点";
        // A comma is not read as a decimal point, so "1,5" fails in cdbl.
        QTest::newRow("double") << "select sum(cdbl(bfdate)) from cust" << "1,5";
    }
    void textsThatAreNotDatesOrNumbersFailTheStatement()
    {
        QFETCH(QString, sql);
        QFETCH(QString, value);
        // A good row is stored first, so the failure has to come from the bad row and not from the
        // statement's shape.
        addRow(QStringLiteral("ok"), QStringLiteral("2024-1-1"));
        addRow(QStringLiteral("bad"), value);
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.setCommandText(sql);
        try {
            ds.open();
            QFAIL("the statement did not fail");
        } catch (const DbError &e) {
            // The error is expected to carry this fixed text, whichever function failed.
            QVERIFY2(e.message().contains(QStringLiteral("数据类型不匹配")), qPrintable(e.message()));
        }
        // A failed open leaves the dataset inactive instead of half open.
        QVERIFY(!ds.isActive());
    }

    void resultsWithoutATableCannotBeWritten()
    {
        addRow(QStringLiteral("a"), QStringLiteral("2024-1-1"), QStringLiteral("1"), QStringLiteral("2"));
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.reopen(QStringLiteral("select sum(cdbl(zjg)) as zjg from cust"));
        // cdbl("2") gives a real number, so the sum reads back as "2.0" rather than "2".
        QCOMPARE(ds.fieldText(QStringLiteral("zjg")), QStringLiteral("2.0"));
        // The columns come from an aggregate with no source table, so nothing can be appended or
        // removed.
        QVERIFY_THROWS_EXCEPTION(DbError, ds.append());
        QVERIFY_THROWS_EXCEPTION(DbError, ds.remove());
    }

    void displayTextCutsButTheFieldKeepsTheWholeValue()
    {
        addRow(QStringLiteral("a"));
        m_conn.exec(QStringLiteral("update cust set note = ?"), {QStringLiteral("一二三四五六七八九十")});
        Dataset ds(&m_conn, QStringLiteral("d"));
        ds.setDisplayText(QStringLiteral("note"), [](const QString &t) { return t.left(3); });
        ds.reopen(QStringLiteral("select * from cust"));
        const int col = ds.columnIndex(QStringLiteral("note"));
        // The display callback shortens only what displayText returns; fieldText still gives all
        // ten characters.
        QCOMPARE(ds.displayText(0, col), QStringLiteral("一二三"));
        QCOMPARE(ds.fieldText(QStringLiteral("note")), QStringLiteral("一二三四五六七八九十"));
    }

    void readThenWriteTransactionRollsBackUnlessCommitted()
    {
        {
            qen::Transaction tx(m_conn);
            // tx leaves scope without a commit, so its destructor rolls the insert back.
            addRow(QStringLiteral("gone"));
        }
        QCOMPARE(m_conn.scalar(QStringLiteral("select count(*) from cust")).toInt(), 0);
        {
            qen::Transaction tx(m_conn);
            addRow(QStringLiteral("kept"));
            // Once commit has run, leaving scope keeps the row instead of rolling it back.
            tx.commit();
        }
        QCOMPARE(m_conn.scalar(QStringLiteral("select count(*) from cust")).toInt(), 1);
    }
};

QEN_TEST_MAIN(StoreTest)
#include "tst_store.moc"
