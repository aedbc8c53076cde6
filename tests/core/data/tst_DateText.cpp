// Stored dates are "yyyy-M-d" whatever the desktop's locale.
#include "TestKit.h"
#include "data/DateText.h"

#include <QLocale>
#include <QtTest>

using qen::DateText;
using qen::test::DefaultLocale;

class TestDateText final : public QObject
{
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void parse_data();
    void parse();
    void localeDoesNotMatter();
};

// Each row pairs a date with its stored text. Month and day carry no leading zeros, the year
// always has four digits (year 5 is "0005"), and an invalid date gives an empty string.
void TestDateText::format_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("no leading zeros") << QDate(2024, 3, 5) << "2024-3-5";
    QTest::newRow("two digits") << QDate(1999, 12, 31) << "1999-12-31";
    QTest::newRow("early year") << QDate(5, 3, 1) << "0005-3-1";
    QTest::newRow("invalid") << QDate() << "";
}

void TestDateText::format()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(DateText::format(date), text);
}

// Parsing also accepts padded months and days. An impossible day such as 29 February 2023 gives an
// invalid QDate, and so do slashes, empty text and words.
void TestDateText::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("stored form") << "2024-3-5" << QDate(2024, 3, 5);
    QTest::newRow("leading zeros") << "2024-03-05" << QDate(2024, 3, 5);
    QTest::newRow("leap day") << "2024-2-29" << QDate(2024, 2, 29);
    QTest::newRow("early year") << "0005-3-1" << QDate(5, 3, 1);
    QTest::newRow("no such day") << "2023-2-29" << QDate();
    QTest::newRow("slashes") << "2024/3/5" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("words") << "yesterday" << QDate();
}

void TestDateText::parse()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(DateText::parse(text), date);
}

void TestDateText::localeDoesNotMatter()
{
    // A German locale is handed to DefaultLocale before formatting, and the text must still be the
    // fixed yyyy-M-d form rather than a locale's date pattern.
    const DefaultLocale german{QLocale(QLocale::German, QLocale::Germany)};
    QCOMPARE(DateText::format(QDate(2024, 11, 2)), QStringLiteral("2024-11-2"));
}

QEN_TEST_MAIN(TestDateText)
#include "tst_DateText.moc"
