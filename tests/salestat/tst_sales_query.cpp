// Which deals a listing takes and what they add up to, over a small fixture at the edges of
// months, years and a leap day, with decimal deal prices and empty quantities. Every deal has the
// unit price 999, so a total of unit prices instead of deal prices shows at once.
#include "TestKit.h"

#include "MainDatabase.h"
#include "SalesQuery.h"
#include "store/Dataset.h"

#include <QtTest>

namespace {
// Each field holds the text exactly as it is stored in gmcp, so a quantity may be empty or a blank
// and a date may be no date at all.
struct Row { const char *product, *date, *total, *quantity; };
// initTestCase inserts each row once. Worked total for 2010: deal prices 250 + 2.5 + 10.25 + 1 +
// 0.75 + 5 + 7 = 276.5. Quantities 1 + "" + 3 + 1 + 4 + 5 + 1 = 15, so an empty quantity adds
// nothing.
const Row kFixture[] = {
    {"茶杯", "2009-12-31", "100", "2"},
    {"茶杯", "2010-1-1", "250", "1"},
    {"茶杯", "2010-8-31", "2.5", ""},
    {"茶壶", "2010-9-1", "10.25", "3"},
    {"茶壶", "2010-10-5", "1", "1"},
    {"茶壶", "2010-11-30", "0.75", "4"},
    {"O'Brien's 茶", "2010-12-1", "5", "5"},
    {"茶杯", "2010-12-31", "7", "1"},
    {"茶杯", "2011-1-1", "8", "1"},
    {"茶杯", "2012-2-29", "9", "2"},
    {"茶杯", "2009-5-1", "3", "1"},
    {"茶杯", "2009-12-5", "4", " "},
    {"茶杯", "去年", "1000", "1000"},       // no readable date: in no range
    {"大单", "2013-3-1", "3000000000", "1"},
    {"大单", "2013-3-2", "3000000000", "1"},
    {"零头", "2014-1-1", "0.1", "1e3"},
    {"零头", "2014-1-1", "0.2", "0"},
};
// Sums a binary double gets wrong in its last digits.
struct Repeated { Row row; int times; };
// Each row is inserted `times` times. 28 × 0.03 must give 0.84, and 11 × 999999999999.99 must give
// 10999999999999.89, which has sixteen significant digits.
const Repeated kRepeated[] = {
    {{"分币", "2013-6-1", "0.03", "1"}, 28},
    {{"巨额", "2013-6-2", "999999999999.99", "1"}, 11},
};

// Counts the rows initTestCase writes: 17 fixture rows, plus 28 and 11 repeats, which makes 56.
// Tests that add rows delete them again, so this count holds for the whole case.
int fixtureSize()
{
    int n = int(std::size(kFixture));
    for (const Repeated &r : kRepeated)
        n += r.times;
    return n;
}
} // namespace

// The fixture is written once for all slots. Every query then goes through one read-only
// connection, so no slot here can change the shared rows through it.
class SalesQueryTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<qen::test::TempProgramFolder> m_folder;
    // Opened only after the fixture is written. Every listing, total and the write refusal below
    // use it.
    std::unique_ptr<qen::Connection> m_conn;

private slots:
    // Runs once before any slot. The writer connection lives only inside this function; the reads
    // use m_conn.
    void initTestCase()
    {
        // Kept as a member so that its files stay in place until the test case ends.
        m_folder = std::make_unique<qen::test::TempProgramFolder>();
        qen::Connection writer;
        writer.open(qen::MainDatabase::path());
        // Values are bound, never spliced into the text, so "O'Brien's 茶" goes in as it stands.
        // zjg takes the deal price, and cjjg is always '999'.
        const auto insert = [&writer](const Row &r) {
            writer.exec(QStringLiteral("insert into gmcp (name, gmcp, cjdate, zjg, sl, cjjg, cid) values ('客户', ?, ?, ?, ?, '999', '1')"),
                        {QString::fromUtf8(r.product), QString::fromUtf8(r.date), QString::fromUtf8(r.total), QString::fromUtf8(r.quantity)});
        };
        for (const Row &r : kFixture)
            insert(r);
        for (const Repeated &r : kRepeated)
            for (int i = 0; i < r.times; ++i)
                insert(r.row);
        // Opened after all inserts, and through the read-only route the statistics themselves use.
        m_conn = std::make_unique<qen::Connection>();
        qen::MainDatabase::openReadOnly(*m_conn);
    }

    void listingsAndTotals_data()
    {
        QTest::addColumn<QString>("product");   // "" for all products
        QTest::addColumn<QDate>("first");       // invalid: no date range
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QStringList>("dates");  // the listed deals' dates, sorted
        // Totals compared as the text that SalesQuery::Totals carries, e.g. "276.5", not as
        // numbers.
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");

        QTest::newRow("a year, first and last day included")
            << "" << QDate(2010, 1, 1) << QDate(2010, 12, 31)
            << QStringList{"2010-1-1", "2010-10-5", "2010-11-30", "2010-12-1", "2010-12-31", "2010-8-31", "2010-9-1"}
            << "276.5" << "15";
        // As text "2010-10-5" sorts before "2010-9-1", so a text range would miss rows. By date:
        // 10.25 + 1 + 0.75 = 12, and 3 + 1 + 4 = 8.
        QTest::newRow("September to November, not ordered as text")
            << "" << QDate(2010, 9, 1) << QDate(2010, 11, 30)
            << QStringList{"2010-10-5", "2010-11-30", "2010-9-1"} << "12" << "8";
        // 100 + 3 + 4 = 107. Quantities 2 + 1 + " " = 3, so a blank quantity also counts as zero.
        QTest::newRow("the year before holds none of the next")
            << "" << QDate(2009, 1, 1) << QDate(2009, 12, 31)
            << QStringList{"2009-12-31", "2009-12-5", "2009-5-1"} << "107" << "3";
        QTest::newRow("a leap day alone")
            << "" << QDate(2012, 2, 29) << QDate(2012, 2, 29) << QStringList{"2012-2-29"} << "9" << "2";
        // Only 茶杯 in 2010: 250 + 2.5 + 7 = 259.5. Quantities 1 + "" + 1 = 2.
        QTest::newRow("one product within a range")
            << "茶杯" << QDate(2010, 1, 1) << QDate(2010, 12, 31)
            << QStringList{"2010-1-1", "2010-12-31", "2010-8-31"} << "259.5" << "2";
        QTest::newRow("a name with an apostrophe")
            << "O'Brien's 茶" << QDate() << QDate() << QStringList{"2010-12-1"} << "5" << "5";
        QTest::newRow("the apostrophe within a range")
            << "O'Brien's 茶" << QDate(2010, 12, 1) << QDate(2010, 12, 1) << QStringList{"2010-12-1"} << "5" << "5";
        QTest::newRow("no deals of that product")
            << "不存在" << QDate() << QDate() << QStringList{} << "0" << "0";
        // A reversed range lists nothing, and the totals read "0", not empty.
        QTest::newRow("first day after the last")
            << "" << QDate(2010, 12, 31) << QDate(2010, 1, 1) << QStringList{} << "0" << "0";
        // 3000000000 already exceeds a signed 32-bit int, and the sum 6000000000 does as well.
        QTest::newRow("beyond 32 bits")
            << "大单" << QDate() << QDate() << QStringList{"2013-3-1", "2013-3-2"} << "6000000000" << "2";
        // 0.1 + 0.2 must print as 0.3 exactly. "1e3" + "0" reads as 1000.
        QTest::newRow("decimals add exactly; an exponent reads as a number")
            << "零头" << QDate() << QDate() << QStringList{"2014-1-1", "2014-1-1"} << "0.3" << "1000";
        QTest::newRow("28 times 0.03")
            << "分币" << QDate() << QDate() << QStringList(28, QStringLiteral("2013-6-1")) << "0.84" << "28";
        QTest::newRow("11 times 999999999999.99, sixteen digits")
            << "巨额" << QDate() << QDate() << QStringList(11, QStringLiteral("2013-6-2")) << "10999999999999.89" << "11";
    }
    void listingsAndTotals()
    {
        QFETCH(QString, product);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QStringList, dates);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        // An invalid first date marks a row without a range, so only the product filter applies.
        const qen::SalesQuery q = first.isValid() ? qen::SalesQuery::range(product, first, last)
                                                  : qen::SalesQuery::product(product);
        qen::Dataset ds(m_conn.get(), QStringLiteral("gmcp"));
        ds.reopen(q.listingSql(), q.values());
        QStringList listed;
        for (ds.first(); !ds.eof(); ds.next())
            listed << ds.fieldText(QStringLiteral("cjdate"));
        // Sorted so the comparison ignores listing order; the expected lists are given in the same
        // text order.
        listed.sort();
        QCOMPARE(listed, dates);
        const qen::SalesQuery::Totals t = q.totals(*m_conn);
        QCOMPARE(t.price, price);
        QCOMPARE(t.quantity, quantity);
    }

    // All products: newest first by date, not by text; an unreadable date comes last.
    void allProductsNewestFirst()
    {
        const qen::SalesQuery q = qen::SalesQuery::allProducts();
        qen::Dataset ds(m_conn.get(), QStringLiteral("gmcp"));
        ds.reopen(q.listingSql(), q.values());
        // The listing of all products includes the undated row, so it holds every row written.
        QCOMPARE(ds.recordCount(), fixtureSize());
        QStringList order;
        for (ds.first(); !ds.eof(); ds.next())
            order << ds.fieldText(QStringLiteral("cjdate"));
        QCOMPARE(order.first(), QStringLiteral("2014-1-1"));
        QCOMPARE(order.last(), QStringLiteral("去年"));
        // Text order would put "2010-8-31" before "2010-10-5" when newest comes first. Date order
        // puts October first.
        QCOMPARE(order.indexOf(QStringLiteral("2010-10-5")) < order.indexOf(QStringLiteral("2010-8-31")), true);
        // Across a year boundary the newer year still comes first.
        QCOMPARE(order.indexOf(QStringLiteral("2010-1-1")) < order.indexOf(QStringLiteral("2009-12-31")), true);
    }

    // A range takes every date form a stored deal may carry, a time counting for its day, and
    // leaves out what is no date; the totals add up the same deals.
    void rangesReadEveryDateForm_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QStringList>("dates");
        const QString p = QStringLiteral("样式");
        // Padding, a tab, slashes and times with unpadded minutes, all within 2031.
        const QStringList wholeYear{"2031-1-1", "2031-01-01 00:00:00", " 2031-7-4\t", "2031/6/15", "2031-6-15 12:00",
                                    "2031-12-31 8:5", "2031-12-31 23:59:59"};
        QTest::newRow("the year, one product") << p << QDate(2031, 1, 1) << QDate(2031, 12, 31) << wholeYear;
        QTest::newRow("the year, all products") << QString() << QDate(2031, 1, 1) << QDate(2031, 12, 31) << wholeYear;
        QTest::newRow("the last day alone, times included")
            << p << QDate(2031, 12, 31) << QDate(2031, 12, 31) << QStringList{"2031-12-31 8:5", "2031-12-31 23:59:59"};
        QTest::newRow("the first day alone")
            << p << QDate(2031, 1, 1) << QDate(2031, 1, 1) << QStringList{"2031-1-1", "2031-01-01 00:00:00"};
        QTest::newRow("a slashed date in the middle")
            << p << QDate(2031, 6, 15) << QDate(2031, 6, 15) << QStringList{"2031/6/15", "2031-6-15 12:00"};
    }
    void rangesReadEveryDateForm()
    {
        QFETCH(QString, product);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QStringList, dates);
        // The first seven match wholeYear. The rest are outside 2031 or are no valid date or time:
        // 2031 has no 29 February, there is no month 13, an hour of 24, a trailing letter, and an
        // hour without minutes.
        const char *const stored[] = {"2031-1-1", "2031-01-01 00:00:00", " 2031-7-4\t", "2031/6/15", "2031-6-15 12:00",
                                      "2031-12-31 8:5", "2031-12-31 23:59:59",
                                      // outside the year, or no date at all
                                      "2030-12-31 23:59:59", "2032-1-1", "2032-1-1 00:00:00", "2031-2-29", "2031-13-1", "",
                                      "2031-6-15 24:00", "2031-6-15x", "2031-6-15 12"};
        qen::Connection writer;
        writer.open(qen::MainDatabase::path());
        // Written through a separate connection while m_conn stays open, so the read must see
        // committed rows from another connection.
        for (const char *date : stored)
            writer.exec(QStringLiteral("insert into gmcp (gmcp, cjdate, zjg, sl) values ('样式', ?, '1', '1')"),
                        {QString::fromUtf8(date)});
        const qen::SalesQuery q = qen::SalesQuery::range(product, first, last);
        qen::Dataset ds(m_conn.get(), QStringLiteral("gmcp"));
        ds.reopen(q.listingSql(), q.values());
        QStringList listed;
        for (ds.first(); !ds.eof(); ds.next())
            listed << ds.fieldText(QStringLiteral("cjdate"));
        const qen::SalesQuery::Totals totals = q.totals(*m_conn);
        // Deleted before any comparison, so a failed comparison cannot leave rows that would
        // change fixtureSize() for later slots.
        writer.exec(QStringLiteral("delete from gmcp where gmcp = '样式'"));
        listed.sort();
        dates.sort();
        QCOMPARE(listed, dates);
        // Every stored zjg is '1', so the price total equals the number of listed deals, e.g. "7"
        // for the whole year.
        QCOMPARE(totals.price, QString::number(dates.size()));
    }

    // A price or quantity that is no number stops the totals with one clear message.
    void unreadableFigures_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::newRow("deal price") << "面议" << "1" << "成交价格“面议”不是数字，无法合计。";
        QTest::newRow("quantity") << "5" << "三" << "数量“三”不是数字，无法合计。";
        QTest::newRow("two dots") << "1.2.3" << "1" << "成交价格“1.2.3”不是数字，无法合计。";
        // One 1e308 still reads as a number. Only the second row inserted below pushes the sum
        // past the double range.
        QTest::newRow("beyond every number") << "1e308" << "1" << "合计超出了可以计算的范围。";
    }
    void unreadableFigures()
    {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        qen::Connection writer;
        writer.open(qen::MainDatabase::path());
        writer.exec(QStringLiteral("insert into gmcp (gmcp, cjdate, zjg, sl) values ('坏数', '2015-1-1', ?, ?)"), {price, quantity});
        if (price == QLatin1String("1e308"))
            writer.exec(QStringLiteral("insert into gmcp (gmcp, cjdate, zjg, sl) values ('坏数', '2015-1-2', ?, ?)"), {price, quantity});
        try {
            // Totals only for the product 坏数, so the fixture's valid figures do not mask the bad
            // one.
            qen::SalesQuery::product(QStringLiteral("坏数")).totals(*m_conn);
            QFAIL("totals of an unreadable figure");
        } catch (const qen::DbError &e) {
            QCOMPARE(e.message(), message);
        }
        // Restores the 56 rows that theStatisticsNeverWrite counts.
        writer.exec(QStringLiteral("delete from gmcp where gmcp = '坏数'"));
    }

    void theStatisticsNeverWrite()
    {
        // A write through the read-only connection must throw. The count that follows shows
        // nothing was deleted.
        QVERIFY_THROWS_EXCEPTION(qen::DbError, m_conn->exec(QStringLiteral("delete from gmcp")));
        QCOMPARE(m_conn->scalar(QStringLiteral("select count(*) from gmcp")).toInt(), fixtureSize());
    }

    void aMissingDatabaseIsAnError()
    {
        // A second program folder whose main database file is removed, so the open finds no file.
        qen::test::TempProgramFolder empty;
        QFile::remove(empty.file(qen::MainDatabase::path()));
        qen::Connection c;
        QVERIFY_THROWS_EXCEPTION(qen::DbError, qen::MainDatabase::openReadOnly(c));
        // A failed read-only open must not leave an empty database file behind.
        QVERIFY(!QFile::exists(empty.file(qen::MainDatabase::path())));
    }
};

QEN_TEST_MAIN(SalesQueryTest)
#include "tst_sales_query.moc"
