/*
 * Drives the customer-event dialog (TForm38) and the event-name catalogue (TForm37) through modal
 * handlers, and checks what NewCustomerEvent and EditCustomerEvent write to the sj table. Each
 * test builds a Fixture. The Fixture opens a program folder with one customer, points sj1 at that
 * customer's events, and reads rows back straight from AC3. A handler is registered with
 * onNextModal or whenModal before the call that opens a dialog, because it runs inside that
 * dialog's modal loop. The handler fills fields and clicks Button2 to confirm or Button3 to close,
 * capturing flags on the way. The test then compares the stored row, the recorded message boxes
 * and those flags. The date tests cover lunar texts, typed and abandoned dates, early years and
 * independence from the locale.
 */
#include "ModalDriving.h"
#include "ProgramDataFixture.h"

#include "CustomerEvents.h"
#include "LunarEventText.h"
#include "MonthGrid.h"
#include "TChnCalendar.h"
#include "TChnCalendarPicker.h"
#include "TForm37.h"
#include "TForm38.h"
#include "data/DateText.h"
#include "gui/DataGrid.h"
#include "gui/TForm8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace qen::test;

namespace {

// Texts of one sj row, one field per column that Fixture::row reads, so a test can compare any
// column without a dataset.
struct EventRow {
    QString txdate, sfll, ll, fl, yxj, bz, cid, cun, tx;
};

// A program folder with the data module, the two event windows and one customer.
class Fixture final : public ProgramDataFixture
{
public:
    // Both dialogs exist before any test registers a handler. sj1 is reopened on the new
    // customer's key, so the summary's dataset holds only this customer's events, and none at the
    // start.
    Fixture() : ProgramDataFixture(qen::SharedDialog::Delete | qen::SharedDialog::Input | qen::SharedDialog::Save)
    {
        catalogue = std::make_unique<TForm37>();
        dialog = std::make_unique<TForm38>();
        customer = {addCustomer(QStringLiteral("王芳")), QStringLiteral("王芳")};
        data.sj1->reopen(QStringLiteral("select * from sj where cid=?"), {customer.key});
    }

    // Inserts an event for the fixture customer with fl 生日, tx 否 and bz 旧备注, and returns its
    // qenid. txdate goes in unparsed, so a test can plant a date the dialog cannot read. Both sj1
    // and sj are reopened so the summary and the desktop each see the new row.
    qint64 addEvent(const QString &txdate, const QString &sfll, const QString &ll, const QString &yxj = QStringLiteral("重要"))
    {
        data.AC3.exec(QStringLiteral("insert into sj(cun,cid,fl,tx,yxj,bz,txdate,ll,sfll) values(?,?,?,?,?,?,?,?,?)"),
                      {customer.name, customer.key, QStringLiteral("生日"), QStringLiteral("否"), yxj,
                       QStringLiteral("旧备注"), txdate, ll, sfll});
        const qint64 id = data.AC3.lastInsertId();
        data.sj1->reopen();
        data.sj->reopen();
        return id;
    }

    // Reads through a separate Dataset on AC3, so the check sees the table itself and not what sj
    // or sj1 still hold.
    EventRow row(qint64 id)
    {
        qen::Dataset probe(&data.AC3, QStringLiteral("probe"));
        probe.reopen(QStringLiteral("select * from sj where qenid=?"), {id});
        auto f = [&](const char *c) { return probe.fieldText(QLatin1String(c)); };
        return {f("txdate"), f("sfll"), f("ll"), f("fl"), f("yxj"), f("bz"), f("cid"), f("cun"), f("tx")};
    }
    // Taken as the id of the row that a NewCustomerEvent call has just inserted.
    qint64 lastEventId() { return data.AC3.scalar(QStringLiteral("select max(qenid) from sj")).toLongLong(); }
    int eventCount() { return data.AC3.scalar(QStringLiteral("select count(*) from sj")).toInt(); }

    std::unique_ptr<TForm37> catalogue;
    std::unique_ptr<TForm38> dialog;
    EventCustomer customer;
};

// Sets the picker's value directly at midnight, without going through its year, month and day
// edits.
void setDate(TForm38 *f, const QDate &d)
{
    f->bfdate->setDateTime(QDateTime(d, QTime(0, 0)));
}

// Only the three edits' texts change; the picker's value stays whatever setDate gave it, and
// typedDates relies on that difference.
void typeDate(TForm38 *f, const QString &y, const QString &m, const QString &d)
{
    child<QLineEdit>(f->bfdate, QStringLiteral("YearEdit"))->setText(y);
    child<QLineEdit>(f->bfdate, QStringLiteral("MonthEdit"))->setText(m);
    child<QLineEdit>(f->bfdate, QStringLiteral("DayEdit"))->setText(d);
}

// Returns the edits' texts exactly as shown. For example, a 5 typed after the 3 in the day edit
// gives {"2026", "12", "35"}.
QStringList shownDate(TForm38 *f)
{
    QStringList parts;
    for (const char *box : {"YearEdit", "MonthEdit", "DayEdit"})
        parts << child<QLineEdit>(f->bfdate, QLatin1String(box))->text();
    return parts;
}

} // namespace

class CustomerEventsTest : public QObject
{
    Q_OBJECT

private slots:
    // The texts the desktop matches: a leap month, the first day of a lunar year, ordinary days.
    void lunarTexts_data()
    {
        // The 2023 rows bracket a leap month: 3-21 is 二月三十, 3-22 opens 闰二, and 4-19 is its 29th
        // day.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("ordinary day") << QDate(2020, 3, 4) << QStringLiteral("二月十一");
        QTest::newRow("first day of a lunar year") << QDate(2024, 2, 10) << QStringLiteral("正月初一");
        QTest::newRow("leap month, first day") << QDate(2023, 3, 22) << QStringLiteral("闰二初一");
        QTest::newRow("leap month, last day") << QDate(2023, 4, 19) << QStringLiteral("闰二廿九");
        QTest::newRow("the month before the leap") << QDate(2023, 3, 21) << QStringLiteral("二月三十");
        QTest::newRow("last month of the year") << QDate(2024, 2, 9) << QStringLiteral("腊月三十");
    }
    void lunarTexts()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        // lunarMonthDayText maps a Gregorian QDate to the month-and-day text that is compared
        // here.
        QCOMPARE(qen::lunarMonthDayText(date), text);
    }

    // New events as the summary records them: what the dialog holds and what the row gets.
    void newEventStoresWhatTheDialogShows_data()
    {
        // priority is an index into bfmd. The rows show index 0 stored as 普通, 1 as 重要 and 2 as 优先.
        // ll is empty when the box is not ticked.
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<bool>("lunar");
        QTest::addColumn<int>("priority");
        QTest::addColumn<QString>("txdate");
        QTest::addColumn<QString>("sfll");
        QTest::addColumn<QString>("ll");
        QTest::addColumn<QString>("yxj");
        QTest::newRow("gregorian") << QDate(2024, 5, 1) << false << 1 << "2024-5-1" << "否" << "" << "重要";
        QTest::newRow("lunar, leap month") << QDate(2023, 3, 22) << true << 2 << "2023-3-22" << "是" << "闰二初一" << "优先";
        QTest::newRow("lunar, new year") << QDate(2024, 2, 10) << true << 0 << "2024-2-10" << "是" << "正月初一" << "普通";
    }
    void newEventStoresWhatTheDialogShows()
    {
        QFETCH(QDate, picked);
        QFETCH(bool, lunar);
        QFETCH(int, priority);
        Fixture fx;
        // Counts calls of the refresh callback given to NewCustomerEvent; one saved row must give
        // exactly one call.
        int refreshed = 0;
        // A new event opens with the customer field (Edit1) and the details button (SpeedButton2)
        // hidden, priority on 普通, and no event name.
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm38 *>(w);
            QVERIFY(!f->Edit1->isVisible());
            QVERIFY(!f->SpeedButton2->isVisible());
            QCOMPARE(f->bfmd->currentText(), QStringLiteral("普通"));
            QVERIFY(f->custom->text().isEmpty());
            f->custom->setText(QStringLiteral("生日"));
            setDate(f, picked);
            f->sfll->setChecked(lunar);
            f->bfmd->setCurrentIndex(priority);
            f->bfjl->setPlainText(QStringLiteral("送花"));
            clickButton(f, "Button2");
        });
        // NewCustomerEvent returns true only when a row was written.
        QVERIFY(NewCustomerEvent(fx.data.sj1, fx.customer, [&] { ++refreshed; }));
        const EventRow r = fx.row(fx.lastEventId());
        // QTEST compares with the column of that name in the current data row.
        QTEST(r.txdate, "txdate");
        QTEST(r.sfll, "sfll");
        QTEST(r.ll, "ll");
        QTEST(r.yxj, "yxj");
        QCOMPARE(r.fl, QStringLiteral("生日"));
        QCOMPARE(r.bz, QStringLiteral("送花"));
        QCOMPARE(r.cid, fx.customer.key);
        QCOMPARE(r.cun, fx.customer.name);
        QCOMPARE(r.tx, QStringLiteral("否"));
        QCOMPARE(refreshed, 1);
        // The desktop's events are read again after every saved row.
        QCOMPARE(fx.data.sj->recordCount(), 1);
    }

    // Only the lunar box is ticked, so the dialog's initial date is stored: today's text, with
    // today's lunar text in ll.
    void newLunarEventOnTodayStoresTodaysText()
    {
        Fixture fx;
        onNextModal([](QWidget *w) {
            auto *f = static_cast<TForm38 *>(w);
            f->custom->setText(QStringLiteral("生日"));
            f->sfll->setChecked(true);
            clickButton(f, "Button2");
        });
        QVERIFY(NewCustomerEvent(fx.data.sj1, fx.customer));
        const EventRow r = fx.row(fx.lastEventId());
        QCOMPARE(r.txdate, qen::DateText::today());
        QCOMPARE(r.ll, qen::lunarMonthDayText(QDate::currentDate()));
    }

    // Confirming without a name must not close the dialog. The Info box appears, Button2 stays
    // enabled, and Button3 then ends the dialog with false and no row.
    void okWithoutEventNameKeepsTheDialogOpen()
    {
        Fixture fx;
        bool stayedOpen = false, okEnabled = false;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm38 *>(w);
            clickButton(f, "Button2");
            stayedOpen = f->isVisible();
            okEnabled = f->Button2->isEnabled();
            clickButton(f, "Button3");
        });
        QVERIFY(!NewCustomerEvent(fx.data.sj1, fx.customer));
        QVERIFY(stayedOpen);
        QVERIFY(okEnabled);
        QCOMPARE(fx.boxes.texts(), QStringList{QStringLiteral("请选择事件名称")});
        QCOMPARE(fx.boxes.boxes().first().kind, qen::MessageBoxes::Kind::Info);
        QCOMPARE(fx.eventCount(), 0);
    }

    // A date typed into the field and never confirmed in the drop-down: the saved date is the
    // one the field shows, or nothing is saved and the field keeps what was typed.
    void typedDates_data()
    {
        // Rows with saved false expect exactly one box and the edits left as typed. The refused
        // cases are 2023-2-30, a non-digit year, 2101 and year 0.
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("txdate");
        QTest::addColumn<QString>("ll");
        QTest::newRow("valid, leap month") << "2023" << "3" << "22" << true << "2023-3-22" << "闰二初一";
        QTest::newRow("no such day") << "2023" << "2" << "30" << false << "" << "";
        QTest::newRow("not a number") << "20x3" << "3" << "22" << false << "" << "";
        QTest::newRow("year past 2100") << "2101" << "1" << "1" << false << "" << "";
        // Every year the drop-down offers, 1 to 2100, is a year the field takes.
        QTest::newRow("year 1900") << "1900" << "12" << "13" << true << "1900-12-13" << qen::lunarMonthDayText(QDate(1900, 12, 13));
        // Year 2 is stored as 0002-12-13: the year is padded to four digits while month and day
        // are not.
        QTest::newRow("year 2") << "2" << "12" << "13" << true << "0002-12-13" << qen::lunarMonthDayText(QDate(2, 12, 13));
        QTest::newRow("year 0") << "0" << "12" << "13" << false << "" << "";
    }
    void typedDates()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(bool, saved);
        Fixture fx;
        // Captured only when the dialog is still visible after OK, that is, when the date was
        // refused.
        QString shownAfterRefusal;
        bool yearFocused = false;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm38 *>(w);
            f->custom->setText(QStringLiteral("生日"));
            f->sfll->setChecked(true);
            // A valid value differing from the typed one, so a saved 2023-3-22 proves the typed
            // texts won over the picker's value.
            setDate(f, QDate(2020, 3, 4));
            // The texts are set without entering the picker, so clicking OK does not leave it.
            f->Button2->setFocus();
            typeDate(f, year, month, day);
            clickButton(f, "Button2");
            // Still visible after OK means the save was refused; Button3 then closes it so the
            // call returns.
            if (f->isVisible()) {
                shownAfterRefusal = shownDate(f).join('-');
                yearFocused = child<QLineEdit>(f->bfdate, QStringLiteral("YearEdit"))->hasFocus();
                clickButton(f, "Button3");
            }
        });
        QCOMPARE(NewCustomerEvent(fx.data.sj1, fx.customer), saved);
        if (saved) {
            const EventRow r = fx.row(fx.lastEventId());
            QTEST(r.txdate, "txdate");
            QTEST(r.ll, "ll");
        } else {
            QCOMPARE(fx.eventCount(), 0);
            QCOMPARE(fx.boxes.boxes().size(), 1);
            QCOMPARE(fx.boxes.texts(), QStringList{QStringLiteral("提醒时间不是正确的日期，请重新输入")});
            QCOMPARE(shownAfterRefusal, year + '-' + month + '-' + day);   // as typed, to correct
            // After a refusal, focus goes back to the year edit.
            QVERIFY(yearFocused);
        }
    }

    // An impossible day typed and abandoned with (C)关闭: opening the event again, or another one
    // on the same day, shows that event's date, and 确定 saves it with no message.
    void anAbandonedDateIsNotKept_data()
    {
        // Both rows share one date, so the test shows the abandoned 35 is kept neither by the
        // event it was typed into nor by the dialog for the next event.
        QTest::addColumn<bool>("sameEvent");
        QTest::newRow("the same event") << true;
        QTest::newRow("another event on the same day") << false;
    }
    void anAbandonedDateIsNotKept()
    {
        QFETCH(bool, sameEvent);
        Fixture fx;
        // Both events are lunar (是) with ll "stale", so a save must replace ll with the text
        // computed from 2026-12-3.
        const qint64 first = fx.addEvent(QStringLiteral("2026-12-3"), QStringLiteral("是"), QStringLiteral("stale"));
        const qint64 second = fx.addEvent(QStringLiteral("2026-12-3"), QStringLiteral("是"), QStringLiteral("stale"));
        QStringList abandoned;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm38 *>(w);
            // A click, End, then 5 turns the day 3 into 35, a day that does not exist.
            auto *day = child<QLineEdit>(f->bfdate, QStringLiteral("DayEdit"));
            QTest::mouseClick(day, Qt::LeftButton);
            QTest::keyClick(day, Qt::Key_End);
            QTest::keyClicks(day, QStringLiteral("5"));
            abandoned = shownDate(f);
            clickButton(f, "Button3");
        });
        // EditCustomerEvent edits the dataset's current row, so locate picks the event first. The
        // false argument marks the call as coming from the summary rather than the desktop.
        fx.data.sj1->locate(QStringLiteral("qenid"), QString::number(first));
        // Closing with Button3 saves nothing and returns false.
        QVERIFY(!EditCustomerEvent(fx.data.sj1, false));
        QCOMPARE(abandoned, QStringList({"2026", "12", "35"}));

        QStringList reopened;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm38 *>(w);
            reopened = shownDate(f);
            f->bfjl->setPlainText(QStringLiteral("新备注"));
            clickButton(f, "Button2");
            if (f->isVisible())   // refused
                clickButton(f, "Button3");
        });
        // The second run edits either the event the bad day was typed into or its twin.
        const qint64 edited = sameEvent ? first : second;
        fx.data.sj1->locate(QStringLiteral("qenid"), QString::number(edited));
        QVERIFY(EditCustomerEvent(fx.data.sj1, false));
        // The reopened dialog shows the stored day 3, not the abandoned 35, and OK raises no box.
        QCOMPARE(reopened, QStringList({"2026", "12", "3"}));
        QVERIFY(fx.boxes.boxes().isEmpty());
        const EventRow r = fx.row(edited);
        QCOMPARE(r.txdate, QStringLiteral("2026-12-3"));
        // ll is recomputed from the date, replacing "stale".
        QCOMPARE(r.ll, qen::lunarMonthDayText(QDate(2026, 12, 3)));
        QCOMPARE(r.bz, QStringLiteral("新备注"));
    }

    // A day picked in an early year of the drop-down's menu is saved, and the event opens on it
    // again and saves unchanged.
    void anEarlyYearIsStoredAndReadBack()
    {
        // setDate puts February in the picker first. After year 10 is chosen from the menu, the
        // saved 0010-2-5 shows the month was kept.
        Fixture fx;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm38 *>(w);
            f->custom->setText(QStringLiteral("生日"));
            f->sfll->setChecked(true);
            setDate(f, QDate(2010, 2, 10));
            // UpDownBtn opens the drop-down. MenuYear's actions carry their year in data(), and
            // the one holding 10 is triggered.
            QTest::mouseClick(child<QWidget>(f->bfdate, QStringLiteral("UpDownBtn")), Qt::LeftButton);
            for (QAction *item : child<QMenu>(f->bfdate->chnCalendar(), QStringLiteral("MenuYear"))->findChildren<QAction *>())
                if (item->data() == QVariant(10))
                    item->trigger();
            const TChnCalendar *calendar = f->bfdate->chnCalendar();
            auto *grid = child<qen::MonthGrid>(f->bfdate->chnCalendar(), QStringLiteral("Grid"));
            // The grid is 7 columns wide, so cell i sits at column (i - 1) % 7 + 1 and row (i - 1)
            // / 7 + 1; for example, i = 9 is column 2, row 2. Only the visible cell whose Index is
            // 5 is clicked.
            for (int i = 1; i <= 37; ++i)   // the 5th of the month shown
                if (calendar->cell(i).Visible && calendar->cell(i).Index == 5)
                    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect((i - 1) % 7 + 1, (i - 1) / 7 + 1).center());
            clickButton(f, "Button2");
            if (f->isVisible())   // refused
                clickButton(f, "Button3");
        });
        QVERIFY(NewCustomerEvent(fx.data.sj1, fx.customer));
        const qint64 id = fx.lastEventId();
        // The stored text pads the year to four digits: 0010-2-5.
        QCOMPARE(fx.row(id).txdate, QStringLiteral("0010-2-5"));
        QCOMPARE(fx.row(id).ll, qen::lunarMonthDayText(QDate(10, 2, 5)));
        QStringList reopened;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm38 *>(w);
            reopened = shownDate(f);
            clickButton(f, "Button2");
            if (f->isVisible())   // refused
                clickButton(f, "Button3");
        });
        fx.data.sj1->locate(QStringLiteral("qenid"), QString::number(id));
        QVERIFY(EditCustomerEvent(fx.data.sj1, false));
        // Reading 0010-2-5 back must give year 10 again, and OK must save it unchanged with no
        // box.
        QCOMPARE(reopened, QStringList({"0010", "2", "5"}));
        QVERIFY(fx.boxes.boxes().isEmpty());
        QCOMPARE(fx.row(id).txdate, QStringLiteral("0010-2-5"));
    }

    // The first action after start: the dialog was never shown, the event keeps its date.
    void firstEditAfterStartKeepsTheDate_data()
    {
        // For the lunar event opened from the summary, ll is recomputed as 二月十一 from 2020-3-4. For
        // the Gregorian event from the desktop, "stale" stays because nothing lunar is computed.
        QTest::addColumn<QString>("sfll");
        QTest::addColumn<bool>("fromDesktop");
        QTest::addColumn<QString>("ll");
        QTest::newRow("lunar, from the summary") << "是" << false << "二月十一";
        QTest::newRow("gregorian, from the desktop") << "否" << true << "stale";
    }
    void firstEditAfterStartKeepsTheDate()
    {
        QFETCH(QString, sfll);
        QFETCH(bool, fromDesktop);
        Fixture fx;
        const qint64 id = fx.addEvent(QStringLiteral("2020-3-4"), sfll, QStringLiteral("stale"));
        // sj is the desktop's dataset and sj1 the summary's; each holds the single added row as
        // current.
        qen::Dataset *target = fromDesktop ? fx.data.sj : fx.data.sj1;
        QString customerShown;
        bool detailsShown = false;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm38 *>(w);
            // Edit1's text is captured only when it is visible; from the desktop it shows the
            // customer's name.
            customerShown = f->Edit1->isVisible() ? f->Edit1->text() : QString();
            detailsShown = f->SpeedButton2->isVisible();
            f->bfjl->setPlainText(QStringLiteral("新备注"));
            clickButton(f, "Button2");
        });
        QVERIFY(EditCustomerEvent(target, fromDesktop));
        const EventRow r = fx.row(id);
        QCOMPARE(r.txdate, QStringLiteral("2020-3-4"));
        QCOMPARE(r.sfll, sfll);
        QTEST(r.ll, "ll");
        QCOMPARE(r.bz, QStringLiteral("新备注"));
        // addEvent stored 重要, and the edit keeps it instead of falling back to the new-event
        // default 普通.
        QCOMPARE(r.yxj, QStringLiteral("重要"));
        QCOMPARE(detailsShown, fromDesktop);
        QCOMPARE(customerShown, fromDesktop ? fx.customer.name : QString());
    }

    void editRules_data()
    {
        QTest::addColumn<QString>("storedSfll");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QDate>("moveTo");
        QTest::addColumn<QString>("txdate");
        QTest::addColumn<QString>("sfll");
        QTest::addColumn<QString>("ll");
        // Moving a lunar event recomputes ll. Unticking keeps the old text while sfll becomes 否.
        // Ticking an event stored as 否 computes ll for the new date.
        QTest::newRow("moved lunar event gets the new text")
            << "是" << true << QDate(2024, 2, 10) << "2024-2-10" << "是" << "正月初一";
        QTest::newRow("unticked keeps the old text")
            << "是" << false << QDate(2024, 2, 10) << "2024-2-10" << "否" << "二月十一";
        QTest::newRow("ticked later computes it")
            << "否" << true << QDate(2023, 3, 22) << "2023-3-22" << "是" << "闰二初一";
    }
    void editRules()
    {
        QFETCH(QString, storedSfll);
        QFETCH(bool, tick);
        QFETCH(QDate, moveTo);
        Fixture fx;
        const qint64 id = fx.addEvent(QStringLiteral("2020-3-4"), storedSfll, QStringLiteral("二月十一"));
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm38 *>(w);
            f->sfll->setChecked(tick);
            setDate(f, moveTo);
            clickButton(f, "Button2");
        });
        QVERIFY(EditCustomerEvent(fx.data.sj1, false));
        const EventRow r = fx.row(id);
        QTEST(r.txdate, "txdate");
        QTEST(r.sfll, "sfll");
        QTEST(r.ll, "ll");
        // The customer columns are the summary's, never rewritten by an edit.
        QCOMPARE(r.cid, fx.customer.key);
    }

    // The same stored text whatever the desktop's language, and read back for an edit.
    void datesDoNotFollowTheLocale_data() { addLocaleRows(); }
    // The inner block ends the Fixture and its dialogs while the row's locale is still the
    // default, before `shown` restores the previous one.
    void datesDoNotFollowTheLocale()
    {
        QFETCH(QString, locale);
        const DefaultLocale shown{QLocale(locale)};
        {
            Fixture fx;
            onNextModal([](QWidget *w) {
                auto *f = static_cast<TForm38 *>(w);
                f->custom->setText(QStringLiteral("生日"));
                setDate(f, QDate(2024, 5, 1));
                clickButton(f, "Button2");
            });
            QVERIFY(NewCustomerEvent(fx.data.sj1, fx.customer));
            const qint64 id = fx.lastEventId();
            QCOMPARE(fx.row(id).txdate, QStringLiteral("2024-5-1"));
            // Reopened so sj1 holds the row just saved before the edit reads it back.
            fx.data.sj1->reopen();
            QDate loaded;
            onNextModal([&](QWidget *w) {
                auto *f = static_cast<TForm38 *>(w);
                // The picker's date after loading proves that the stored 2024-5-1 was parsed the
                // same way under this locale.
                loaded = f->bfdate->dateTime().date();
                clickButton(f, "Button2");
            });
            QVERIFY(EditCustomerEvent(fx.data.sj1, false));
            QCOMPARE(loaded, QDate(2024, 5, 1));
            QCOMPARE(fx.row(id).txdate, QStringLiteral("2024-5-1"));
        }
    }

    // An unreadable txdate opens no dialog. It gives one box quoting the stored text and leaves
    // the row as it was.
    void editOfAnUnreadableDateShowsNoDialog()
    {
        Fixture fx;
        const qint64 id = fx.addEvent(QStringLiteral("去年春天"), QStringLiteral("否"), QString());
        QVERIFY(!opensModal([&] { QVERIFY(!EditCustomerEvent(fx.data.sj1, false)); }));
        QCOMPARE(fx.boxes.boxes().size(), 1);
        QVERIFY(fx.boxes.texts().first().contains(QStringLiteral("去年春天")));
        QCOMPARE(fx.row(id).txdate, QStringLiteral("去年春天"));
    }

    // With no events, sj1 has no current row, so the edit returns false without opening the
    // dialog.
    void editAtTheEndDoesNothing()
    {
        Fixture fx;
        QVERIFY(!opensModal([&] { QVERIFY(!EditCustomerEvent(fx.data.sj1, false)); }));
    }

    // Escape closes even after bz was changed: no box asks to save, and bz stays 旧备注.
    void closingNeverAsks()
    {
        Fixture fx;
        fx.addEvent(QStringLiteral("2020-3-4"), QStringLiteral("否"), QString());
        onNextModal([](QWidget *w) {
            auto *f = static_cast<TForm38 *>(w);
            f->bfjl->setPlainText(QStringLiteral("改了"));
            QTest::keyClick(f, Qt::Key_Escape);
        });
        QVERIFY(!EditCustomerEvent(fx.data.sj1, false));
        QVERIFY(fx.boxes.boxes().isEmpty());
        QCOMPARE(fx.row(fx.lastEventId()).bz, QStringLiteral("旧备注"));
    }

    // Setting 300 characters leaves 255: bfjl cuts the text at that length.
    void noteTakesAtMost255Characters()
    {
        Fixture fx;
        fx.dialog->bfjl->setPlainText(QString(300, QLatin1Char('x')));
        QCOMPARE(fx.dialog->bfjl->toPlainText().size(), 255);
    }

    // The catalogue of names: picking, an empty catalogue, renames that leave events alone.
    void pickingFromTheCatalogue()
    {
        // With the fl table emptied, Button5 on the empty catalogue leaves it open. Button1 then
        // adds a name through the input dialog, and Button5 takes it into custom.
        Fixture fx;
        fx.data.AC3.exec(QStringLiteral("delete from fl"));
        bool stayedOpen = false;
        // The handler runs when SpeedButton1 opens the catalogue modally.
        whenModal<TForm37>([&](TForm37 *c) {
            clickButton(c, "Button5");
            stayedOpen = c->isVisible();
            // Registered before Button1 because Button1 opens the input dialog modally; the
            // handler fills Form8's Edit1 and confirms.
            onNextModal([](QWidget *input) {
                Form8->Edit1->setText(QStringLiteral("结婚纪念日"));
                clickButton(input, "Button1");
            });
            clickButton(c, "Button1");
            clickButton(c, "Button5");
        });
        fx.dialog->SpeedButton1->click();
        QVERIFY(stayedOpen);
        QCOMPARE(fx.dialog->custom->text(), QStringLiteral("结婚纪念日"));
        // The catalogue's fl dataset is left closed once it is done.
        QVERIFY(!fx.data.fl->isActive());
    }

    void renamingANameLeavesEventsAlone()
    {
        Fixture fx;
        fx.data.AC3.exec(QStringLiteral("delete from fl"));
        fx.data.AC3.exec(QStringLiteral("insert into fl(fl) values('生日')"));
        const qint64 id = fx.addEvent(QStringLiteral("2020-3-4"), QStringLiteral("否"), QString());
        // Button2 opens the input that the inner handler answers with 寿辰; Button4 is then clicked
        // before the catalogue's run returns.
        whenModal<TForm37>([](TForm37 *c) {
            onNextModal([](QWidget *input) {
                Form8->Edit1->setText(QStringLiteral("寿辰"));
                clickButton(input, "Button1");
            });
            clickButton(c, "Button2");
            clickButton(c, "Button4");
        });
        fx.dialog->SpeedButton1->click();
        QCOMPARE(fx.data.AC3.scalar(QStringLiteral("select fl from fl")).toString(), QStringLiteral("寿辰"));
        // The rename changes only the fl table; the event's fl still reads 生日.
        QCOMPARE(fx.row(id).fl, QStringLiteral("生日"));
    }

    void detailsOfADeletedCustomerDoNothing()
    {
        Fixture fx;
        int opened = 0;
        // showCustomerSummary is a static hook, replaced here by a counter and reset to nullptr at
        // the end so that later tests do not call a lambda capturing this test's stack.
        TForm38::showCustomerSummary = [&] { ++opened; };
        fx.addEvent(QStringLiteral("2020-3-4"), QStringLiteral("否"), QString());
        fx.dialog->SpeedButton2->click();
        QCOMPARE(opened, 1);
        // The click also positions custom on the event's customer.
        QCOMPARE(fx.data.custom->fieldText(QStringLiteral("name")), fx.customer.name);
        fx.data.AC1.exec(QStringLiteral("delete from customer"));
        // With every customer row deleted, the button neither calls the hook nor fails.
        fx.dialog->SpeedButton2->click();
        QCOMPARE(opened, 1);
        TForm38::showCustomerSummary = nullptr;
    }

    // The lunar box is red all over, not only along its outline.
    void lunarBoxIsRed()
    {
        Fixture fx;
        fx.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(fx.dialog.get()));
        QCheckBox *box = fx.dialog->sfll;
        // The two pixels checked are 3 px from the right edge, one at mid-height and one 2 px from
        // the top, so the red must fill the box and not only its outline.
        const QImage shot = box->grab().toImage();
        // Right of the text, away from the tick box and the letters.
        const QColor inside = shot.pixelColor(shot.width() - 3, shot.height() / 2);
        QCOMPARE(inside, QColor(Qt::red));
        QCOMPARE(shot.pixelColor(shot.width() - 3, 2), QColor(Qt::red));
    }
};

QEN_TEST_MAIN(CustomerEventsTest)
#include "tst_customer_events.moc"
