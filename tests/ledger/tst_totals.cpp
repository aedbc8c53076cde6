// The entry list's totals and order over the real ledger file: exact sums for any number of
// entries, and dates that cannot be read never stop the list.
#include "DateOrderCases.h"
#include "LedgerQueries.h"
#include "TestKit.h"

#include "store/Connection.h"

#include <QtTest>

#include <sqlite3.h>

class LedgerTotalsTest final : public QObject
{
    Q_OBJECT
    std::unique_ptr<qen::test::TempProgramFolder> m_folder;
    std::unique_ptr<qen::Connection> m_db;

    QVariant total(const ledger::EntryFilter &f, const QString &column)
    {
        const auto s = ledger::totalStatement(f, column);
        return m_db->scalar(s.sql, s.values);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<qen::test::TempProgramFolder>();
        m_db = std::make_unique<qen::Connection>();
        m_db->open(QStringLiteral("data/szdata.mdb"));
    }
    void cleanup()
    {
        m_db.reset();
        m_folder.reset();
    }

    // 100,000 entries at the largest amount the entry dialog takes pass what 64-bit cents hold.
    void manyLargestAmountsAddUpExactly()
    {
        m_db->exec(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
            "insert into \"收支表\" (时间, 流入) select '2024-1-1', 999999999999.99 from n"));
        m_db->exec(QStringLiteral("insert into \"收支表\" (时间, 流入, 流出) values ('2024-1-2', -0.01, 0.1)"));
        m_db->exec(QStringLiteral("insert into \"收支表\" (时间, 流出) values ('2024-1-3', 0.2)"));
        ledger::EntryFilter all;
        QCOMPARE(total(all, QStringLiteral("流入")).toString(), QStringLiteral("99999999999998999.99"));
        QCOMPARE(total(all, QStringLiteral("流出")).toString(), QStringLiteral("0.3"));
        ledger::EntryFilter none;
        none.hasRange = true;
        none.from = QDate(2030, 1, 1);
        none.to = QDate(2030, 12, 31);
        QVERIFY(total(none, QStringLiteral("流入")).isNull());
    }

    void unreadableDatesComeLastAndFallInNoRange()
    {
        for (const char *d : {"2023-2-30", "2024-1-1", "", "2023-12-31"})
            m_db->exec(QStringLiteral("insert into \"收支表\" (时间, 流入) values (?, 1)"), {QString::fromLatin1(d)});
        const auto list = ledger::listStatement({});
        QStringList order;
        sqlite3_stmt *stmt = m_db->prepare(list.sql);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            order << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
        QCOMPARE(sqlite3_finalize(stmt), SQLITE_OK);
        QCOMPARE(order.mid(0, 2), QStringList({"2024-1-1", "2023-12-31"}));
        QCOMPARE(order.size(), 4);
        ledger::EntryFilter range;
        range.hasRange = true;
        range.from = QDate(2000, 1, 1);
        range.to = QDate(2099, 12, 31);
        QCOMPARE(total(range, QStringLiteral("流入")).toString(), QStringLiteral("2"));
    }

    // The list reads its order and its range off the file's index of the date key: over every
    // form of date text it must list what ordering and ranging by datekey itself lists, each
    // text twice so entries of one day follow by 编号 from the highest.
    void orderAndRangeFollowTheDateReader_data()
    {
        QTest::addColumn<QDate>("from");   // invalid: no range
        QTest::addColumn<QDate>("to");
        QTest::newRow("every entry") << QDate() << QDate();
        QTest::newRow("one day in all its forms") << QDate(2024, 9, 5) << QDate(2024, 9, 5);
        QTest::newRow("a day with a time at its end") << QDate(2024, 1, 1) << QDate(2024, 1, 5);
        QTest::newRow("a month") << QDate(2024, 1, 1) << QDate(2024, 1, 31);
        QTest::newRow("a leap day") << QDate(2024, 2, 29) << QDate(2024, 2, 29);
        QTest::newRow("the years before 1000") << QDate(100, 1, 1) << QDate(999, 12, 31);
        QTest::newRow("every day there is") << QDate(1, 1, 1) << QDate(9999, 12, 31);
        QTest::newRow("the wrong way round") << QDate(2024, 12, 31) << QDate(2024, 1, 1);
    }
    void orderAndRangeFollowTheDateReader()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        // The shared hostile texts, then the edges of the ranges above; the last day there is last.
        const QStringList texts = qen::test::DateOrder::hostileDates()
            + QStringList{"2024-1-5", "2024/01/05", "\t2024-1-5\t", "2024-1-5\t 7:5:9", "2024-1-5 1:2:3:4", "2024-1-31",
                          "2024-2-1", "2023-12-31", "2024-12-31 23:59:59", "999-1-1", "0999-1-1", "099-1-1", "0100-1-1",
                          "0000-1-1", "2024-1/5", "2023-2-29", "2024-2-29", "1900-2-29", "2024-4-31", "２０２４-1-5",
                          "9999-12-31"};
        for (int round = 0; round < 2; ++round) {
            for (const QString &text : texts)
                m_db->exec(QStringLiteral("insert into \"收支表\" (时间, 流入) values (?, 1)"), {text});
            m_db->exec(QStringLiteral("insert into \"收支表\" (时间, 流入) values (NULL, 1)"));
        }
        ledger::EntryFilter f;
        QVariantList range;
        QString datekeyRange;
        if (from.isValid()) {
            f.hasRange = true;
            f.from = from;
            f.to = to;
            // An entry with a time belongs to its day, the range's last day too.
            range = {from.toString(QStringLiteral("yyyy-MM-dd")), to.toString(QStringLiteral("yyyy-MM-dd 23:59:59"))};
            datekeyRange = QStringLiteral(" where datekey(时间) between ? and ?");
        }
        const auto keys = [this](const QString &sql, const QVariantList &values) {
            QList<qint64> out;
            sqlite3_stmt *stmt = m_db->prepare(sql);
            qen::Connection::bind(stmt, values);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                out << sqlite3_column_int64(stmt, 0);
            sqlite3_finalize(stmt);
            return out;
        };
        const auto list = ledger::listStatement(f);
        const QList<qint64> listed = keys(list.sql, list.values);
        QCOMPARE(listed, keys("select 编号 from \"收支表\"" + datekeyRange + " order by datekey(时间) desc, 编号 desc", range));
        if (!f.hasRange) {
            // The last year's two entries first, the later one ahead; an entry without a date
            // after the first text's day.
            const qint64 n = texts.size();
            QCOMPARE(listed.mid(0, 2), (QList<qint64>{2 * n + 1, n}));
            QVERIFY(listed.indexOf(n + 1) > listed.indexOf(n + 2));
            QVERIFY(listed.indexOf(n + 1) > listed.indexOf(1));
        }
    }
};

QEN_TEST_MAIN(LedgerTotalsTest)
#include "tst_totals.moc"
