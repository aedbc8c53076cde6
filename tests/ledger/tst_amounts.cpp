// Typed amounts, their display and the statements behind the filters, without a window.
#include "LedgerAmount.h"
#include "LedgerQueries.h"

#include <QtTest>

class AmountsTest final : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the typed text, whether it is accepted, whether it counts as empty, and the
    // expected cents, which are the amount times 100: "12.5" gives 1250 and "12." gives 1200. The
    // rows accept blanks around the number and at most two decimals. They refuse separators,
    // exponents, currency signs and a thirteen-digit whole part.
    void typedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("whole") << "1000" << true << false << qint64(100000);
        QTest::newRow("one decimal") << "12.5" << true << false << qint64(1250);
        QTest::newRow("two decimals") << "0.05" << true << false << qint64(5);
        QTest::newRow("blanks around") << "  7.25 " << true << false << qint64(725);
        QTest::newRow("leading point") << ".75" << true << false << qint64(75);
        QTest::newRow("trailing point") << "12." << true << false << qint64(1200);
        QTest::newRow("negative") << "-3.1" << true << false << qint64(-310);
        QTest::newRow("empty") << "" << true << true << qint64(0);
        QTest::newRow("blanks only") << "   " << true << true << qint64(0);
        QTest::newRow("thousands comma") << "1,000" << false << false << qint64(0);
        QTest::newRow("letters") << "abc" << false << false << qint64(0);
        QTest::newRow("exponent") << "1e3" << false << false << qint64(0);
        QTest::newRow("three decimals") << "1.005" << false << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << false << qint64(0);
        QTest::newRow("sign alone") << "-" << false << false << qint64(0);
        QTest::newRow("point alone") << "." << false << false << qint64(0);
        QTest::newRow("currency sign") << "¥100" << false << false << qint64(0);
        QTest::newRow("thirteen digits") << "1234567890123" << false << false << qint64(0);
    }
    void typedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(bool, empty);
        QFETCH(qint64, cents);
        const auto in = ledger::parseAmount(typed);
        QCOMPARE(in.ok, ok);
        QCOMPARE(in.empty, empty);
        // Cents are compared only for accepted input, so the cents of refused rows are never
        // checked.
        if (ok)
            QCOMPARE(in.cents, cents);
    }

    // The stored column is the text the store hands back, with an empty text for NULL. Display
    // drops a trailing ".0" and binary noise, so "0.30000000000000004" shows as "0.3".
    void shownAmounts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole from the store") << "100.0" << "100";
        QTest::newRow("one decimal") << "12.5" << "12.5";
        QTest::newRow("two decimals") << "0.05" << "0.05";
        QTest::newRow("binary fraction noise") << "0.30000000000000004" << "0.3";
        QTest::newRow("negative") << "-3.1" << "-3.1";
        QTest::newRow("NULL") << "" << "";
    }
    void shownAmounts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(ledger::displayAmount(stored), shown);
    }

    // Each value must come back unchanged through both texts, storedAmount and formatCents, read
    // by parseAmount. -1 is -0.01, below one unit. 99999999999999 cents has twelve digits before
    // the point, one fewer than the refused "thirteen digits" row.
    void centsRoundTrip()
    {
        for (qint64 c : {qint64(0), qint64(5), qint64(10), qint64(1205), qint64(-1), qint64(-150), qint64(99999999999999)}) {
            QCOMPARE(ledger::parseAmount(ledger::storedAmount(c)).cents, c);
            QCOMPARE(ledger::parseAmount(ledger::formatCents(c)).cents, c);
        }
    }

    // Names go to the engine as values, never into the statement.
    void filterValuesAreBound()
    {
        // The quote in the key would show up in the statement text if it were pasted in rather
        // than bound.
        ledger::EntryFilter f;
        f.category = ledger::EntryFilter::Category::SecondLevel;
        f.key = QStringLiteral("o'brien"); 
        f.hasRange = true;
        f.from = QDate(2024, 9, 30);
        f.to = QDate(2024, 10, 1);
        const auto list = ledger::listStatement(f);
        QVERIFY(!list.sql.contains(QStringLiteral("o'brien")));
        // The values are bound in the order from, to, key. The upper bound gets 23:59:59 so that
        // every entry of 2024-10-01 falls inside the range.
        QCOMPARE(list.values, (QVariantList{QStringLiteral("2024-09-30"), QStringLiteral("2024-10-01 23:59:59"), QStringLiteral("o'brien")}));
        // The total for the 流入 column binds the same values in the same order as the list, so both
        // see the same rows.
        const auto total = ledger::totalStatement(f, QStringLiteral("流入"));
        QCOMPARE(total.values, list.values);
    }
};

QTEST_GUILESS_MAIN(AmountsTest)
#include "tst_amounts.moc"
