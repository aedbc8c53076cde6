// Every day of 1901-2100 against a reference table computed with the Swiss Ephemeris
// (reference/make_reference.c): lunar year, month, leap flag and day, and the day of each of the
// 24 solar terms.
#include "TChnCal.h"
#include "lunar/ChineseNames.h"
#include "lunar/LunarArithmetic.h"

#include <QFile>
#include <QMap>
#include <QTest>

namespace {

// One "M" record of the reference table: the Gregorian day a lunar month begins, its number 1..12,
// whether it is a leap month, and the lunar year it counts in.
struct MonthStart
{
    QDate first;
    int month;
    bool leap;
    int lunarYear;
};

// The months stay in file order, ascending by first day, and the day walk in everyDayMatches
// depends on that order when it moves its index only forward.
struct Reference
{
    QVector<MonthStart> months;
    QMap<int, QStringList> termDays; // year -> 24 MMDD from 小寒
};

const Reference &reference()
{
    // The table is parsed once, on the first call, into a function-local static. A missing file
    // stops the whole run with qFatal instead of failing a single row. Lines whose first field is
    // neither "M" nor "T" are skipped, and that includes the "#" header lines.
    static const Reference ref = [] {
        Reference r;
        QFile file(QStringLiteral(CALENDAR_REFERENCE_FILE));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("reference table missing: %s", CALENDAR_REFERENCE_FILE);
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // f.value(0) yields an empty string for a blank line, such as the one after the final
            // newline, so such a line matches neither branch.
            if (f.value(0) == QLatin1String("M"))
                r.months.append({QDate::fromString(f.at(1), Qt::ISODate), f.at(2).toInt(), f.at(3) == QLatin1String("1"), f.at(4).toInt()});
            else if (f.value(0) == QLatin1String("T"))
                r.termDays.insert(f.at(1).toInt(), f.mid(2));
        }
        return r;
    }();
    return ref;
}

// Builds the text cnMonth must show. A leap month gets "闰" in front and no "月" after it. A normal
// month gets "月" appended.
QString monthText(int month, bool leap)
{
    const QString name = qen::ChineseNames::lunarMonth(month);
    return leap ? QStringLiteral("闰") + name : name + QStringLiteral("月");
}

} // namespace

class ReferenceSpanTest final : public QObject
{
    Q_OBJECT

private slots:
    void referenceCoversTheSpan()
    {
        const Reference &ref = reference();
        // Two hundred years at about 12.37 months a year come to roughly 2474 months, so more than
        // 2400 shows the table is not cut short. The first month must start by 1901-01-01 so that
        // this day has a month to fall in.
        QVERIFY(ref.months.size() > 2400);
        QVERIFY(ref.months.first().first <= QDate(1901, 1, 1));
        QCOMPARE(ref.termDays.size(), 200);
    }

    void everyDayMatches_data()
    {
        QTest::addColumn<int>("year");
        for (int y = 1901; y <= 2100; ++y)
            QTest::newRow(qPrintable(QString::number(y))) << y;
    }

    void everyDayMatches()
    {
        QFETCH(int, year);
        const Reference &ref = reference();
        const QStringList terms = ref.termDays.value(year);
        QCOMPARE(terms.size(), 24);

        int m = 0;
        // Moves m to the last month starting on or before 1 January. The same test inside the day
        // loop then steps m forward on each day a new month begins.
        while (m + 1 < ref.months.size() && ref.months.at(m + 1).first <= QDate(year, 1, 1))
            ++m;
        TChnCal cal;
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            while (m + 1 < ref.months.size() && ref.months.at(m + 1).first <= day)
                ++m;
            const MonthStart &expected = ref.months.at(m);
            // Lunar days count from 1 on the month's first day, so a day 29 days after the start
            // is day 30.
            const int lunarDay = int(expected.first.daysTo(day)) + 1;

            const auto lunar = qen::LunarArithmetic::lunarDate(day.year(), day.month(), day.day());
            QVERIFY2(lunar.has_value(), qPrintable(day.toString(Qt::ISODate)));
            const QString where = day.toString(Qt::ISODate);
            QVERIFY2(lunar->month == expected.month && lunar->leap == expected.leap && lunar->day == lunarDay
                         && lunar->year == expected.lunarYear,
                     qPrintable(QStringLiteral("%1: got %2-%3%4-%5, reference %6-%7%8-%9")
                                    .arg(where).arg(lunar->year).arg(lunar->month).arg(lunar->leap ? "L" : "")
                                    .arg(lunar->day).arg(expected.lunarYear).arg(expected.month)
                                    .arg(expected.leap ? "L" : "").arg(lunarDay)));

            cal.setDateTime(QDateTime(day, QTime(12, 0)));
            QCOMPARE(cal.cnMonth(), monthText(expected.month, expected.leap));
            QCOMPARE(cal.cnDay(), qen::ChineseNames::lunarDay(lunarDay));

            // indexOf gives -1 for a day that holds no term, and the expected term is then empty.
            const int term = terms.indexOf(day.toString(QStringLiteral("MMdd")));
            // The table lists terms from 小寒, and (term + 22) % 24 maps that position onto
            // solarTerm's index. For example, table position 0 becomes 22, and position 2 becomes
            // 0.
            const QString expectedTerm = term < 0 ? QString() : qen::ChineseNames::solarTerm((term + 22) % 24);
            QVERIFY2(cal.cnSolarTerm() == expectedTerm,
                     qPrintable(QStringLiteral("%1: term '%2', reference '%3'").arg(where, cal.cnSolarTerm(), expectedTerm)));
        }
    }
};

QTEST_GUILESS_MAIN(ReferenceSpanTest)
#include "ReferenceSpanTest.moc"
