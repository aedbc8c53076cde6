#include "TestKit.h"

#include "store/JetFunctions.h"

#include <QtTest>

using namespace qen::jet;

class JetFunctionsTest : public QObject
{
    Q_OBJECT
private slots:
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::newRow("short form") << "2024-1-5" << true << 2024 << 1 << 5;
        QTest::newRow("leading zeros") << "2024-01-05" << true << 2024 << 1 << 5;
        QTest::newRow("slashes") << "2024/12/31" << true << 2024 << 12 << 31;
        QTest::newRow("spaces around") << " 2024-2-29 " << true << 2024 << 2 << 29;
        QTest::newRow("not a leap year") << "2023-2-29" << false << 0 << 0 << 0;
        QTest::newRow("century not leap") << "1900-2-29" << false << 0 << 0 << 0;
        QTest::newRow("month 13") << "2024-13-1" << false << 0 << 0 << 0;
        QTest::newRow("day 0") << "2024-1-0" << false << 0 << 0 << 0;
        QTest::newRow("mixed separators") << "2024-1/5" << false << 0 << 0 << 0;
        QTest::newRow("trailing text") << "2024-1-5x" << false << 0 << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0 << 0;
        QTest::newRow("words") << "今天" << false << 0 << 0 << 0;
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        const auto r = parseDate(text.toStdString());
        QCOMPARE(r.has_value(), ok);
        if (ok) {
            QFETCH(int, y);
            QFETCH(int, m);
            QFETCH(int, d);
            QCOMPARE(r->year, y);
            QCOMPARE(r->month, m);
            QCOMPARE(r->day, d);
        }
    }

    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qlonglong>("value");
        QTest::newRow("plain") << "23" << true << 23LL;
        QTest::newRow("zero padded") << "00" << true << 0LL;
        QTest::newRow("negative") << "-5" << true << -5LL;
        QTest::newRow("half to even down") << "2.5" << true << 2LL;
        QTest::newRow("half to even up") << "3.5" << true << 4LL;
        QTest::newRow("empty") << "" << false << 0LL;
        QTest::newRow("letters") << "8点" << false << 0LL;
    }
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qlonglong, value);
        const auto r = parseInt(text.toStdString());
        QCOMPARE(r.has_value(), ok);
        if (ok)
            QCOMPARE(*r, value);
    }

    void doubles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal") << "12.50" << true << 12.5;
        QTest::newRow("integer") << "7" << true << 7.0;
        QTest::newRow("comma") << "1,000" << false << 0.0;
        QTest::newRow("currency sign") << "¥5" << false << 0.0;
        QTest::newRow("infinite") << "1e999" << false << 0.0;
    }
    void doubles()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto r = parseDouble(text.toStdString());
        QCOMPARE(r.has_value(), ok);
        if (ok)
            QCOMPARE(*r, value);
    }
};

QEN_TEST_MAIN(JetFunctionsTest)
#include "tst_jet_functions.moc"
