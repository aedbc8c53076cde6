/*
 * Tests the conversions in qen::jet at two levels. First come the plain parsers parseDate,
 * parseInt and parseDouble, which return an empty optional on rejection. Then come the SQL
 * functions cdate, cdbl, cint and datekey, which registerFunctions adds to an in-memory SQLite
 * connection. A failed conversion there must fail the statement with a fixed message. The last
 * test stores many regular and odd date texts and checks that the expression from
 * DateText::sortKey gives the same key as datekey for each. It also checks that ordering by it
 * puts the rows in the same order.
 */
#include "TestKit.h"

#include "data/DateText.h"
#include "store/JetFunctions.h"

#include <QtTest>

#include <sqlite3.h>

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
        // One or two digits for month and day are accepted, with "-" or "/" as the separator, but
        // both parts must use the same one.
        QTest::newRow("short form") << "2024-1-5" << true << 2024 << 1 << 5;
        QTest::newRow("leading zeros") << "2024-01-05" << true << 2024 << 1 << 5;
        QTest::newRow("slashes") << "2024/12/31" << true << 2024 << 12 << 31;
        QTest::newRow("spaces around") << " 2024-2-29 " << true << 2024 << 2 << 29;
        // Leap years follow the Gregorian rule: 2023 is not divisible by 4, and 1900 is divisible
        // by 100 but not by 400.
        QTest::newRow("not a leap year") << "2023-2-29" << false << 0 << 0 << 0;
        QTest::newRow("century not leap") << "1900-2-29" << false << 0 << 0 << 0;
        QTest::newRow("month 13") << "2024-13-1" << false << 0 << 0 << 0;
        QTest::newRow("day 0") << "2024-1-0" << false << 0 << 0 << 0;
        QTest::newRow("mixed separators") << "2024-1/5" << false << 0 << 0 << 0;
        // Anything left after the day rejects the whole text, not just the extra part.
        QTest::newRow("trailing text") << "2024-1-5x" << false << 0 << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0 << 0;
        QTest::newRow("words") << "今天" << false << 0 << 0 << 0;
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        // Takes a std::string; toStdString passes the text as UTF-8, so "今天" arrives as multibyte
        // characters.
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
        // Fractions are rounded to the nearest integer, with ties going to the even one: 2.5 gives
        // 2 and 3.5 gives 4.
        QTest::newRow("half to even down") << "2.5" << true << 2LL;
        QTest::newRow("half to even up") << "3.5" << true << 4LL;
        QTest::newRow("empty") << "" << false << 0LL;
        // A trailing non-digit rejects the text instead of stopping the number there.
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
        // Neither a thousands separator nor a currency sign is accepted.
        QTest::newRow("comma") << "1,000" << false << 0.0;
        QTest::newRow("currency sign") << "¥5" << false << 0.0;
        // Overflow to infinity is rejected, while underflow to zero (next row) is accepted as 0.
        QTest::newRow("infinite") << "1e999" << false << 0.0;
        QTest::newRow("too small is zero") << "1e-400" << true << 0.0;
        QTest::newRow("plus sign") << "+2.25" << true << 2.25;
        QTest::newRow("two signs") << "+-2" << false << 0.0;
        QTest::newRow("sign alone") << "+" << false << 0.0;
        QTest::newRow("no leading digit") << "-.5" << true << -0.5;
        QTest::newRow("no trailing digit") << "5." << true << 5.0;
        QTest::newRow("point alone") << "." << false << 0.0;
        // Spaces around the text and an exponent in either case are allowed; 1.5E3 is 1500.
        QTest::newRow("exponent") << " 1.5E3 " << true << 1500.0;
        QTest::newRow("exponent without digits") << "1e" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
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

    // What the statements see: the text cdate gives, or the statement's error.
    void sqlConversions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("result");   // empty: the statement fails
        QTest::newRow("short date") << "cdate('2024-1-5')" << "2024-01-05";
        // The year is padded to four digits: 999 becomes 0999.
        QTest::newRow("three-digit year") << "cdate('999/12/31')" << "0999-12-31";
        // A time is kept only when the text has one; hour and minute are zero-padded and missing
        // seconds become ":00".
        QTest::newRow("with a time") << "cdate('2024-1-5 8:3')" << "2024-01-05 08:03:00";
        QTest::newRow("with seconds") << "cdate(' 2024-11-25 23:59:07 ')" << "2024-11-25 23:59:07";
        // 24:00 is out of range, so the statement fails instead of rolling over to the next day.
        QTest::newRow("bad time") << "cdate('2024-1-5 24:00')" << "";
        QTest::newRow("not a date") << "cdate('明天')" << "";
        // NULL passes through as SQL NULL; coalesce turns it into text the comparison can see.
        QTest::newRow("null stays null") << "coalesce(cdate(null), 'null')" << "null";
        QTest::newRow("number text") << "cdbl('12.50')" << "12.5";
        // An integer argument comes back as a real, which SQLite prints as "3.0".
        QTest::newRow("stored number") << "cdbl(3)" << "3.0";
        QTest::newRow("not a number") << "cdbl('12元')" << "";
        // cint rounds like parseInt: 2.5 becomes 2.
        QTest::newRow("integer text") << "cint('2.5')" << "2";
    }
    void sqlConversions()
    {
        QFETCH(QString, expression);
        QFETCH(QString, result);
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
        registerFunctions(db);
        sqlite3_stmt *stmt = nullptr;
        // Prepare succeeds even for the failing rows; the conversion error appears only when the
        // statement is stepped.
        QCOMPARE(sqlite3_prepare_v2(db, ("select " + expression).toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK);
        const int rc = sqlite3_step(stmt);
        const QString text = rc == SQLITE_ROW
            ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)))
            : QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        if (result.isEmpty()) {
            QCOMPARE(rc, SQLITE_ERROR);
            // A rejected conversion ends the step with SQLITE_ERROR, and its message must begin
            // with the prefix 数据类型不匹配.
            QVERIFY2(text.startsWith(QStringLiteral("数据类型不匹配")), qPrintable(text));
        } else {
            QCOMPARE(rc, SQLITE_ROW);
            QCOMPARE(text, result);
        }
    }

    // The lists' index holds the date key written in the engine's own functions: for every text it
    // must give what datekey gives, so a list read off the index keeps datekey's order.
    void sortKeyIsDatekey()
    {
        // The texts include whitespace variants, short and overlong fields, out-of-range dates and
        // times, and full-width digits. Any input the two keys treat differently shows up as a
        // mismatch.
        const QStringList texts = {
            "2024-1-5", "2024-01-05", "2024-1-05", "2024-10-5", "2024/1/5", "2024/01/05", "999-1-1", "0999-1-1",
            "099-1-1", "99-1-1", "0100-1-1", "0000-1-1", "2024-1/5", "2024/1-5", " 2024-1-5 ", "\t2024-1-5\t",
            "2024-1-5 8:3", "2024-1-5 08:03:07", "2024-1-5  23:59", "2024-1-5\t 7:5:9", "2024-1-5\t7:5",
            "2024-1-5 \t0:0", "2024-1-5 00:00:00", "2024-1-5 24:00", "2024-1-5 23:60", "2024-1-5 1:2:60",
            "2024-1-5 123:4", "2024-1-5 1:2:3:4", "2024-1-5 1:2 ", "2024-1-5 1:", "2024-1-5 :2", "2024-1-5 1:2:",
            "2024-1-5x", "2024-1-5 x", "2024-1-5\tx 1:2", "2024-1-123", "2024-001-1", "12345-1-1", "2023-2-29",
            "2024-2-29", "1900-2-29", "2000-2-29", "2024-13-1", "2024-0-1", "2024-1-0", "2024-4-31", "", " ",
            "今天", "2024年1月5日", "+202-1-1", "2024--1", "2024-1-", "-2024-1-1", "2024-1-5 10:00:00 ",
            "2024-1-5 1:02:3", "2024-12-31 23:59:59", "9999-12-31", "2024-1-5 ０:0", "２０２４-1-5"};
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
        registerFunctions(db);
        QCOMPARE(sqlite3_exec(db, "create table t (qenid integer primary key, d text)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "insert into t (d) values (?)", -1, &insert, nullptr);
        // Each text twice, apart, so ties and their order by key are in the lists too; and a NULL.
        for (int round = 0; round < 2; ++round) {
            for (const QString &text : texts) {
                const QByteArray utf8 = text.toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed at the
                // end of each iteration.
                sqlite3_bind_text(insert, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
                sqlite3_reset(insert);
            }
            sqlite3_bind_null(insert, 1);
            QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);

        // sortKey returns the text of an SQL expression over column d, pasted into the select list
        // and the order by below.
        const QString key = qen::DateText::sortKey(QStringLiteral("d"));
        // NULL cells become "<null>" so they compare as text. A statement that fails to prepare
        // returns its error as a one-element list, which the size check then reports.
        const auto column = [&](const QString &sql) {
            QStringList out;
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
                return QStringList{QString::fromUtf8(sqlite3_errmsg(db))};
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
                out << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            sqlite3_finalize(stmt);
            return out;
        };
        const QStringList stored = column("select d from t order by qenid");
        const QStringList datekeys = column("select datekey(d) from t order by qenid");
        const QStringList sortKeys = column("select " + key + " from t order by qenid");
        // All three queries read the same rows in qenid order, so index i refers to one stored
        // text in each list; stored is used only to name that text when a comparison fails.
        QCOMPARE(sortKeys.size(), datekeys.size());
        for (int i = 0; i < stored.size(); ++i)
            QVERIFY2(sortKeys[i] == datekeys[i], qPrintable(QStringLiteral("\"%1\": %2 instead of %3").arg(stored[i], sortKeys[i], datekeys[i])));
        // Descending key with qenid as the tiebreak must give the same row order, including where
        // the duplicate rows and the NULLs land.
        QCOMPARE(column("select qenid from t order by " + key + " desc, qenid"),
                 column("select qenid from t order by datekey(d) desc, qenid"));
        sqlite3_close(db);
    }
};

QEN_TEST_MAIN(JetFunctionsTest)
#include "tst_jet_functions.moc"
