/*
 * Checks DealArithmetic::total, which takes quantity and price as texts and returns an optional
 * text. One table gives, for numeric inputs, the exact product text expected. The other table
 * lists inputs for which no value may come back at all. Both run through QTest's data rows, so a
 * failure names its row.
 */
#include "TestKit.h"

#include "deals/DealArithmetic.h"

#include <QtTest>

using qen::DealArithmetic;

class DealArithmeticTest : public QObject
{
    Q_OBJECT

private slots:
    // The total as the original's float-to-text gave it: up to 15 significant digits, fixed
    // while it fits, otherwise "E" without "+" or leading zeros.
    void totalText_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");
        QTest::newRow("integer") << "3" << "100" << "300";
        QTest::newRow("decimal") << "3" << "2.5" << "7.5";
        QTest::newRow("binary noise rounded away") << "3" << "0.1" << "0.3";
        // 3 × 0.333333333333333333 is 0.999999999999999999, which at 15 significant digits rounds
        // up to exactly "1".
        QTest::newRow("fifteen digits") << "3" << "0.333333333333333333" << "1";
        QTest::newRow("repeating") << "1" << "0.333333333333333333" << "0.333333333333333";
        QTest::newRow("fifteen integer digits stay fixed") << "1" << "123456789012345" << "123456789012345";
        // 16 integer digits exceed 15 significant digits, so the result rounds to 1.23456789012346
        // and is written with exponent 15.
        QTest::newRow("sixteen go scientific") << "1" << "1234567890123456" << "1.23456789012346E15";
        // 10^7 × 10^13 = 10^20, written "1E20" with neither "+" nor a padded exponent.
        QTest::newRow("large") << "10000000" << "10000000000000" << "1E20";
        QTest::newRow("tiny") << "1" << "0.000001" << "1E-6";
        // 0.00001 still prints fixed, while the 0.000001 of the row above switches to "E".
        QTest::newRow("smallest fixed") << "1" << "0.00001" << "0.00001";
        QTest::newRow("negative price") << "2" << "-1.25" << "-2.5";
        QTest::newRow("zero") << "0" << "5" << "0";
        // Leading zeros are read as 7, and 7 × 2 gives 14.
        QTest::newRow("leading zeros") << "007" << "2" << "14";
    }
    void totalText()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, total);
        const auto got = DealArithmetic::total(quantity, price);
        QVERIFY(got.has_value());
        QCOMPARE(*got, total);
    }

    // Texts that are no number leave the total alone instead of failing.
    void noTotal_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::newRow("price to be agreed") << "3" << "面议";
        QTest::newRow("empty price") << "3" << "";
        QTest::newRow("empty quantity") << "" << "2";
        QTest::newRow("point alone") << "3" << ".";
        QTest::newRow("two points") << "3" << "1.2.3";
        // A comma or a currency sign makes the text no number, even though the digits around it
        // are valid.
        QTest::newRow("thousands separator") << "3" << "1,000";
        QTest::newRow("currency sign") << "3" << "¥5";
    }
    void noTotal()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QVERIFY(!DealArithmetic::total(quantity, price).has_value());
    }
};

QEN_TEST_MAIN(DealArithmeticTest)
#include "tst_deal_arithmetic.moc"
