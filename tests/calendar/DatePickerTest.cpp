// TChnCalendarPicker driven offscreen: its date, the lunar text, typed dates, the drop-down and
// the fault of the first show (a date set before it must survive, and the drop-down's texts must match).
#include "MonthGrid.h"
#include "TChnCalendar.h"
#include "TChnCalendarPicker.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

QDateTime at(int y, int m, int d, int hour = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hour, 0));
}

struct Form
{
    QWidget window;
    TChnCalendarPicker *picker;
    QLineEdit *after;   // the field after the picker
    Form()
        : picker(new TChnCalendarPicker(&window))
        , after(new QLineEdit(&window))
    {
        picker->setObjectName(QStringLiteral("bfdate"));
        picker->move(105, 69);
        after->move(105, 120);
        window.resize(400, 300);
    }
    void show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("form not exposed");
    }
    QLineEdit *edit(const char *name) { return picker->findChild<QLineEdit *>(QLatin1String(name)); }
    QStringList edits() { return {edit("YearEdit")->text(), edit("MonthEdit")->text(), edit("DayEdit")->text()}; }
    // Clicks into a box, selects what it holds and types keys.
    void typeInto(const char *box, const QString &keys)
    {
        QTest::mouseClick(edit(box), Qt::LeftButton);
        QVERIFY(edit(box)->hasFocus());
        QTest::keyClick(edit(box), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit(box), keys);
    }
    void open() { QTest::mouseClick(picker->findChild<QWidget *>(QStringLiteral("UpDownBtn")), Qt::LeftButton); }
    // Clicks a day of the month the open drop-down shows.
    void clickDay(int day)
    {
        TChnCalendar *calendar = picker->chnCalendar();
        auto *grid = calendar->findChild<qen::MonthGrid *>(QStringLiteral("Grid"));
        for (int i = 1; i <= 37; ++i) {
            if (calendar->cell(i).Visible && calendar->cell(i).Index == day) {
                QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect((i - 1) % 7 + 1, (i - 1) / 7 + 1).center());
                return;
            }
        }
        QFAIL("no such day shown");
    }
};

// The year menu's items: every year the drop-down offers by name.
QList<int> offeredYears(TChnCalendar *calendar)
{
    QList<int> years;
    for (QAction *item : calendar->findChild<QMenu *>(QStringLiteral("MenuYear"))->findChildren<QAction *>()) {
        bool ok = false;
        const int year = item->data().toInt(&ok);
        if (ok && item->data().isValid())
            years << year;
    }
    return years;
}

// The field's lunar text of a date, computed afresh.
QString lunarText(const QDate &date)
{
    TChnCal cal;
    cal.setDateTime(QDateTime(date, QTime(0, 0)));
    return cal.cnYearGanZhi() + cal.cnYearAnimal() + cal.cnMonth() + cal.cnDay();
}

} // namespace

class DatePickerTest final : public QObject
{
    Q_OBJECT

private slots:
    void createdState()
    {
        Form f;
        QVERIFY(!f.picker->dateTime().isValid());
        QCOMPARE(f.picker->size(), QSize(170, 21));
        QCOMPARE(f.edits().at(0), QDate::currentDate().toString("yyyy"));
        QCOMPARE(f.picker->cnDateColor(), 32768);
        QCOMPARE(f.picker->buttonColor(), 8388736);
        f.show();
        QCOMPARE(f.picker->dateTime().date(), QDate::currentDate());
        QVERIFY(!f.picker->cnDate().isEmpty());
    }

    void aDateSetBeforeTheFirstShowSurvivesIt()
    {
        Form f;
        f.picker->setDateTime(at(2010, 11, 29));
        f.show();
        QCOMPARE(f.picker->dateTime(), at(2010, 11, 29));
        QCOMPARE(f.edits(), QStringList({"2010", "11", "29"}));
        // The event dialog reads the drop-down's lunar text without ever opening it.
        QCOMPARE(f.picker->chnCalendar()->cnDate(), QStringLiteral("十月廿四"));
        QCOMPARE(f.picker->chnCalendar()->dateTime(), at(2010, 11, 29));
    }

    void theDropDownFollowsEveryDateSet()
    {
        Form f;
        f.show();
        f.picker->setDateTime(at(2009, 6, 23));
        QCOMPARE(f.picker->chnCalendar()->cnDate(), QStringLiteral("闰五初一"));
        f.open();
        QVERIFY(f.picker->dropDownForm()->isVisible());
        QCOMPARE(f.picker->chnCalendar()->dateTime().date(), QDate(2009, 6, 23));
    }

    void settingTheDate()
    {
        Form f;
        f.show();
        QSignalSpy changed(f.picker, &TChnCalendarPicker::changed);
        f.picker->setDateTime(at(2010, 11, 29, 8));
        QCOMPARE(f.edits(), QStringList({"2010", "11", "29"}));
        QCOMPARE(f.picker->cnDate(), QStringLiteral("庚寅虎十月廿四"));
        f.picker->setDateTime(at(2010, 11, 29, 8));
        QCOMPARE(changed.count(), 0);
    }

    void aDateOutsideTheLunarRangeKeepsTheText()
    {
        Form f;
        f.show();
        f.picker->setDateTime(at(2010, 11, 29));
        f.picker->setDateTime(at(2101, 3, 4));
        QCOMPARE(f.edits(), QStringList({"2101", "3", "4"}));
        QCOMPARE(f.picker->cnDate(), QStringLiteral("庚寅虎十月廿四"));
        QCOMPARE(f.picker->dateTime(), at(2101, 3, 4));
    }

    // Typed into the three boxes as a person does: each box takes effect as it is typed, once the
    // three form a real date of the years 1 to 2100. Leaving the field keeps what was typed:
    // an impossible date stays for the user to correct (the form refuses it), never the old date
    // put back behind the user's back; like a real date it shows without leading zeros.
    void typedDatesTakeEffect_data()
    {
        QTest::addColumn<QStringList>("typed");   // year, month, day; empty: the box is skipped
        QTest::addColumn<QDate>("kept");
        QTest::addColumn<QStringList>("shown");   // the boxes once the field is left
        QTest::addColumn<bool>("real");           // whether the boxes hold a real date then
        QTest::newRow("a whole date") << QStringList{"2015", "3", "1"} << QDate(2015, 3, 1) << QStringList{"2015", "3", "1"} << true;
        QTest::newRow("leap day") << QStringList{"2024", "2", "29"} << QDate(2024, 2, 29) << QStringList{"2024", "2", "29"} << true;
        QTest::newRow("leading zero") << QStringList{"", "03", ""} << QDate(2010, 3, 10) << QStringList{"2010", "3", "10"} << true;
        // "3" on the way to "30" was a real date and took effect; "30" is not and stays as typed.
        QTest::newRow("no such day") << QStringList{"", "", "30"} << QDate(2010, 2, 3) << QStringList{"2010", "2", "30"} << false;
        QTest::newRow("no such month") << QStringList{"", "13", ""} << QDate(2010, 1, 10) << QStringList{"2010", "13", "10"} << false;
        QTest::newRow("not a number") << QStringList{"20x5", "", ""} << QDate(2010, 2, 10) << QStringList{"20x5", "2", "10"} << false;
        QTest::newRow("year past 2100") << QStringList{"2101", "", ""} << QDate(2010, 2, 10) << QStringList{"2101", "2", "10"} << false;
        QTest::newRow("year 1900") << QStringList{"1900", "", ""} << QDate(1900, 2, 10) << QStringList{"1900", "2", "10"} << true;
        QTest::newRow("no such day, leading zeros") << QStringList{"", "02", "030"} << QDate(2010, 2, 3) << QStringList{"2010", "2", "30"} << false;
    }

    void typedDatesTakeEffect()
    {
        QFETCH(QStringList, typed);
        QFETCH(QDate, kept);
        QFETCH(QStringList, shown);
        QFETCH(bool, real);
        Form f;
        f.show();
        f.picker->setDateTime(at(2010, 2, 10));
        QSignalSpy changed(f.picker, &TChnCalendarPicker::changed);
        const char *boxes[] = {"YearEdit", "MonthEdit", "DayEdit"};
        for (int i = 0; i < 3; ++i) {
            if (!typed.at(i).isEmpty())
                f.typeInto(boxes[i], typed.at(i));
        }
        // In effect before any box is left.
        QCOMPARE(f.picker->dateTime().date(), kept);
        QCOMPARE(changed.count() > 0, kept != QDate(2010, 2, 10));
        QTest::mouseClick(f.after, Qt::LeftButton);   // leave the field
        QVERIFY(f.after->hasFocus());
        QCOMPARE(f.picker->dateTime().date(), kept);
        QCOMPARE(f.edits(), shown);
        QCOMPARE(f.picker->typedDate().isValid(), real);
        QCOMPARE(f.picker->chnCalendar()->dateTime().date(), kept);
        // OK's step: a real date is taken as it stands, an impossible one is left as typed.
        QCOMPARE(f.picker->takeTypedDate(), real);
        QCOMPARE(f.edits(), shown);
    }

    // Focused by a click or Tab, a box selects its number; "-" or "/" moves on to the next box,
    // and so does a part that is full, as in every date field of the suite.
    void typedLikeEveryDateField_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("click, dashes") << "click" << "2015-3-1" << QDate(2015, 3, 1);
        QTest::newRow("click, slashes") << "click" << "2015/12/25" << QDate(2015, 12, 25);
        QTest::newRow("tab, dashes") << "tab" << "2015-3-1" << QDate(2015, 3, 1);
        QTest::newRow("a month that may grow") << "click" << "2015-1-5" << QDate(2015, 1, 5);
        QTest::newRow("digits only") << "click" << "20150301" << QDate(2015, 3, 1);
        QTest::newRow("short digits") << "tab" << "201531" << QDate(2015, 3, 1);
        QTest::newRow("year 1") << "click" << "1-2-3" << QDate(1, 2, 3);
    }
    void typedLikeEveryDateField()
    {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        Form f;
        f.show();
        f.picker->setDateTime(at(2010, 2, 10));
        QLineEdit *year = f.edit("YearEdit");
        f.after->setFocus();
        if (how == QLatin1String("click")) {
            QTest::mouseClick(year, Qt::LeftButton, {}, QPoint(2, year->height() / 2));
        } else {
            f.edit("MonthEdit")->setFocus();
            QTest::keyClick(f.edit("MonthEdit"), Qt::Key_Backtab, Qt::ShiftModifier);
        }
        QVERIFY(year->hasFocus());
        QCOMPARE(year->selectedText(), QStringLiteral("2010"));
        for (QChar key : typed)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        QCOMPARE(f.picker->dateTime().date(), date);
        QTest::mouseClick(f.after, Qt::LeftButton);
        QCOMPARE(f.edits(), QStringList({date.toString("yyyy"), QString::number(date.month()), QString::number(date.day())}));
        QVERIFY(f.picker->takeTypedDate());
        QCOMPARE(f.picker->shownCnDate(), lunarText(date));
    }

    // Beside the boxes stands the lunar text of the date they show, or none while they show no
    // date the field holds: never another day's text.
    void theLunarTextIsThatOfTheDateShown()
    {
        Form f;
        f.show();
        f.picker->setDateTime(at(2010, 2, 10));
        f.typeInto("DayEdit", QStringLiteral("28"));
        QCOMPARE(f.picker->shownCnDate(), lunarText(QDate(2010, 2, 28)));
        f.typeInto("DayEdit", QStringLiteral("30"));
        QCOMPARE(f.picker->shownCnDate(), QString());
        f.typeInto("DayEdit", QStringLiteral("3"));
        QCOMPARE(f.picker->shownCnDate(), lunarText(QDate(2010, 2, 3)));
        f.typeInto("YearEdit", QStringLiteral("201"));   // on the way to 2015
        QCOMPARE(f.picker->dateTime().date(), QDate(2010, 2, 3));
        QCOMPARE(f.picker->shownCnDate(), QString());
        QTest::keyClicks(f.edit("YearEdit"), QStringLiteral("5"));
        QCOMPARE(f.picker->shownCnDate(), lunarText(QDate(2015, 2, 3)));
    }

    // A form closed while a date was being typed, or a record opened again on the same date,
    // shows the date it is given, never the text left behind.
    void anAbandonedTextIsNotKept_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("form closed and shown again") << true;
        QTest::newRow("same date set again") << false;
    }
    void anAbandonedTextIsNotKept()
    {
        QFETCH(bool, closed);
        Form f;
        f.show();
        f.picker->setDateTime(at(2026, 12, 3));
        QTest::mouseClick(f.edit("DayEdit"), Qt::LeftButton);
        QTest::keyClick(f.edit("DayEdit"), Qt::Key_End);
        QTest::keyClicks(f.edit("DayEdit"), QStringLiteral("5"));
        QCOMPARE(f.edits(), QStringList({"2026", "12", "35"}));
        if (closed) {
            f.window.hide();
            f.show();
        } else {
            f.picker->setDateTime(at(2026, 12, 3));
        }
        QCOMPARE(f.edits(), QStringList({"2026", "12", "3"}));
        QVERIFY(f.picker->takeTypedDate());
        QCOMPARE(f.picker->shownCnDate(), lunarText(QDate(2026, 12, 3)));
    }

    // The drop-down offers the years 1 to 2100, by its up-down and its year menu; the field takes
    // every one of them with its lunar text, and refuses the years beyond.
    void takesExactlyTheYearsTheDropDownOffers()
    {
        Form f;
        f.show();
        f.picker->setDateTime(at(2010, 2, 10));
        f.open();
        TChnCalendar *calendar = f.picker->chnCalendar();
        auto *upDownYear = calendar->findChild<QSpinBox *>(QStringLiteral("UpDownYear"));
        QList<int> years = offeredYears(calendar);
        QVERIFY(years.contains(10) && years.contains(1890) && years.contains(2099));
        years << upDownYear->minimum() << upDownYear->maximum();
        for (int year : years) {
            f.edit("YearEdit")->setText(QString::number(year));
            QVERIFY2(f.picker->takeTypedDate(), qPrintable(QString::number(year)));
            QCOMPARE(f.picker->dateTime().date(), QDate(year, 2, 10));
            QCOMPARE(f.picker->shownCnDate(), lunarText(QDate(year, 2, 10)));
            QVERIFY(!f.picker->shownCnDate().isEmpty());
        }
        for (int year : {upDownYear->minimum() - 1, upDownYear->maximum() + 1}) {
            f.edit("YearEdit")->setText(QString::number(year));
            QVERIFY2(!f.picker->takeTypedDate(), qPrintable(QString::number(year)));
        }
    }

    // A day picked in an early year of the menu is the field's date, and the field takes it.
    void aDayPickedInAnEarlyYearIsTaken()
    {
        Form f;
        f.show();
        f.picker->setDateTime(at(2010, 2, 10));
        f.open();
        QVERIFY(QTest::qWaitForWindowExposed(f.picker->dropDownForm()));
        QAction *ten = nullptr;
        for (QAction *item : f.picker->chnCalendar()->findChild<QMenu *>(QStringLiteral("MenuYear"))->findChildren<QAction *>())
            if (item->data() == QVariant(10))
                ten = item;
        QVERIFY(ten);
        ten->trigger();
        f.clickDay(5);
        QCOMPARE(f.picker->dateTime(), at(10, 2, 5));
        QCOMPARE(f.edits(), QStringList({"0010", "2", "5"}));
        QVERIFY(f.picker->takeTypedDate());
        QCOMPARE(f.picker->shownCnDate(), lunarText(QDate(10, 2, 5)));
    }

    void editFallbacks_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QDate>("opened");
        const QDate today = QDate::currentDate();
        QTest::newRow("non-numeric year") << "x" << "3" << "5" << QDate(today.year(), 3, 5);
        QTest::newRow("impossible date") << "2010" << "2" << "30" << today;
        QTest::newRow("empty day") << "2010" << "3" << "" << QDate(2010, 3, 1).addDays(qMin(today.day(), 31) - 1);
    }

    void editFallbacks()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QDate, opened);
        Form f;
        f.show();
        f.edit("YearEdit")->setText(year);
        f.edit("MonthEdit")->setText(month);
        f.edit("DayEdit")->setText(day);
        f.open();
        QCOMPARE(f.picker->chnCalendar()->dateTime().date(), opened);
    }

    void pickingADayClosesTheDropDown()
    {
        Form f;
        f.show();
        f.picker->setDateTime(at(2011, 1, 15, 14));
        QSignalSpy changed(f.picker, &TChnCalendarPicker::changed);
        f.open();
        QVERIFY(QTest::qWaitForWindowExposed(f.picker->dropDownForm()));
        auto *grid = f.picker->chnCalendar()->findChild<qen::MonthGrid *>(QStringLiteral("Grid"));
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(2, 3).center()); // Monday 10 January
        QCOMPARE(f.picker->dateTime(), at(2011, 1, 10));
        QVERIFY(!f.picker->dropDownForm()->isVisible());
        QCOMPARE(f.picker->cnDate(), QStringLiteral("庚寅虎腊月初七"));
        QVERIFY(changed.count() >= 1);
    }

    void browsingMonthsRaisesChangeButKeepsTheDate()
    {
        Form f;
        f.show();
        f.picker->setDateTime(at(2011, 1, 15));
        f.open();
        QSignalSpy changed(f.picker, &TChnCalendarPicker::changed);
        f.picker->chnCalendar()->findChild<QSpinBox *>(QStringLiteral("UpDownMonth"))->stepBy(1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.picker->chnCalendar()->dateTime().date(), QDate(2011, 2, 15));
        QCOMPARE(f.picker->dateTime(), at(2011, 1, 15));
    }

    void opensAboveNearTheLowerScreenEdge()
    {
        Form f;
        const QRect work = f.window.screen()->availableGeometry();
        f.window.move(work.left() + 10, work.bottom() - 120);
        f.window.resize(300, 100);
        f.picker->move(10, 60);
        f.show();
        f.open();
        const QRect form = f.picker->dropDownForm()->geometry();
        const QPoint pickerTop = f.picker->mapToGlobal(QPoint(0, 0));
        QVERIFY2(form.bottom() < pickerTop.y(), qPrintable(QStringLiteral("form %1..%2, picker at %3")
                                                             .arg(form.top()).arg(form.bottom()).arg(pickerTop.y())));
        QCOMPARE(form.height(), 253);
    }
};

QTEST_MAIN(DatePickerTest)
#include "DatePickerTest.moc"
