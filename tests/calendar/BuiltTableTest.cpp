// The built-in table of solar terms and new moons holds exactly what the astronomy computes, over
// its whole range, and the years around its edges join the computed ones without a seam.
#include "lunar/BuiltTables.h"
#include "lunar/CalendarAstronomy.h"
#include "lunar/LunarArithmetic.h"
#include "lunar/NewMoon.h"

#include <QDate>
#include <QTest>

class BuiltTableTest final : public QObject
{
    Q_OBJECT

private slots:
    void solarTermsAgreeWithTheAstronomy()
    {
        for (int year = qen::built::kFirstTermYear; year <= qen::built::kLastTermYear; ++year) {
            const qen::SolarTermYear &built = qen::built::kTermYears[year - qen::built::kFirstTermYear];
            const qen::SolarTermYear computed = qen::astro::solarTermYear(year);
            for (int n = 0; n < 24; ++n) {
                if (built.instant[n] != computed.instant[n] || built.day[n] != computed.day[n])
                    QFAIL(qPrintable(QStringLiteral("year %1 term %2: table %3 (day %4), astronomy %5 (day %6)")
                                         .arg(year).arg(n)
                                         .arg(built.instant[n], 0, 'f', 9).arg(built.day[n])
                                         .arg(computed.instant[n], 0, 'f', 9).arg(computed.day[n])));
            }
        }
    }

    void newMoonsAgreeWithTheAstronomy()
    {
        for (int i = 0; i < qen::built::kLunationCount; ++i) {
            const int lunation = qen::built::kFirstLunation + i;
            QCOMPARE(qen::built::kNewMoonDays[i], qen::astro::newMoonDay(lunation));
        }
    }

    // The months of every table year are found from its new moons alone: they reach from the
    // solstice before the first year to past the last year's months.
    void newMoonsCoverEveryTableYear()
    {
        const qen::SolarTermYear &first = qen::built::kTermYears[0];
        const qen::SolarTermYear &last = qen::built::kTermYears[qen::built::kLastTermYear - qen::built::kFirstTermYear];
        const int firstSolstice = QDate(qen::built::kFirstTermYear - 1, 12, 20).toJulianDay();
        QVERIFY(qen::built::kNewMoonDays[0] < firstSolstice - 30);
        QVERIFY(qen::built::kNewMoonDays[qen::built::kLunationCount - 1] > last.day[23] + 60);
        QVERIFY(first.day[0] < last.day[0]);
    }

    // Dates on either side of the table's edges, where one lookup reads the table and the next
    // computes: the lunar day goes on by one, or starts a month at 1.
    void daysRunOnAcrossTheEdges_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::newRow("into the table") << QDate(1899, 10, 1);
        QTest::newRow("to the end of the range") << QDate(2100, 10, 1);
    }

    void daysRunOnAcrossTheEdges()
    {
        QFETCH(QDate, from);
        auto previous = qen::LunarArithmetic::lunarDate(from.year(), from.month(), from.day());
        QVERIFY(previous);
        for (QDate d = from.addDays(1); d < from.addDays(200); d = d.addDays(1)) {
            const auto lunar = qen::LunarArithmetic::lunarDate(d.year(), d.month(), d.day());
            if (!lunar) {
                QCOMPARE(d.year(), qen::LunarArithmetic::kLastYear + 1);
                break;
            }
            if (lunar->day == 1) {
                QVERIFY2(previous->day == 29 || previous->day == 30, qPrintable(d.toString(Qt::ISODate)));
                QVERIFY(lunar->month != previous->month || lunar->leap != previous->leap);
            } else {
                QCOMPARE(lunar->day, previous->day + 1);
                QCOMPARE(lunar->month, previous->month);
            }
            previous = lunar;
        }
    }
};

QTEST_GUILESS_MAIN(BuiltTableTest)
#include "BuiltTableTest.moc"
