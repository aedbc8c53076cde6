// The entry list's totals and order over the real ledger file: exact sums for any number of
// entries, and dates that cannot be read never stop the list.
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
};

QEN_TEST_MAIN(LedgerTotalsTest)
#include "tst_totals.moc"
