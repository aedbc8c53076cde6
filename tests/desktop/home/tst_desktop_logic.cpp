/*
 * Unit-tests the desktop home screen's logic against a temporary program folder and data module
 * made fresh for each test function. It covers the statements dayStatements builds for a day's
 * events, visits and reminders, checking both the rows returned and, through explain query plan,
 * the indexes used. It also covers phrase rotation over the title table, the statistics line and
 * its exact sales total, and parsing of left-bar command and knowledge-link addresses. The last
 * checks are skin names and coordinates read back from the setup file.
 */
#include "MoneyTotalCases.h"
#include "TestKit.h"

#include "DayQueries.h"
#include "DesktopLayout.h"
#include "DesktopLinks.h"
#include "PhraseRotation.h"
#include "StatisticsLine.h"

#include "data/TDATA1.h"
#include "settings/IniFile.h"
#include "store/Dataset.h"

#include <QtTest>

#include <sqlite3.h>

using namespace qen::test;
using namespace qen::desktop;

class DesktopLogicTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_folder = std::make_unique<TempProgramFolder>(); m_data = std::make_unique<TDATA1>(); }
    // The data module is released before the folder it was created in, the reverse of the order in
    // init.
    void cleanup() { m_data.reset(); m_folder.reset(); }

    void eventsMatchByMonthDayOrLunarText_data();
    void eventsMatchByMonthDayOrLunarText();
    void eventsOfADayAsTheirDateTextEnds();
    void eventsOfADayReadTheirIndexes();
    void visitsOfTheDayInHourOrder();
    void phraseRotation_data();
    void phraseRotation();
    void statisticsLine();
    void dealTotalIsExact_data();
    void dealTotalIsExact();
    void leftBarCommand_data();
    void leftBarCommand();
    void knowledgeLinkText_data();
    void knowledgeLinkText();
    void skinNames_data();
    void skinNames();
    void savedCoordinates_data();
    void savedCoordinates();

private:
    // Collects one column's text from every row of the dataset and sorts it, so comparisons do not
    // depend on the order in which the statement returns rows.
    QStringList names(qen::Dataset *ds, const char *column)
    {
        QStringList out;
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->fieldText(QString::fromLatin1(column));
        out.sort();
        return out;
    }
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<TDATA1> m_data;
};

void DesktopLogicTest::eventsMatchByMonthDayOrLunarText_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("lunar");
    QTest::addColumn<QStringList>("expected");
    // 2 January; the lunar text of the day varies to show the leap month rule.
    QTest::newRow("creation in a leap month") << int(DayVariant::Creation) << QStringLiteral("闰四初一")
                                              << QStringList{"A", "E"};
    QTest::newRow("creation in the ordinary month") << int(DayVariant::Creation) << QStringLiteral("四月初一")
                                                    << QStringList{"A", "F"};
    QTest::newRow("calendar change by lunar text too") << int(DayVariant::CalendarChange) << QStringLiteral("闰四初一")
                                                       << QStringList{"A", "E"};
    QTest::newRow("today command by lunar text too") << int(DayVariant::TodayCommand) << QStringLiteral("四月初一")
                                                     << QStringList{"A", "F"};
}

void DesktopLogicTest::eventsMatchByMonthDayOrLunarText()
{
    QFETCH(int, variant);
    QFETCH(QString, lunar);
    QFETCH(QStringList, expected);
    // Rows with sfll 否 match by their date text's month-day ending, so only A fits 2 January,
    // while C ("2011-1-20") and H ("2011-11-2") do not. Rows with sfll 是 match only by ll against
    // the lunar text, so G, dated 2015-1-2, stays out, and E or F comes in as the lunar text
    // equals its ll.
    const struct { const char *cun, *sfll, *txdate, *ll; } rows[] = {
        {"A", "否", "2011-1-2", ""},        {"B", "否", "2010-11-25", ""}, {"C", "否", "2011-1-20", ""},
        {"D", "否", "2001-2-5", ""},        {"E", "是", "2012-5-21", "闰四初一"},
        {"F", "是", "2012-4-21", "四月初一"}, {"G", "是", "2015-1-2", "腊月初一"}, {"H", "否", "2011-11-2", ""},
    };
    for (const auto &r : rows)
        m_data->AC3.exec(QStringLiteral("insert into sj (cun, sfll, txdate, ll) values (?, ?, ?, ?)"),
                         {QString::fromUtf8(r.cun), QString::fromUtf8(r.sfll), QString::fromUtf8(r.txdate),
                          QString::fromUtf8(r.ll)});
    // The calendar date is in 2026, a year no row holds, so the match ignores the year part of the
    // text.
    const auto s = dayStatements(DayVariant(variant), QDate(2026, 1, 2), lunar);
    m_data->sj->reopen(s.events.sql, s.events.values);
    QCOMPARE(names(m_data->sj, "cun"), expected);
}

// The day's events are found through the index of the date text's "-M-D" ending: for every day of
// a leap year the rows are exactly those whose text ends with "-M-D", whatever else the text holds.
void DesktopLogicTest::eventsOfADayAsTheirDateTextEnds()
{
    // Date texts of many shapes, among them padded, spaced, full-width, empty, null and
    // slash-separated ones; the LIKE reference below decides which ones match each day.
    const QVariantList texts = {
        "2011-1-2",   "2011-11-2",  "2011-01-02", "x-1-2",      "1-2",        "-1-2",      "2011-1-2 ",
        " 2011-1-2",  "2011-1-12",  "2011-12-1",  "2011-12-31", "",           QVariant(),  "２０１１-1-2",
        "2011-1-2-3", "abc",        "2011-1-22",  "2012-2-29",  "2011-13-40", "2011-1-2x", "2011/1/2",
        "2011-1-002", "2011--1-2",  "9-9",        "1-1-1",      "2011-10-10", "公元2011-5-5", "2011-5-5号",
    };
    for (const QVariant &t : texts)
        m_data->AC3.exec(QStringLiteral("insert into sj (cun, sfll, txdate) values ('客户', '否', ?)"), {t});
    // Prepares the statement on AC3's connection, binds the values, collects column 0 of every row
    // as an integer and finalizes the statement before returning.
    const auto keys = [this](const QString &sql, const QVariantList &values) {
        sqlite3_stmt *stmt = m_data->AC3.prepare(sql);
        qen::Connection::bind(stmt, values);
        QList<qint64> out;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out << sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return out;
    };
    int matched = 0;
    // Every day of 2024, a leap year, is checked, so 29 February is included and the text
    // "2012-2-29" must be found on it.
    for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
        // A lunar text that no row holds, so only the month-day branch can return rows.
        const auto s = dayStatements(DayVariant::Creation, day, QStringLiteral("无此农历"));
        QString sql = s.events.sql;
        // The select list is narrowed to qenid so the result lines up, key for key, with the
        // reference query.
        sql.replace(QStringLiteral("select *"), QStringLiteral("select qenid"));
        const QList<qint64> found = keys(sql + QStringLiteral(" order by qenid"), s.events.values);
        // The reference is a plain LIKE over the whole table, e.g. "%-2-29" on 29 February, which
        // matches any text ending in "-2-29" whatever precedes it.
        const QList<qint64> expected = keys(QStringLiteral("select qenid from sj where txdate like ? order by qenid"),
                                            {QStringLiteral("%-%1-%2").arg(day.month()).arg(day.day())});
        QVERIFY2(found == expected, qPrintable(day.toString(Qt::ISODate)));
        matched += int(found.size());
    }
    QCOMPARE(matched, 16);   // the table holds matches, so the comparison above compared something
}

// The day's events are looked up, not read from every event row: the statement's key is the one
// the file's index holds.
void DesktopLogicTest::eventsOfADayReadTheirIndexes()
{
    const auto s = dayStatements(DayVariant::Creation, QDate(2024, 12, 13), QStringLiteral("冬月十三"));
    QString plan;
    // Each explain query plan row describes one step in column 3; the steps are joined with '|'
    // into one string to search.
    sqlite3_stmt *stmt = m_data->AC3.prepare(QStringLiteral("explain query plan ") + s.events.sql);
    qen::Connection::bind(stmt, s.events.values);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        plan += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3))) + QLatin1Char('|');
    sqlite3_finalize(stmt);
    // The date-ending branch must use sj_monthday on an expression and sfll, and the lunar branch
    // must use sj_ll on ll and sfll; a "SCAN sj" step would mean every event row is read.
    QVERIFY2(plan.contains(QStringLiteral("INDEX sj_monthday (<expr>=? AND sfll=?)"))
                 && plan.contains(QStringLiteral("INDEX sj_ll (ll=? AND sfll=?)")),
             qPrintable(plan));
    QVERIFY2(!plan.contains(QStringLiteral("SCAN sj")), qPrintable(plan));
}

void DesktopLogicTest::visitsOfTheDayInHourOrder()
{
    // A text that is no hour counts as 0; the same hour keeps the order the entries were made in.
    for (const auto &[name, date, hour] : {std::tuple{"nine", "2026-3-5", "9"}, std::tuple{"ten", "2026-3-5", "10"},
                                           std::tuple{"eight", "2026-3-5", "8"}, std::tuple{"other", "2026-3-6", "7"},
                                           std::tuple{"morning", "2026-3-5", "早上"}, std::tuple{"nine too", "2026-3-5", "09"}}) {
        // Each entry goes into both bf and qt with the same date and hour text, so the visit and
        // reminder statements are checked against one expected order.
        m_data->AC3.exec(QStringLiteral("insert into bf (custom, bfdate, hour) values (?, ?, ?)"),
                         {QString::fromLatin1(name), QString::fromLatin1(date), QString::fromLatin1(hour)});
        m_data->AC3.exec(QStringLiteral("insert into qt (qtsj, qtdate, hour) values (?, ?, ?)"),
                         {QString::fromLatin1(name), QString::fromLatin1(date), QString::fromLatin1(hour)});
    }
    // Both variants must give the same list for 3-5. 早上 reads as hour 0 and comes first, then 8,
    // then "nine" and "09", which both read 9 and keep their entry order, then 10 in numeric
    // rather than text order. "other", dated 3-6, is left out.
    for (auto variant : {DayVariant::Creation, DayVariant::CalendarChange}) {
        const auto s = dayStatements(variant, QDate(2026, 3, 5), QString());
        m_data->bf1->reopen(s.visits.sql, s.visits.values);
        m_data->qt1->reopen(s.reminders.sql, s.reminders.values);
        QStringList visits, reminders;
        for (m_data->bf1->first(); !m_data->bf1->eof(); m_data->bf1->next())
            visits << m_data->bf1->fieldText(QStringLiteral("custom"));
        for (m_data->qt1->first(); !m_data->qt1->eof(); m_data->qt1->next())
            reminders << m_data->qt1->fieldText(QStringLiteral("qtsj"));
        QCOMPARE(visits, (QStringList{"morning", "eight", "nine", "nine too", "ten"}));
        QCOMPARE(reminders, (QStringList{"morning", "eight", "nine", "nine too", "ten"}));
    }
    // The day's keys come in hour order from an index alone: no visit row is read for them.
    for (const QString &keys : {QStringLiteral("select qenid from bf where bfdate=? order by cast(hour as integer)"),
                                QStringLiteral("select qenid from qt where qtdate=? order by cast(hour as integer)")}) {
        QString plan;
        sqlite3_stmt *stmt = m_data->AC3.prepare(QStringLiteral("explain query plan ") + keys);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            plan += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3))) + QLatin1Char('|');
        sqlite3_finalize(stmt);
        // COVERING INDEX means the keys come from the index alone; the absence of TEMP B-TREE
        // means the index already yields the cast-hour order without a separate sort.
        QVERIFY2(plan.contains(QStringLiteral("COVERING INDEX")) && !plan.contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan));
    }
    // TodayCommand is checked only by count: the five entries of 3-5, without the one of 3-6.
    const auto s = dayStatements(DayVariant::TodayCommand, QDate(2026, 3, 5), QString());
    m_data->bf1->reopen(s.visits.sql, s.visits.values);
    QCOMPARE(m_data->bf1->recordCount(), 5);
}

void DesktopLogicTest::phraseRotation_data()
{
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expectedKey");   // empty: no phrase chosen
    // The keys are 3, 7 and 9. The key after the stored one in key order is chosen, and after 9 it
    // wraps to 3. A stored value that is no existing key, no number or empty, or an empty table,
    // chooses nothing.
    QTest::newRow("next in order") << true << "7" << "9";
    QTest::newRow("wraps after the last") << true << "9" << "3";
    QTest::newRow("no such row") << true << "5" << "";
    QTest::newRow("empty value") << true << "" << "";
    QTest::newRow("not a number") << true << "x7" << "";
    QTest::newRow("empty table") << false << "3" << "";
}

void DesktopLogicTest::phraseRotation()
{
    QFETCH(bool, withRows);
    QFETCH(QString, stored);
    QFETCH(QString, expectedKey);
    // The table is emptied first so that only the rows inserted below exist.
    m_data->AC3.exec(QStringLiteral("delete from title"));
    if (withRows)
        for (int key : {3, 7, 9})
            m_data->AC3.exec(QStringLiteral("insert into title (Qenid, lr) values (?, ?)"),
                             {key, QStringLiteral("话语%1").arg(key)});
    m_data->title->reopen(QStringLiteral("select * from title"));
    const PhrasePick pick = nextPhrase(m_data->title, stored);
    QCOMPARE(pick.found, !expectedKey.isEmpty());
    if (pick.found) {
        QCOMPARE(pick.key, expectedKey);
        // Each phrase's text is 话语 followed by its key, so the text check confirms the row behind
        // the chosen key.
        QCOMPARE(pick.text, QStringLiteral("话语") + expectedKey);
    }
}

void DesktopLogicTest::statisticsLine()
{
    for (int i = 0; i < 12; ++i)
        m_data->AC1.exec(QStringLiteral("insert into Customer (name) values (?)"), {QStringLiteral("客户%1").arg(i)});
    // With customers but no deals the sales total is blank rather than 0, while the order count
    // shows 0.
    QCOMPARE(qen::desktop::statisticsLine(m_data->AC1),
             QStringLiteral("总客户数:12 总销售额: 总订单数量:0\u3000我制定的目标"));
    // 5000 plus 600.5 must show as 5600.5, with no trailing zeros.
    for (const char *price : {"5000", "600.5"})
        m_data->AC1.exec(QStringLiteral("insert into gmcp (zjg) values (?)"), {QString::fromLatin1(price)});
    QCOMPARE(qen::desktop::statisticsLine(m_data->AC1),
             QStringLiteral("总客户数:12 总销售额:5600.5 总订单数量:2\u3000我制定的目标"));
    // Many prices of every size: the same total the statistics program shows for them.
    for (int i = 0; i < 2000; ++i)
        m_data->AC1.exec(QStringLiteral("insert into gmcp (zjg) values (?)"),
                         {QString::number((i * 7919 % 100003) / (i % 3 == 0 ? 100.0 : 7.0), 'f', 6 - i % 5)});
    // The expected total comes from the database's qen_total over the same column. The line must
    // therefore agree with it for 2002 prices whose sizes vary and whose decimals run from two to
    // six places.
    const QString sum = m_data->AC1.scalar(QStringLiteral("select qen_total(zjg, '成交价格') from gmcp")).toString();
    QCOMPARE(qen::desktop::statisticsLine(m_data->AC1),
             QStringLiteral("总客户数:12 总销售额:%1 总订单数量:2002\u3000我制定的目标").arg(sum));
    // A price that is no number leaves the sum out; the counts still show.
    m_data->AC1.exec(QStringLiteral("delete from gmcp where qenid > 2"));
    // Deleting keys above 2 keeps the first two prices; adding 'abc' makes three rows, whose count
    // shows while the sum goes blank.
    m_data->AC1.exec(QStringLiteral("insert into gmcp (zjg) values ('abc')"));
    QCOMPARE(qen::desktop::statisticsLine(m_data->AC1),
             QStringLiteral("总客户数:12 总销售额: 总订单数量:3\u3000我制定的目标"));
}

// The deals' prices and the 总销售额 the line shows for them: the exact decimal total, never a
// double's rounding noise.
void DesktopLogicTest::dealTotalIsExact_data()
{
    qen::test::MoneyTotal::addRows();
    // With only empty prices the total is blank, while the order count still counts both rows.
    QTest::newRow("only empty prices") << QStringList{"", ""} << "";
}

void DesktopLogicTest::dealTotalIsExact()
{
    QFETCH(QStringList, prices);
    QFETCH(QString, total);
    for (const QString &price : prices)
        m_data->AC1.exec(QStringLiteral("insert into gmcp (zjg) values (?)"), {price});
    // No customers are inserted, so the customer count is 0 and the order count is the number of
    // prices in the row.
    QCOMPARE(qen::desktop::statisticsLine(m_data->AC1),
             QStringLiteral("总客户数:0 总销售额:%1 总订单数量:%2　我制定的目标").arg(total).arg(prices.size()));
}

void DesktopLogicTest::leftBarCommand_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("isCommand");
    QTest::addColumn<QString>("command");
    // Everything after the first "qv_," is the command, whatever precedes the marker and even when
    // the marker repeats; letter case is kept.
    QTest::newRow("resolved link") << "file:///opt/q/QenSkin/Default/qv_,today" << true << "today";
    QTest::newRow("capital kept") << "file:///x/qv_,Today" << true << "Today";
    QTest::newRow("first marker") << "qv_,flow?qv_,yy" << true << "flow?qv_,yy";
    QTest::newRow("ordinary page") << "https://www.example.org/a.html" << false << "";
    // Commands are cut to 1000 characters: 1200 'a's after the marker give 1000.
    QTest::newRow("overlong") << QStringLiteral("qv_,") + QString(1200, QLatin1Char('a')) << true << QString(1000, QLatin1Char('a'));
}

void DesktopLogicTest::leftBarCommand()
{
    QFETCH(QString, address);
    QFETCH(bool, isCommand);
    QFETCH(QString, command);
    const auto got = qen::desktop::leftBarCommand(address);
    QCOMPARE(got.has_value(), isCommand);
    if (got)
        QCOMPARE(*got, command);
}

void DesktopLogicTest::knowledgeLinkText_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("isLink");
    QTest::addColumn<QString>("text");
    QTest::newRow("with comma") << "quenvar://,abc" << true << "abc";
    QTest::newRow("without comma") << "quenvar://abc" << true << "abc";
    QTest::newRow("chinese percent-encoded") << "quenvar://,%E4%BA%A7%E5%93%81" << true << QStringLiteral("产品");
    QTest::newRow("chinese as written") << QStringLiteral("quenvar://,产品介绍") << true << QStringLiteral("产品介绍");
    QTest::newRow("path after the comma") << "quenvar://,docs/a" << true << "docs/a";
    QTest::newRow("ordinary") << "https://www.example.org/" << false << "";
}

void DesktopLogicTest::knowledgeLinkText()
{
    QFETCH(QString, address);
    QFETCH(bool, isLink);
    QFETCH(QString, text);
    // Through the URL the browser hands over, valid or not.
    const auto got = qen::desktop::knowledgeLinkText(qen::desktop::navigationAddress(QUrl(address)));
    QCOMPARE(got.has_value(), isLink);
    if (got)
        QCOMPARE(*got, text);
}

void DesktopLogicTest::skinNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");
    // Only names of installed skins are usable. Empty names, parent steps, backslashes and
    // absolute paths are refused, including "../QenSkin/Default", which ends in an installed name.
    QTest::newRow("installed") << "Default" << true;
    QTest::newRow("other installed") << "Ocean" << true;
    QTest::newRow("not installed") << "Nope" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("climbs out") << "../QenSkin/Default" << false;
    QTest::newRow("backslash") << "Default\\..\\.." << false;
    QTest::newRow("absolute") << "/etc" << false;
}

void DesktopLogicTest::skinNames()
{
    QFETCH(QString, name);
    QFETCH(bool, usable);
    QCOMPARE(qen::desktop::isUsableSkinName(name), usable);
}

void DesktopLogicTest::savedCoordinates_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");   // -1: not readable
    // Only whole numbers, negative ones included, are read; empty, text and fractional values give
    // no value.
    QTest::newRow("number") << "400" << 400;
    QTest::newRow("negative") << "-20" << -20;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("text") << "abc" << -1;
    QTest::newRow("fraction") << "1.5" << -1;
}

void DesktopLogicTest::savedCoordinates()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    // The value is written under the option section's B2Top key of the setup file and read back
    // through savedCoordinate.
    qen::IniFile setup = qen::IniFile::setup();
    setup.write(QStringLiteral("option"), QStringLiteral("B2Top"), value);
    const auto got = savedCoordinate(setup, "B2Top");
    QCOMPARE(got.has_value(), expected != -1);
    if (got)
        QCOMPARE(*got, expected);
    // A key never written gives no value either.
    QVERIFY(!savedCoordinate(setup, "NoSuchKey").has_value());
}

QEN_TEST_MAIN(DesktopLogicTest)
#include "tst_desktop_logic.moc"
