// The texts of TChnCal for dates whose Chinese calendar is known, the rules of the name tables,
// the festival rules, and the behaviour outside the lunar range.
#include "TChnCal.h"
#include "lunar/ChineseNames.h"
#include "lunar/LunarArithmetic.h"

#include <QTest>

namespace {

// The time is fixed at 09:30 so that only the date decides the texts.
TChnCal textsOf(const QDate &date)
{
    TChnCal cal;
    cal.setDateTime(QDateTime(date, QTime(9, 30)));
    return cal;
}

// Returns the twelve texts in one fixed order, so two lists compare text by text; index 1 is
// cnMonth, which outsideTheRangeKeepsEveryText relies on.
QStringList allTexts(const TChnCal &c)
{
    return {c.cnYear(), c.cnMonth(), c.cnDay(), c.cnYearGanZhi(), c.cnMonthGanZhi(), c.cnDayGanZhi(),
            c.cnYearAnimal(), c.cnYearNumber(), c.cnSolarTerm(), c.cnHoliday(), c.holiday(), c.constellation()};
}

} // namespace

class LunarTextsTest final : public QObject
{
    Q_OBJECT

private slots:
    // A calendar that has never been given a date yields an empty string for every text.
    void createdEmpty()
    {
        const TChnCal cal;
        for (const QString &text : allTexts(cal))
            QVERIFY(text.isEmpty());
    }

    void yearAndMonthTexts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("cnYear");
        QTest::addColumn<QString>("cnMonth");
        QTest::addColumn<QString>("cnDay");
        QTest::addColumn<QString>("yearGanZhi");
        QTest::addColumn<QString>("monthGanZhi");
        QTest::addColumn<QString>("dayGanZhi");
        QTest::addColumn<QString>("animal");
        QTest::addColumn<QString>("constellation");

        // 十月 of 2010 began on 11-06 (see lunarDayNames_data), so 11-29 is day 29 - 6 + 1 = 24, 廿四.
        QTest::newRow("2010-11-29") << QDate(2010, 11, 29) << "2010" << "十月" << "廿四" << "庚寅" << "丁亥" << "癸未" << "虎" << "射手";
        // 戊午 is index 54 of the sixty-cycle, checked again in dayCycleAdvancesDaily.
        QTest::newRow("day cycle anchor") << QDate(2000, 1, 1) << "1999" << "冬月" << "廿五" << "己卯" << "丙子" << "戊午" << "兔" << "摩羯";
        // Between 立春 and the new year: the new stem-branch year, the old lunar year and animal.
        QTest::newRow("day before 立春") << QDate(2010, 2, 3) << "2009" << "腊月" << "二十" << "己丑" << "丁丑" << "甲申" << "牛" << "宝瓶";
        // The day stem-branch moves one step a day, from 甲申 (20) to 乙酉 (21), and ten days later it
        // reaches 乙未 (31) on the new year.
        QTest::newRow("立春 before new year") << QDate(2010, 2, 4) << "2009" << "腊月" << "廿一" << "庚寅" << "戊寅" << "乙酉" << "牛" << "宝瓶";
        QTest::newRow("new year") << QDate(2010, 2, 14) << "2010" << "正月" << "初一" << "庚寅" << "戊寅" << "乙未" << "虎" << "宝瓶";
        // A leap month reads 闰 before the name of the month it follows, so the leap 11th month
        // reads 闰冬, after 冬月.
        QTest::newRow("leap 5th month") << QDate(2009, 6, 23) << "2009" << "闰五" << "初一" << "己丑" << "庚午" << "己亥" << "牛" << "巨蟹";
        QTest::newRow("leap 6th month 1987") << QDate(1987, 7, 26) << "1987" << "闰六" << "初一" << "丁卯" << "丁未" << "丙子" << "兔" << "狮子";
        QTest::newRow("leap 11th month 2033") << QDate(2033, 12, 22) << "2033" << "闰冬" << "初一" << "癸丑" << "甲子" << "丁未" << "牛" << "摩羯";
        QTest::newRow("month 12 reads 腊月") << QDate(2012, 1, 22) << "2011" << "腊月" << "廿九" << "辛卯" << "辛丑" << "壬午" << "兔" << "宝瓶";
        // The earliest supported date still lies in the lunar year that began in -850, so cnYear
        // reads -850.
        QTest::newRow("first of range") << QDate(-849, 1, 1) << "-850" << "冬月" << "廿九" << "辛亥" << "庚子" << "丁卯" << "猪" << "摩羯";
    }

    void yearAndMonthTexts()
    {
        QFETCH(QDate, date);
        const TChnCal cal = textsOf(date);
        QTEST(cal.cnYear(), "cnYear");
        QTEST(cal.cnMonth(), "cnMonth");
        QTEST(cal.cnDay(), "cnDay");
        QTEST(cal.cnYearGanZhi(), "yearGanZhi");
        QTEST(cal.cnMonthGanZhi(), "monthGanZhi");
        QTEST(cal.cnDayGanZhi(), "dayGanZhi");
        QTEST(cal.cnYearAnimal(), "animal");
        QTEST(cal.constellation(), "constellation");
    }

    void dayCycleAdvancesDaily()
    {
        // 2000-01-01 is 戊午 (54); the cycle runs on without a break across months and years.
        int expected = qen::LunarArithmetic::dayGanZhi(1990, 1, 1);
        for (QDate d(1990, 1, 1); d <= QDate(2010, 12, 31); d = d.addDays(1)) {
            QCOMPARE(qen::LunarArithmetic::dayGanZhi(d.year(), d.month(), d.day()), expected);
            // Step 59 wraps to 0, from 癸亥 to 甲子.
            expected = (expected + 1) % 60;
        }
        // This pins the absolute position in the cycle, which the loop alone, checking only steps,
        // would not catch.
        QCOMPARE(qen::LunarArithmetic::dayGanZhi(2000, 1, 1), 54);
    }

    // Days 1–10 use 初, 11–19 十, 20 二十, 21–29 廿 and 30 三十; the rows test both ends of each band.
    void lunarDayNames_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("cnDay");
        // 十月 of 2010 runs from 2010-11-06 to 2010-12-05.
        QTest::newRow("1") << QDate(2010, 11, 6) << "初一";
        // 2010-11-15 is 15 - 6 + 1 = 10, the last day written with 初.
        QTest::newRow("10") << QDate(2010, 11, 15) << "初十";
        QTest::newRow("11") << QDate(2010, 11, 16) << "十一";
        QTest::newRow("19") << QDate(2010, 11, 24) << "十九";
        QTest::newRow("20") << QDate(2010, 11, 25) << "二十";
        QTest::newRow("21") << QDate(2010, 11, 26) << "廿一";
        QTest::newRow("29") << QDate(2010, 12, 4) << "廿九";
        QTest::newRow("30") << QDate(2010, 12, 5) << "三十";
    }

    void lunarDayNames()
    {
        QFETCH(QDate, date);
        QTEST(textsOf(date).cnDay(), "cnDay");
    }

    // Each row sets its dates one after another on the same calendar, so a text left over from the
    // previous date would show.
    void storedMonthDayText_data()
    {
        QTest::addColumn<QList<QDate>>("sequence");
        QTest::addColumn<QStringList>("texts");
        // The month text depends on the leap flag too: the leap month right after the ordinary
        // month of the same number, set one after the other, and back to an ordinary month.
        QTest::newRow("into and out of 闰五") << QList<QDate> {QDate(2009, 6, 22), QDate(2009, 6, 23), QDate(2009, 7, 21), QDate(2009, 7, 22)}
                                          << QStringList {"五月三十", "闰五初一", "闰五廿九", "六月初一"};
        // The leap second month of 2023 starts on 3-22, right after a thirty-day ordinary 二月.
        QTest::newRow("into 闰二 2023") << QList<QDate> {QDate(2023, 3, 21), QDate(2023, 3, 22)} << QStringList {"二月三十", "闰二初一"};
        // The last step goes back across the new year into 冬月, earlier than any date set before it
        // in the row.
        QTest::newRow("across the new year") << QList<QDate> {QDate(2010, 2, 13), QDate(2010, 2, 14), QDate(2009, 12, 31)}
                                             << QStringList {"腊月三十", "正月初一", "冬月十六"};
    }

    void storedMonthDayText()
    {
        QFETCH(QList<QDate>, sequence);
        QFETCH(QStringList, texts);
        TChnCal cal;
        for (int i = 0; i < sequence.size(); ++i) {
            cal.setDateTime(QDateTime(sequence.at(i), QTime()));
            QCOMPARE(cal.cnMonth() + cal.cnDay(), texts.at(i));
            // monthDayText must always equal cnMonth followed by cnDay.
            QCOMPARE(cal.monthDayText(), texts.at(i));
        }
    }

    // cnYear and the animal change at the lunar new year, not on 1 January or at 立春: 2010-02-13 is
    // still 2009, the ox.
    void yearTextsFollowTheLunarYear()
    {
        TChnCal cal;
        cal.setDateTime(QDateTime(QDate(2010, 2, 13), QTime()));
        QCOMPARE(cal.cnYear() + cal.cnYearAnimal(), QStringLiteral("2009牛"));
        cal.setDateTime(QDateTime(QDate(2010, 2, 14), QTime()));
        QCOMPARE(cal.cnYear() + cal.cnYearAnimal(), QStringLiteral("2010虎"));
        cal.setDateTime(QDateTime(QDate(1901, 6, 1), QTime()));
        QCOMPARE(cal.cnYear() + cal.cnYearAnimal(), QStringLiteral("1901牛"));
    }

    // Gregorian festivals, lunar festivals and solar terms come in three separate texts, so one
    // day can carry more than one.
    void festivals_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("holiday");
        QTest::addColumn<QString>("cnHoliday");
        QTest::addColumn<QString>("solarTerm");
        QTest::newRow("元旦") << QDate(2010, 1, 1) << "元旦节" << "" << "";
        // May 2010 began on a Saturday, so 5-2 is the first Sunday and 5-9 the second.
        QTest::newRow("Mother's Day, 2nd Sunday") << QDate(2010, 5, 9) << "母亲节" << "" << "";
        QTest::newRow("1st Sunday of May") << QDate(2010, 5, 2) << "" << "" << "";
        // May 2011 began on a Sunday: 5-1 is its first Sunday and holds the fixed 劳动节, and 5-8 is
        // the second Sunday.
        QTest::newRow("May starting on Sunday") << QDate(2011, 5, 8) << "母亲节" << "" << "";
        QTest::newRow("劳动节 on the 1st Sunday") << QDate(2011, 5, 1) << "劳动节" << "" << "";
        QTest::newRow("Father's Day, 3rd Sunday") << QDate(2010, 6, 20) << "父亲节" << "" << "";
        // The Thursdays of November 2010 fall on 4, 11, 18 and 25, so 11-25 is the fourth and
        // 11-18 gives nothing.
        QTest::newRow("Thanksgiving, 4th Thursday") << QDate(2010, 11, 25) << "感恩节" << "" << "";
        QTest::newRow("3rd Thursday of November") << QDate(2010, 11, 18) << "" << "" << "";
        QTest::newRow("Thanksgiving on 小雪") << QDate(2012, 11, 22) << "感恩节" << "" << "小雪";
        // 除夕 marks the last day of 腊月 whether that month has 29 or 30 days; a 29th followed by a
        // 30th is not 除夕.
        QTest::newRow("除夕 on the 30th") << QDate(2010, 2, 13) << "" << "除夕" << "";
        QTest::newRow("除夕 on the 29th") << QDate(2012, 1, 22) << "" << "除夕" << "";
        QTest::newRow("腊月廿九 with a 30th to come") << QDate(2010, 2, 12) << "" << "" << "";
        QTest::newRow("春节") << QDate(2012, 1, 23) << "" << "春节" << "";
        // 闰五 of 2009 began on 6-23, so 6-27 is its fifth day, and 端午 is given on the fifth day of
        // the leap month too.
        QTest::newRow("端午 in the leap month too") << QDate(2009, 6, 27) << "" << "端午节" << "";
        QTest::newRow("中秋") << QDate(2010, 9, 22) << "" << "中秋节" << "";
        QTest::newRow("腊八") << QDate(2010, 1, 22) << "" << "腊八节" << "";
        QTest::newRow("立春") << QDate(2010, 2, 4) << "" << "" << "立春";
        QTest::newRow("小寒 in January") << QDate(2010, 1, 5) << "" << "" << "小寒";
        QTest::newRow("冬至 in December") << QDate(2010, 12, 22) << "" << "" << "冬至";
        // The solar term 寒露 falls on another October day, so this date carries only the holiday.
        QTest::newRow("国庆 and 寒露 elsewhere") << QDate(2010, 10, 1) << "国庆节" << "" << "";
        // 清明 falls on 4-5, a different day from 愚人节 on 4-1, so the holiday text stays empty.
        QTest::newRow("清明 and 愚人节 apart") << QDate(2010, 4, 5) << "" << "" << "清明";
    }

    void festivals()
    {
        QFETCH(QDate, date);
        const TChnCal cal = textsOf(date);
        QTEST(cal.holiday(), "holiday");
        QTEST(cal.cnHoliday(), "cnHoliday");
        QTEST(cal.cnSolarTerm(), "solarTerm");
    }

    // The era text is empty from 1949 on. Before that it is the era-table text for the Gregorian
    // year, so 1948 reads 1948 - 1912 + 1 = 37.
    void eraYear_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("eraText");
        QTest::newRow("1949 and later") << QDate(1949, 10, 1) << "";
        QTest::newRow("2010") << QDate(2010, 11, 29) << "";
        QTest::newRow("last year of the Republic row") << QDate(1948, 6, 1) << "[中华民国]  民国37年";
        QTest::newRow("first year of an era") << QDate(1912, 6, 1) << "[中华民国]  民国元年";
        QTest::newRow("宣统元年") << QDate(1909, 3, 1) << "[清]逊帝 爱新觉罗溥仪 宣统元年";
        QTest::newRow("贞观 3") << QDate(629, 5, 5) << "[唐]太宗 李世民 贞观3年";
    }

    void eraYear()
    {
        QFETCH(QDate, date);
        QTEST(textsOf(date).cnYearNumber(), "eraText");
    }

    // An out-of-range date is stored, but every text stays as it was for the last in-range date.
    void outsideTheRangeKeepsEveryText_data()
    {
        QTest::addColumn<QDate>("inRange");
        QTest::addColumn<QDate>("outside");
        QTest::newRow("2101") << QDate(2100, 12, 31) << QDate(2101, 1, 1);
        QTest::newRow("mid 2101") << QDate(2010, 11, 29) << QDate(2101, 6, 15);
        // QDate has no year 0, so -850-12-31 is the day right before the first supported date.
        QTest::newRow("before -849") << QDate(-849, 1, 1) << QDate(-850, 12, 31);
    }

    void outsideTheRangeKeepsEveryText()
    {
        QFETCH(QDate, inRange);
        QFETCH(QDate, outside);
        TChnCal cal;
        cal.setDateTime(QDateTime(inRange, QTime()));
        const QStringList before = allTexts(cal);
        // A non-empty cnMonth shows that the in-range date produced texts worth keeping.
        QVERIFY(!before.at(1).isEmpty());
        const QDateTime later(outside, QTime(8, 0));
        cal.setDateTime(later);
        QCOMPARE(cal.dateTime(), later);
        QCOMPARE(allTexts(cal), before);
    }

    // With no earlier in-range date, an out-of-range one leaves everything empty. lunarDate's
    // result separates 2100-12-31, the last supported day, from 2101-01-01.
    void outsideTheRangeWithNothingBeforeStaysEmpty()
    {
        TChnCal cal;
        cal.setDateTime(QDateTime(QDate(2101, 1, 1), QTime()));
        for (const QString &text : allTexts(cal))
            QVERIFY(text.isEmpty());
        QVERIFY(!qen::LunarArithmetic::lunarDate(2101, 1, 1));
        QVERIFY(qen::LunarArithmetic::lunarDate(2100, 12, 31));
    }

    // Each row is a day next to a sign boundary; the later day of each pair is the first day of
    // the next sign.
    void starSignBoundaries_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("sign");
        QTest::newRow("1-19") << 1 << 19 << "摩羯";
        QTest::newRow("1-20") << 1 << 20 << "宝瓶";
        QTest::newRow("2-18") << 2 << 18 << "宝瓶";
        QTest::newRow("2-19") << 2 << 19 << "双鱼";
        QTest::newRow("3-21") << 3 << 21 << "白羊";
        QTest::newRow("6-21") << 6 << 21 << "双子";
        QTest::newRow("6-22") << 6 << 22 << "巨蟹";
        QTest::newRow("11-22") << 11 << 22 << "天蝎";
        QTest::newRow("11-23") << 11 << 23 << "射手";
        QTest::newRow("12-21") << 12 << 21 << "射手";
        QTest::newRow("12-22") << 12 << 22 << "摩羯";
    }

    void starSignBoundaries()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QTEST(qen::ChineseNames::starSign(qen::LunarArithmetic::starSign(month, day)), "sign");
    }

    void yearsAroundTheCommonEra_data()
    {
        // There is no year 0: 1 BC was 庚申 (monkey), AD 1 辛酉 (rooster).
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("ganZhi");
        QTest::addColumn<QString>("animal");
        QTest::newRow("-2") << -2 << "己未" << "羊";
        QTest::newRow("-1") << -1 << "庚申" << "猴";
        QTest::newRow("1") << 1 << "辛酉" << "鸡";
        // Year 1 is 辛酉, index 57, and year 4 is three steps on, where 60 wraps to 0, 甲子. 1984 lies
        // 1980 years later, 33 full cycles.
        QTest::newRow("4") << 4 << "甲子" << "鼠";
        QTest::newRow("1984") << 1984 << "甲子" << "鼠";
    }

    void yearsAroundTheCommonEra()
    {
        QFETCH(int, year);
        // July 1 lies after 立春, so the stem-branch is the one for the Gregorian year itself.
        QTEST(qen::ChineseNames::ganZhi(qen::LunarArithmetic::yearGanZhi(year, 7, 1)), "ganZhi");
        QTEST(qen::ChineseNames::animal(qen::LunarArithmetic::zodiac(year)), "animal");
    }

    // solarTerm's index runs from 小寒 as 0 to 冬至 as 23, in calendar order from January; minutes may
    // be off by one.
    void solarTermInstant()
    {
        // 2010: 小寒 1-5 19:09, 冬至 12-22 07:38 China time.
        const qen::SolarTermTime minorCold = qen::LunarArithmetic::solarTerm(2010, 0);
        QCOMPARE(minorCold.month, 1);
        QCOMPARE(minorCold.day, 5);
        QCOMPARE(minorCold.hour, 19);
        QVERIFY(qAbs(minorCold.minute - 9) <= 1);
        const qen::SolarTermTime solstice = qen::LunarArithmetic::solarTerm(2010, 23);
        QCOMPARE(QList<int>({solstice.month, solstice.day, solstice.hour}), QList<int>({12, 22, 7}));
        QVERIFY(qAbs(solstice.minute - 38) <= 1);
    }

    // Each name lookup takes an index into its own table and returns an empty string outside it:
    // stem-branches 0–59, animals below 12, solar terms below 24, lunar days 1–30 and months up to
    // 12.
    void namesOutsideTheirTablesAreEmpty()
    {
        using qen::ChineseNames;
        QVERIFY(ChineseNames::ganZhi(-1).isEmpty() && ChineseNames::ganZhi(60).isEmpty());
        QCOMPARE(ChineseNames::ganZhi(0), QStringLiteral("甲子"));
        QCOMPARE(ChineseNames::ganZhi(59), QStringLiteral("癸亥"));
        QVERIFY(ChineseNames::animal(12).isEmpty() && ChineseNames::starSign(-1).isEmpty());
        QVERIFY(ChineseNames::solarTerm(24).isEmpty() && ChineseNames::lunarDay(0).isEmpty());
        QVERIFY(ChineseNames::lunarDay(31).isEmpty() && ChineseNames::lunarMonth(13).isEmpty());
    }
};

QTEST_GUILESS_MAIN(LunarTextsTest)
#include "LunarTextsTest.moc"
