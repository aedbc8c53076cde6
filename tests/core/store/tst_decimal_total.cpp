// qen_total: the exact decimal sum the ledger and the sales statistics show, as text.
#include "TestKit.h"

#include "store/DecimalTotal.h"

#include <QtTest>

#include <sqlite3.h>

// Makes QVariantList usable as the type of a QTest data column, so each row of sums_data can carry
// a whole list of cell values.
Q_DECLARE_METATYPE(QVariantList)

class DecimalTotalTest : public QObject
{
    Q_OBJECT
private slots:
    void sums_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("total");
        QTest::newRow("no rows") << QVariantList{} << "0";
        // Empty texts, a text of one space and NULLs add nothing, so a table holding only these
        // still totals "0", as an empty table does.
        QTest::newRow("empty texts and nulls") << QVariantList{"", QVariant(), " "} << "0";
        QTest::newRow("whole numbers") << QVariantList{"100", 20, "-3"} << "117";
        QTest::newRow("trailing zeros go") << QVariantList{"10.50", "0.250"} << "10.75";
        QTest::newRow("a leading zero kept") << QVariantList{"0.05"} << "0.05";
        QTest::newRow("a zero inside the fraction") << QVariantList{"1.005"} << "1.005";
        QTest::newRow("a negative fraction under one") << QVariantList{"-0.05"} << "-0.05";
        // .05 + (-.001) = 0.049: a leading point is read as "0.".
        QTest::newRow("no digit before the point") << QVariantList{".05", "-.001"} << "0.049";
        QTest::newRow("a millionth") << QVariantList{"0.000001"} << "0.000001";
        // 0.95 + 0.05 + 0.005 = 1.005: the fraction carries into the units.
        QTest::newRow("fractions reach a unit") << QVariantList{"0.95", "0.05", "0.005"} << "1.005";
        QTest::newRow("down across a unit") << QVariantList{"-1.005", "0.01"} << "-0.995";
        QTest::newRow("up across zero") << QVariantList{"-0.05", "0.06"} << "0.01";
        QTest::newRow("cancelling to zero") << QVariantList{"0.05", "-0.05"} << "0";
        // As doubles, 0.1 + 0.2 gives 0.30000000000000004, so only an exact decimal sum yields
        // "0.3".
        QTest::newRow("tenths that doubles miss") << QVariantList{"0.1", "0.2"} << "0.3";
        QTest::newRow("stored numbers") << QVariantList{0.05, 1.5} << "1.55";
    }
    void sums()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, total);
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
        qen::registerDecimalTotal(db);
        QCOMPARE(sqlite3_exec(db, "create table t (v)", nullptr, nullptr, nullptr), SQLITE_OK);
        for (const QVariant &v : values) {
            sqlite3_stmt *insert = nullptr;
            QCOMPARE(sqlite3_prepare_v2(db, "insert into t values (?)", -1, &insert, nullptr), SQLITE_OK);
            // Ints and doubles are bound as SQLite reals and everything else as text, so the
            // "whole numbers" row mixes a real 20.0 with texts and still expects "117", with no
            // ".0".
            if (v.isNull())
                sqlite3_bind_null(insert, 1);
            else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                sqlite3_bind_double(insert, 1, v.toDouble());
            else
                sqlite3_bind_text(insert, 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_finalize(insert);
        }
        sqlite3_stmt *sum = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "select qen_total(v, '金额') from t", -1, &sum, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(sum), SQLITE_ROW);
        const QString got = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(sum, 0)));
        sqlite3_finalize(sum);
        sqlite3_close(db);
        QCOMPARE(got, total);
    }
};

QEN_TEST_MAIN(DecimalTotalTest)
#include "tst_decimal_total.moc"
