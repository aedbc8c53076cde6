// The era-name rule on a small table, and the shape of the shipped table.
#include "lunar/EraTable.h"

#include <QTest>

class EraTableTest final : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a year with the text the small table in rule() must give. An era's first year
    // reads 元 and later years count on from it, so -91 is year -91 - (-100) + 1 = 10 of the row
    // starting at -100.
    void rule_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("text");
        QTest::newRow("first year") << -100 << "[甲]王 某 始元年";
        QTest::newRow("later year") << -91 << "[甲]王 某 始10年";
        // An empty personal-name field still keeps both separating spaces, hence the double space
        // after 帝.
        QTest::newRow("empty personal name") << 1 << "[乙]帝  初元年";
        // A row followed by one of the same year never gives a text.
        QTest::newRow("same-year successor") << 10 << "[丙]后 丁 永元年";
        // 12 - 10 + 1 = 3, counted from the 永 row, not from the 短 row that starts in the same
        // year.
        QTest::newRow("year after the same-year pair") << 12 << "[丙]后 丁 永3年";
        QTest::newRow("before the table") << -2070 << "";
        // The last row, starting 1949, yields no text, so it closes the era texts rather than
        // naming a reign.
        QTest::newRow("after the table") << 1949 << "";
    }

    void rule()
    {
        // The spaces around the fields of the -100 row never reach the expected texts, so fields
        // are read trimmed.
        const qen::EraTable table({
            "-2069,1969,-2070,古,王,,远",
            " -100 , 100, -101, 甲 , 王 , 某 , 始 ",
            "1,9,0,乙,帝,,初",
            "10,0,9,丙,后,戊,短",
            "10,20,9,丙,后,丁,永",
            "1949,9999,1948,当代,中国,,公历",
        });
        QFETCH(int, year);
        QTEST(table.text(year), "text");
    }

    void nonNumericStartCountsAsZero()
    {
        const qen::EraTable table({"-5,5,-6,甲,王,,前", "x,1,0,乙,帝,,零", "3,1,2,丙,后,,后", "1949,9999,1948,当代,中国,,公历"});
        // The row "x" starts at year 0, so year 1 falls in it and is its second year.
        QCOMPARE(table.text(1), QStringLiteral("[乙]帝  零2年"));
        QCOMPARE(table.text(-1), QStringLiteral("[甲]王  前5年"));
    }

    void shippedTableShape()
    {
        const qen::EraTable &table = qen::EraTable::shipped();
        // The first row starts at -2069, and the last is the 1949 row that rule() shows gives no
        // text.
        QCOMPARE(table.rowCount(), 529);
        QCOMPARE(table.fields(0).at(0).toInt(), -2069);
        QCOMPARE(table.fields(528).join(','), QStringLiteral("1949,9999,1948,当代,中国,,公历"));
        // Starts may repeat, as with a same-year successor, but must never fall; -100000 lies
        // below any start.
        int previous = -100000;
        for (int i = 0; i < table.rowCount(); ++i) {
            const QStringList f = table.fields(i);
            QCOMPARE(f.size(), 7);
            bool ok = false;
            const int start = f.at(0).toInt(&ok);
            QVERIFY2(ok && start >= previous, qPrintable(QString("row %1 out of order").arg(i + 1)));
            // Field 3 must be set, and at least one of fields 4 and 6.
            QVERIFY2(!f.at(3).isEmpty() && !(f.at(4) + f.at(6)).isEmpty(), qPrintable(QString("row %1 lacks a dynasty or a ruler").arg(i + 1)));
            previous = start;
        }
    }

    void shippedTableTexts_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("text");
        QTest::newRow("first row") << -2069 << "[夏]禹 姒文命 元年";
        QTest::newRow("共和") << -841 << "[西周]共和  共和元年";
        QTest::newRow("建元") << -140 << "[西汉]武帝 刘彻 建元元年";
        QTest::newRow("元始") << 2 << "[西汉]平帝 刘衎 元始2年";
        QTest::newRow("贞观") << 627 << "[唐]太宗 李世民 贞观元年";
        QTest::newRow("康熙") << 1700 << "[清]圣祖 爱新觉罗玄烨 康熙39年";
        QTest::newRow("1948") << 1948 << "[中华民国]  民国37年";
        QTest::newRow("1949") << 1949 << "";
    }

    void shippedTableTexts()
    {
        QFETCH(int, year);
        QTEST(qen::EraTable::shipped().text(year), "text");
    }
};

QTEST_GUILESS_MAIN(EraTableTest)
#include "EraTableTest.moc"
