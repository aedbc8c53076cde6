// TChnCalendar driven offscreen: its date logic, cells, steps, menus, grid clicks and keys.
#include "CalendarBackground.h"
#include "MonthGrid.h"
#include "TChnCalendar.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

// The time defaults to midnight, which is where month steps and clicks leave the time.
QDateTime at(int y, int m, int d, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hour, minute));
}

// Shows a calendar and waits until it is exposed, because the window fills in today, its title and
// its menus only on first show. A failed exposure only warns.
struct Shown
{
    TChnCalendar calendar;
    Shown()
    {
        calendar.show();
        if (!QTest::qWaitForWindowExposed(&calendar))
            qWarning("calendar not exposed");
    }
    // Children are found by object name, so renaming "Grid", the up-downs, the labels or the menu
    // actions breaks these lookups.
    qen::MonthGrid *grid() { return calendar.findChild<qen::MonthGrid *>(QStringLiteral("Grid")); }
    QSpinBox *upDown(const char *name) { return calendar.findChild<QSpinBox *>(QLatin1String(name)); }
    QLabel *label(const char *name) { return calendar.findChild<QLabel *>(QLatin1String(name)); }
    // Clicks the centre of the grid's own rectangle for that column and row, so the click follows
    // any layout change.
    void clickCell(int column, int row)
    {
        QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(column, row).center());
    }
    QAction *action(const QString &name) { return calendar.findChild<QAction *>(name); }
};

} // namespace

class MonthControlTest final : public QObject
{
    Q_OBJECT

private slots:
    void beforeAndAfterTheWindowExists()
    {
        TChnCalendar calendar;
        QVERIFY(!calendar.dateTime().isValid());
        QVERIFY(calendar.cnDate().isEmpty());
        QVERIFY(!calendar.showTitle());
        // 313 x 253 is the size before showing; once the title is on, the grid sits at 8,40.
        QCOMPARE(calendar.size(), QSize(313, 253));
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        QCOMPARE(calendar.dateTime().date(), QDate::currentDate());
        QVERIFY(calendar.showTitle());
        QVERIFY(!calendar.cnDate().isEmpty());
        QVERIFY(calendar.findChild<QAction *>(QStringLiteral("MenuYear_ToDay")));
        QCOMPARE(calendar.findChild<qen::MonthGrid *>(QStringLiteral("Grid"))->geometry(), QRect(8, 40, 298, 186));
    }

    void aDateSetBeforeTheFirstShowIsKept()
    {
        TChnCalendar calendar;
        calendar.setDateTime(at(2010, 11, 29));
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        QCOMPARE(calendar.dateTime(), at(2010, 11, 29));
        QCOMPARE(calendar.cnDate(), QStringLiteral("十月廿四"));
    }

    void chosenDateTexts()
    {
        Shown s;
        s.calendar.setDateTime(at(2010, 11, 29, 15, 30));
        QCOMPARE(s.calendar.cnMonth(), QStringLiteral("十月"));
        QCOMPARE(s.calendar.cnDay(), QStringLiteral("廿四"));
        QCOMPARE(s.calendar.cnDate(), QStringLiteral("十月廿四"));
        QCOMPARE(s.label("lblDateInf")->text(), QStringLiteral("2010-11-29 农历十月廿四"));
        QCOMPARE(s.label("lblYear")->text(), QStringLiteral("2010"));
        QCOMPARE(s.label("lblMonth")->text(), QStringLiteral("11"));
        QCOMPARE(s.upDown("UpDownYear")->value(), 2010);
        QCOMPARE(s.upDown("UpDownMonth")->value(), 11);
        // Cells 40, 41 and 42 hold the star sign, the year stem-branch and the animal year, not
        // days.
        QCOMPARE(s.calendar.cell(40).Caption, QStringLiteral("射手"));
        QCOMPARE(s.calendar.cell(41).Caption, QStringLiteral("庚寅"));
        QCOMPARE(s.calendar.cell(42).Caption, QStringLiteral("虎年"));
        // 29 November 2010 is a Monday of a month that began on a Monday: cell 2 + 28.
        QVERIFY(s.calendar.cell(30).Selected);
        // Cell c sits at grid column (c - 1) % 7 + 1 and row (c - 1) / 7 + 1, because column 0 and
        // row 0 hold no day cells: cell 30 gives column 2, row 5.
        QCOMPARE(QPoint(s.grid()->currentColumn(), s.grid()->currentRow()), QPoint(2, 5));
    }

    void infoLineBefore1949ShowsTheEra()
    {
        Shown s;
        s.calendar.setDateTime(at(1900, 1, 1));
        // Before 1949 the info line starts with the era text instead of the Gregorian date,
        // followed by the lunar month and day.
        QCOMPARE(s.label("lblDateInf")->text(), QStringLiteral("[清]德宗 爱新觉罗载湉 光绪26年 农历腊月初一"));
    }

    // changed fires only when the stored value differs. The out-of-range 2101 date and the invalid
    // year-0 date are dropped without a signal and leave the last date in place.
    void changeOnlyForANewValue()
    {
        Shown s;
        s.calendar.setDateTime(at(2010, 11, 29));
        QSignalSpy changed(&s.calendar, &TChnCalendar::changed);
        s.calendar.setDateTime(at(2010, 11, 29));
        QCOMPARE(changed.count(), 0);
        // A difference of one minute already counts as a new value.
        s.calendar.setDateTime(at(2010, 11, 29, 0, 1));
        QCOMPARE(changed.count(), 1);
        s.calendar.setDateTime(at(2101, 1, 1));
        s.calendar.setDateTime(QDateTime(QDate(0, 1, 1), QTime()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(s.calendar.dateTime(), at(2010, 11, 29, 0, 1));
    }

    void todayAfterNowRaisesChange()
    {
        Shown s; // the window set "now" with its time of day
        QSignalSpy changed(&s.calendar, &TChnCalendar::changed);
        // The shown window holds the current time of day, so midnight today differs from it and
        // raises one change.
        s.calendar.setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        QCOMPARE(changed.count(), 1);
    }

    // January 2011 starts on a Saturday, whose cell is 6 % 7 + 1 = 7, so cells 1–6 stay hidden and
    // days 1–31 fill cells 7–37.
    void monthStartingOnSaturdayWith31Days()
    {
        Shown s;
        s.calendar.setDateTime(at(2011, 1, 15));
        for (int i = 1; i <= 6; ++i)
            QVERIFY(!s.calendar.cell(i).Visible);
        for (int i = 7; i <= 37; ++i) {
            QVERIFY(s.calendar.cell(i).Visible);
            QCOMPARE(s.calendar.cell(i).Index, i - 6);
        }
        QVERIFY(!s.calendar.cell(38).Visible && !s.calendar.cell(39).Visible);
        QCOMPARE(s.calendar.cell(40).Caption, QStringLiteral("摩羯"));
        QCOMPARE(s.calendar.cell(41).Caption, QStringLiteral("庚寅"));
        QCOMPARE(s.calendar.cell(42).Caption, QStringLiteral("虎年"));
        // weekNumber takes a grid row. Row 1 holds 1 January 2011 and reads 52, carried on from
        // the previous year; row 6 reads 5.
        QCOMPARE(s.calendar.weekNumber(1), QStringLiteral("52"));
        QCOMPARE(s.calendar.weekNumber(6), QStringLiteral("5"));
    }

    void weekendNumbersRed()
    {
        Shown s;
        s.calendar.setDateTime(at(2010, 11, 29));
        // With cell 1 on Sunday, i % 7 == 1 is a Sunday and i % 7 == 0 is a Saturday. Both get
        // 255, and every other day gets the date colour.
        for (int i = 2; i <= 31; ++i)
            QCOMPARE(s.calendar.cell(i).Color, (i % 7 == 1 || i % 7 == 0) ? 255 : s.calendar.colorDate());
    }

    // The lower caption follows a priority. A lunar festival beats a solar term and a Gregorian
    // festival; a Gregorian festival beats a lunar month's first day, which shows the month name
    // in red; and that beats the plain lunar day.
    void lowerTextPriority_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("colour");
        QTest::newRow("lunar day") << QDate(2010, 11, 29) << "廿四" << "ColorCnDate";
        QTest::newRow("first of a lunar month") << QDate(2010, 11, 6) << "十月" << "red";
        QTest::newRow("first of a leap month") << QDate(2009, 6, 23) << "闰五" << "red";
        QTest::newRow("Gregorian festival on a first") << QDate(2011, 7, 1) << "建党节" << "ColorHoliday";
        QTest::newRow("solar term") << QDate(2010, 11, 22) << "小雪" << "ColorLunarHolDay";
        QTest::newRow("solar term and lunar festival") << QDate(1992, 6, 5) << "端午节" << "ColorCnHolDay";
        QTest::newRow("both festivals") << QDate(2010, 2, 14) << "春节" << "ColorCnHolDay";
    }

    void lowerTextPriority()
    {
        QFETCH(QDate, date);
        QFETCH(QString, caption);
        QFETCH(QString, colour);
        Shown s;
        s.calendar.setDateTime(QDateTime(date, QTime()));
        // dayOfWeek gives 1 for Monday up to 7 for Sunday. % 7 + 1 turns Sunday into cell 1, so a
        // month beginning on a Monday starts at cell 2.
        const int first = QDate(date.year(), date.month(), 1).dayOfWeek() % 7 + 1;
        const TcnDateInf &cell = s.calendar.cell(first + date.day() - 1);
        QCOMPARE(cell.cnCaption, caption);
        const QMap<QString, int> colours {{"ColorCnDate", s.calendar.colorCnDate()}, {"red", 255},
                                          {"ColorHoliday", s.calendar.colorHoliday()},
                                          {"ColorLunarHolDay", s.calendar.colorLunarHolDay()},
                                          {"ColorCnHolDay", s.calendar.colorCnHolDay()}};
        QCOMPARE(cell.cnColor, colours.value(colour));
    }

    void holidayColourAppliesAtOnce()
    {
        Shown s;
        s.calendar.setDateTime(at(2010, 10, 15)); // 国庆节 on the 1st, a Friday: cell 6
        QCOMPARE(s.calendar.cell(6).cnCaption, QStringLiteral("国庆节"));
        // The new colour reaches an already built cell without the date being set again.
        s.calendar.setColorHoliday(16711680);
        QCOMPARE(s.calendar.cell(6).cnColor, 16711680);
    }

    // A month step keeps the day where it can and clamps it to the month's length; it does nothing
    // below year 1 or past 2100.
    void monthUpDown_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QDate>("to");
        QTest::newRow("31 Jan to 28 Feb") << at(2011, 1, 31, 10) << 1 << QDate(2011, 2, 28);
        QTest::newRow("31 Jan to 29 Feb") << at(2012, 1, 31) << 1 << QDate(2012, 2, 29);
        QTest::newRow("December to January") << at(2010, 12, 15) << 1 << QDate(2011, 1, 15);
        QTest::newRow("January to December") << at(2011, 1, 15) << -1 << QDate(2010, 12, 15);
        QTest::newRow("no step before year 1") << at(1, 1, 15) << -1 << QDate(1, 1, 15);
        QTest::newRow("no step after 2100") << at(2100, 12, 15) << 1 << QDate(2100, 12, 15);
    }

    void monthUpDown()
    {
        QFETCH(QDateTime, from);
        QFETCH(int, steps);
        QFETCH(QDate, to);
        Shown s;
        s.calendar.setDateTime(from);
        s.upDown("UpDownMonth")->stepBy(steps);
        QCOMPARE(s.calendar.dateTime().date(), to);
        QCOMPARE(s.upDown("UpDownMonth")->value(), to.month());
        QCOMPARE(s.upDown("UpDownYear")->value(), to.year());
        // Only a real move is checked for midnight; the first row starts at 10:00 and must land on
        // 00:00.
        if (to != from.date())
            QCOMPARE(s.calendar.dateTime().time(), QTime(0, 0));
    }

    // Typed digits, Backspace and Return are ignored by both up-downs, while the Up key still
    // steps the year.
    void upDownsTakeNoTypedText()
    {
        Shown s;
        s.calendar.setDateTime(at(2012, 5, 20));
        for (const char *name : {"UpDownYear", "UpDownMonth"}) {
            QSpinBox *upDown = s.upDown(name);
            upDown->setFocus();
            QTest::keyClicks(upDown, QStringLiteral("19"));
            QTest::keyClick(upDown, Qt::Key_Backspace);
            QTest::keyClick(upDown, Qt::Key_Return);
        }
        QCOMPARE(s.calendar.dateTime().date(), QDate(2012, 5, 20));
        QTest::keyClick(s.upDown("UpDownYear"), Qt::Key_Up);
        QCOMPARE(s.calendar.dateTime().date(), QDate(2013, 5, 20));
    }

    void yearUpDownKeepsADay()
    {
        Shown s;
        s.calendar.setDateTime(at(2012, 2, 29));
        s.upDown("UpDownYear")->stepBy(1);
        // 2013 has no 29 February, so the day clamps to 28.
        QCOMPARE(s.calendar.dateTime().date(), QDate(2013, 2, 28));
    }

    void clickingADay()
    {
        Shown s;
        s.calendar.setDateTime(at(2011, 1, 15, 9, 45));
        QSignalSpy changed(&s.calendar, &TChnCalendar::changed);
        QSignalSpy clicked(&s.calendar, &TChnCalendar::dateClicked);
        QSignalSpy selected(&s.calendar, &TChnCalendar::dateSelected);
        // Monday 10 January 2011 is cell 7 + 9 = 16, at column (16 - 1) % 7 + 1 = 2 and row (16 -
        // 1) / 7 + 1 = 3. The time goes to midnight, and the click raises changed, dateClicked and
        // dateSelected once each.
        s.clickCell(2, 3); // Monday 10 January
        QCOMPARE(s.calendar.dateTime(), at(2011, 1, 10));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(selected.count(), 1);
    }

    void clickingAHiddenCellDoesNothing()
    {
        Shown s;
        s.calendar.setDateTime(at(2011, 1, 15));
        QSignalSpy changed(&s.calendar, &TChnCalendar::changed);
        QSignalSpy selected(&s.calendar, &TChnCalendar::dateSelected);
        const QPoint before(s.grid()->currentColumn(), s.grid()->currentRow());
        // Column 1, row 1 is cell 1, an empty cell before the 1st; column 0 and row 0 hold no
        // days.
        s.clickCell(1, 1);
        s.clickCell(0, 3);
        s.clickCell(3, 0);
        QCOMPARE(s.calendar.dateTime(), at(2011, 1, 15));
        QCOMPARE(QPoint(s.grid()->currentColumn(), s.grid()->currentRow()), before);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(selected.count(), 0);
    }

    // Keys that would land on an empty cell or outside the seven day columns leave the date
    // unchanged.
    void arrowKeys()
    {
        Shown s;
        s.calendar.setDateTime(at(2011, 1, 1)); // Saturday, cell 7
        s.grid()->setFocus();
        QTest::keyClick(s.grid(), Qt::Key_Left); // cell 6 is empty
        QCOMPARE(s.calendar.dateTime().date(), QDate(2011, 1, 1));
        QTest::keyClick(s.grid(), Qt::Key_Right); // column 8
        QCOMPARE(s.calendar.dateTime().date(), QDate(2011, 1, 1));
        // Down from cell 7 lands on cell 14, 8 January; Left then reaches cell 13, 7 January.
        QTest::keyClick(s.grid(), Qt::Key_Down);
        QCOMPARE(s.calendar.dateTime().date(), QDate(2011, 1, 8));
        QTest::keyClick(s.grid(), Qt::Key_Left);
        QCOMPARE(s.calendar.dateTime().date(), QDate(2011, 1, 7));
    }

    void titleAndMenus()
    {
        Shown s;
        s.calendar.setDateTime(at(2010, 11, 29));
        // Month actions are numbered from 0, and 29 November becomes 28 February 2010 because the
        // day is clamped.
        s.action(QStringLiteral("MenuMonth_1"))->trigger(); // February
        QCOMPARE(s.calendar.dateTime().date(), QDate(2010, 2, 28));
        QMenu *decade = s.calendar.findChild<QMenu *>(QStringLiteral("MenuYear_10")); // 2000..2009
        QVERIFY(decade);
        QCOMPARE(decade->title(), QStringLiteral("2000"));
        // Action 8 of the 2000s menu picks 2008, and the month and day stay at 28 February.
        decade->actions().at(8)->trigger();
        QCOMPARE(s.calendar.dateTime().date(), QDate(2008, 2, 28));
        QMenu *history = s.calendar.findChild<QMenu *>(QStringLiteral("MenuYear_History_18"));
        QCOMPARE(history->title(), QStringLiteral("1800"));
        QCOMPARE(history->actions().first()->text(), QStringLiteral("1810"));
        QCOMPARE(history->actions().last()->text(), QStringLiteral("1900"));
        // A click on the today label moves the date to the current day.
        QTest::mouseClick(s.label("lblToday"), Qt::LeftButton);
        QCOMPARE(s.calendar.dateTime().date(), QDate::currentDate());
    }

    void titleAndWeekNumberLayout()
    {
        Shown s;
        s.calendar.setShowTitle(false);
        // Without the title, the grid fills the window up to a 2-pixel margin and the up-downs are
        // hidden.
        QCOMPARE(s.grid()->geometry(), QRect(2, 2, 309, 249));
        QVERIFY(!s.upDown("UpDownYear")->isVisible());
        s.calendar.setShowTitle(true);
        QVERIFY(s.upDown("UpDownMonth")->isVisible());
        const int columnWidth = s.grid()->columnWidth(3);
        // Turning week numbers on adds an 18-pixel column 0, while the day columns keep their
        // width.
        s.calendar.setShowWeekNum(true);
        QCOMPARE(s.grid()->columnWidth(0), 18);
        QCOMPARE(s.grid()->columnWidth(3), columnWidth);
    }

    // At 100 the background stays untouched; at 50 red becomes (100 + 200) / 2 = 150; and 150
    // gives the same result as 50.
    void alphaBlend_data()
    {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("red");
        QTest::newRow("100 blends nothing") << 100 << 200;
        QTest::newRow("50 mixes equally") << 50 << 150;
        QTest::newRow("150 is 50") << 150 << 150;
    }

    void alphaBlend()
    {
        QFETCH(int, alpha);
        QImage background(4, 1, QImage::Format_RGB32);
        background.fill(qRgb(200, 200, 200));
        QImage picture(4, 1, QImage::Format_RGB32);
        picture.fill(qRgb(100, 0, 0));
        picture.setPixel(0, 0, qRgb(1, 2, 3)); // the key colour
        picture.setPixel(3, 0, qRgb(1, 2, 3));
        // Pixels in the key colour qRgb(1, 2, 3) leave the background as it was.
        qen::CalendarBackground::blend(background, picture, alpha);
        QCOMPARE(background.pixel(0, 0), qRgb(200, 200, 200));
        QCOMPARE(background.pixel(3, 0), qRgb(200, 200, 200));
        QFETCH(int, red);
        QCOMPARE(qRed(background.pixel(1, 0)), red);
    }

    void drawHooksCanReplaceTheText()
    {
        Shown s;
        s.calendar.setDateTime(at(2010, 11, 29));
        QList<int> days;
        // The hook receives each day number and may overwrite the text; November 2010 has 30 days,
        // so days 1 and 30 are the ends of the range.
        s.calendar.setOnDrawCnDateCell([&](QObject *, int day, QPainter &, const QRect &, bool, QString &text, bool &) {
            days << day;
            text = QStringLiteral("x");
        });
        // repaint paints at once, so the hook has already run before the check.
        s.grid()->repaint();
        QVERIFY(days.contains(1) && days.contains(30));
    }
};

QTEST_MAIN(MonthControlTest)
#include "MonthControlTest.moc"
