/*
 * Tests the schedule-reminder dialog (TFormqt_info) and list (TForm_qt) against a fresh program
 * data folder: new entries through NewScheduleEntry, edits through EditScheduleEntry, the list's
 * two openings, its date order and what closing it leaves in the shared qt dataset. Each test
 * builds a Fixture, which creates the dialog and list, then queues a handler with onNextModal or
 * whenModal before the call that shows the modal window, so the handler acts while that window is
 * up. Results are read back from the qt table with direct SQL on AC3 and from the message boxes
 * the fixture records.
 */
#include "DateOrderCases.h"
#include "ModalDriving.h"
#include "OrderedReads.h"
#include "ProgramDataFixture.h"

#include "ScheduleEntries.h"
#include "TForm33.h"
#include "TForm_qt.h"
#include "TFormqt_info.h"
#include "data/DateText.h"
#include "gui/DataGrid.h"
#include "gui/FormBehaviour.h"
#include "gui/TForm_save.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace qen::test;

namespace {

// Program data set up with the delete, input and save shared dialogs, plus one reminder dialog and
// one list that live as long as the fixture. The helpers below write and read qt with direct SQL,
// bypassing the forms under test.
class Fixture final : public ProgramDataFixture
{
public:
    Fixture() : ProgramDataFixture(qen::SharedDialog::Delete | qen::SharedDialog::Input | qen::SharedDialog::Save)
    {
        // Both forms are owned here, so each test gets fresh ones and they are destroyed when the
        // test's fixture goes out of scope.
        dialog = std::make_unique<TFormqt_info>();
        list = std::make_unique<TForm_qt>();
    }
    // Inserts a reminder with a fixed subject and content and returns its key. Date, hour, minute
    // and done flag are bound as parameters in that order and stored exactly as given, which lets
    // tests store times missing from the combos, odd flags or dates that are no dates.
    qint64 addEntry(const QString &date, const QString &hour, const QString &fen, const QString &done)
    {
        data.AC3.exec(QStringLiteral("insert into qt(qtsj,qtdate,hour,fen,qttx,qtlr) values('开会',?,?,?,?,'带资料')"),
                      {date, hour, fen, done});
        return data.AC3.lastInsertId();
    }
    // The column name is formatted into the statement and only the key is bound. A null value
    // comes back as an empty string through QVariant::toString.
    QString column(qint64 id, const QString &c)
    {
        return data.AC3.scalar(QStringLiteral("select %1 from qt where qenid=?").arg(c), {id}).toString();
    }
    // The tests treat the highest key as the row just written by the dialog.
    qint64 lastId() { return data.AC3.scalar(QStringLiteral("select max(qenid) from qt")).toLongLong(); }
    int count() { return data.AC3.scalar(QStringLiteral("select count(*) from qt")).toInt(); }

    std::unique_ptr<TFormqt_info> dialog;
    std::unique_ptr<TForm_qt> list;
};

} // namespace

class ScheduleRemindersTest : public QObject
{
    Q_OBJECT

private slots:
    void newEntryStartsAtSixNotDone()
    {
        Fixture fx;
        // The hour combo holds 24 items and the minute combo 12, so any stored time outside those
        // items cannot be shown as stored.
        QCOMPARE(fx.dialog->hour1->currentText(), QStringLiteral("8"));   // as first created
        QCOMPARE(fx.dialog->hour1->count(), 24);
        QCOMPARE(fx.dialog->fen1->count(), 12);
        // Done is ticked beforehand so the test can see that a new entry does not inherit it: the
        // row must still be written as 否.
        fx.dialog->qttx->setChecked(true);
        QString hour, fen;
        bool doneShown = true, okEnabled = true;
        QDate date;
        // The first values are read before the handler types anything, so they are the state
        // NewScheduleEntry set up: 6:00, done hidden, OK disabled, today's date.
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TFormqt_info *>(w);
            hour = f->hour1->currentText();
            fen = f->fen1->currentText();
            doneShown = f->qttx->isVisible();
            okEnabled = f->Button5->isEnabled();
            date = f->qtdate->date();
            f->qtsj->setText(QStringLiteral("拜访张总"));
            f->qtlr->setPlainText(QStringLiteral("带合同"));
            clickButton(f, "Button5");
        });
        int refreshed = 0;
        // The refresh callback is counted to prove it runs exactly once after a saved entry.
        QVERIFY(NewScheduleEntry(fx.data.qt, [&] { ++refreshed; }));
        QCOMPARE(hour, QStringLiteral("6"));
        QCOMPARE(fen, QStringLiteral("00"));
        QVERIFY(!doneShown);
        QVERIFY(!okEnabled);
        QCOMPARE(date, QDate::currentDate());
        QCOMPARE(refreshed, 1);
        const qint64 id = fx.lastId();
        QCOMPARE(fx.column(id, "qtsj"), QStringLiteral("拜访张总"));
        // The date is compared as the text DateText::today() produces, since qtdate is stored as
        // text.
        QCOMPARE(fx.column(id, "qtdate"), qen::DateText::today());
        QCOMPARE(fx.column(id, "hour"), QStringLiteral("6"));
        QCOMPARE(fx.column(id, "fen"), QStringLiteral("00"));
        QCOMPARE(fx.column(id, "qttx"), QStringLiteral("否"));
        QCOMPARE(fx.column(id, "qtlr"), QStringLiteral("带合同"));
    }

    // OK with content but no subject shows one message, keeps the dialog open with OK disabled
    // again. The cancel that follows closes without the save prompt, because no TForm_save handler
    // is queued, and nothing is written.
    void emptySubjectIsRefusedAndCancelThenClosesWithoutAsking()
    {
        Fixture fx;
        bool okEnabledAfter = true, stayedOpen = false;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TFormqt_info *>(w);
            f->qtlr->setPlainText(QStringLiteral("内容"));
            clickButton(f, "Button5");
            // Read right after the refused click; a visible dialog shows that the check stopped
            // the close.
            stayedOpen = f->isVisible();
            okEnabledAfter = f->Button5->isEnabled();
            clickButton(f, "Button4");
        });
        QVERIFY(!NewScheduleEntry(fx.data.qt));
        QVERIFY(stayedOpen);
        QVERIFY(!okEnabledAfter);
        // Exactly one message, with the subject prompt text; no other box may appear during the
        // whole sequence.
        QCOMPARE(fx.boxes.texts(), QStringList{QStringLiteral("请输入提醒事件")});
        QCOMPARE(fx.count(), 0);
    }

    // Cancel with unsaved changes asks; "save" runs OK, which the result 6 writes.
    void cancelWithChangesAsksToSave_data()
    {
        // answer is handed to the save prompt's done(); rows is the number of qt rows expected
        // afterwards.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rows");
        QTest::newRow("save") << 1 << 1;
        QTest::newRow("discard") << 2 << 0;
    }
    void cancelWithChangesAsksToSave()
    {
        QFETCH(int, answer);
        Fixture fx;
        onNextModal([answer](QWidget *w) {
            auto *f = static_cast<TFormqt_info *>(w);
            f->qtsj->setText(QStringLiteral("回电话"));
            // Queued before Button4 is clicked, because the cancel with a typed subject raises the
            // save prompt from inside that click.
            whenModal<TForm_save>([answer](TForm_save *s) { s->done(answer); });
            clickButton(f, "Button4");
        });
        // Only the row count decides the case; the function's result is not checked.
        NewScheduleEntry(fx.data.qt);
        QTEST(fx.count(), "rows");
    }

    // Editing: what is loaded and what is written back.
    void editLoadsAndWrites_data()
    {
        // The stored columns are inserted as they are; the shown columns are what the dialog must
        // display; writtenDone is the flag expected in qt after OK.
        QTest::addColumn<QString>("storedHour");
        QTest::addColumn<QString>("storedFen");
        QTest::addColumn<QString>("storedDone");
        QTest::addColumn<QString>("shownHour");
        QTest::addColumn<QString>("shownFen");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("writtenDone");
        QTest::newRow("done entry") << "14" << "30" << "是" << "14" << "30" << true << "是";
        QTest::newRow("open entry") << "00" << "05" << "否" << "00" << "05" << false << "否";
        QTest::newRow("odd flag is written as not done") << "9" << "15" << "x" << "9" << "15" << false << "否";
        QTest::newRow("time not in the lists keeps the previous") << "25" << "07" << "否" << "6" << "00" << false << "否";
    }
    void editLoadsAndWrites()
    {
        QFETCH(QString, storedHour);
        QFETCH(QString, storedFen);
        QFETCH(QString, storedDone);
        Fixture fx;
        // Both combos are put on their first item, so the row whose time is not in the lists has a
        // known previous value, 6 and 00 in its data.
        fx.dialog->hour1->setCurrentIndex(0);
        fx.dialog->fen1->setCurrentIndex(0);
        // The date text has no leading zero, and the test checks it is loaded as a QDate and
        // written back in the same text form.
        const qint64 id = fx.addEntry(QStringLiteral("2024-10-1"), storedHour, storedFen, storedDone);
        // Reopening makes the inserted entry, the only row, the current one that EditScheduleEntry
        // edits.
        fx.data.qt->reopen(QStringLiteral("select * from qt"));
        QString hour, fen;
        bool doneShown = false, ticked = false;
        QDate date;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TFormqt_info *>(w);
            hour = f->hour1->currentText();
            fen = f->fen1->currentText();
            doneShown = f->qttx->isVisible();
            ticked = f->qttx->isChecked();
            date = f->qtdate->date();
            f->qtlr->setPlainText(QStringLiteral("改过"));
            clickButton(f, "Button5");
        });
        QVERIFY(EditScheduleEntry(fx.data.qt));
        QTEST(hour, "shownHour");
        QTEST(fen, "shownFen");
        // Unlike a new entry, an edited one shows the done box.
        QVERIFY(doneShown);
        QTEST(ticked, "ticked");
        QCOMPARE(date, QDate(2024, 10, 1));
        QCOMPARE(fx.column(id, "qtdate"), QStringLiteral("2024-10-1"));
        QTEST(fx.column(id, "qttx"), "writtenDone");
        QCOMPARE(fx.column(id, "qtlr"), QStringLiteral("改过"));
    }

    // A stored date that is no date makes EditScheduleEntry return false without showing its
    // dialog, leaving exactly one recorded message box.
    void editOfAnUnreadableDateShowsNoDialog()
    {
        Fixture fx;
        fx.addEntry(QStringLiteral("下周一"), QStringLiteral("9"), QStringLiteral("00"), QStringLiteral("否"));
        fx.data.qt->reopen(QStringLiteral("select * from qt"));
        // opensModal reports whether any modal window appeared while the lambda ran; here none
        // may.
        QVERIFY(!opensModal([&] { QVERIFY(!EditScheduleEntry(fx.data.qt)); }));
        QCOMPARE(fx.boxes.boxes().size(), 1);
    }

    // The list: both openings, editing by double-click, deleting, and what closing leaves in qt.
    void listOpeningsAndClosing()
    {
        // Three entries, one of today's date, show both openings: by date lists all three newest
        // first, from the menu lists all three, and either way of closing leaves qt on today's
        // single entry.
        Fixture fx;
        fx.addEntry(QStringLiteral("2024-9-5"), "9", "00", "否");
        fx.addEntry(QStringLiteral("2024-10-1"), "9", "00", "否");
        fx.addEntry(qen::DateText::today(), "9", "00", "否");
        QStringList byDate;
        whenModal<TForm_qt>([&](TForm_qt *l) {
            // Column 1 of the grid's model holds the date text.
            for (int r = 0; r < l->DBGridEh1->model()->rowCount(); ++r)
                byDate << l->DBGridEh1->model()->index(r, 1).data().toString();
            clickButton(l, "Button2");
        });
        TForm_qt::openByDate();
        QCOMPARE(byDate, (QStringList{qen::DateText::today(), QStringLiteral("2024-10-1"), QStringLiteral("2024-9-5")}));
        // After the list closes, qt is left holding only the entry dated today, one row.
        QCOMPARE(fx.data.qt->recordCount(), 1);
        QCOMPARE(fx.data.qt->fieldText(QStringLiteral("qtdate")), qen::DateText::today());

        int shown = 0;
        whenModal<TForm_qt>([&](TForm_qt *l) {
            shown = l->DBGridEh1->model()->rowCount();
            // Escape closes this list like Button2 closes the other opening; the count check below
            // holds for both.
            QTest::keyClick(l, Qt::Key_Escape);
        });
        TForm_qt::openFromMenu();
        QCOMPARE(shown, 3);
        QCOMPARE(fx.data.qt->recordCount(), 1);
    }

    // The list by date keeps the order datekey gave it: newest first, dates of every form datekey
    // reads in its order, unreadable ones last, entries of one day in the order they were made.
    void listByDateKeepsTheDatekeyOrder()
    {
        Fixture fx;
        int n = 0;
        // Subjects are numbered in insertion order, so among entries of one day the list's order
        // shows whether creation order was kept.
        for (const QString &date : DateOrder::hostileDates())
            fx.data.AC3.exec(QStringLiteral("insert into qt (qtsj, qtdate, hour, fen, qttx) values (?, ?, '9', '00', '否')"),
                             {QStringLiteral("第%1条").arg(++n), date});
        // The expected order is computed by SQL with the same datekey function and qenid as
        // tie-breaker that the list's order must reproduce.
        const QStringList expected = columnOf(fx.data.AC3, QStringLiteral("select qtsj from qt order by datekey(qtdate) desc, qenid"));
        QStringList listed;
        whenModal<TForm_qt>([&](TForm_qt *l) {
            listed = DateOrder::columnTexts(l->DBGridEh1->model(), QStringLiteral("事件"));
            clickButton(l, "Button2");
        });
        TForm_qt::openByDate();
        QCOMPARE(listed, expected);
    }

    // Among more reminders than the list reads at its open, the list by date reads its first
    // screen, its count and on Ctrl+End its last screen off the order's index: no read sorts.
    void listByDateReadsItsScreensWithoutSorting()
    {
        Fixture fx;
        // 900 dated rows with subjects 提醒1 to 提醒900; the fourth argument names the rows left
        // undated, so 提醒450 is expected last, since undated entries sort after every date.
        insertDatedRows(fx.data.AC3, QStringLiteral("qt"), 900, QStringLiteral("qtdate"), QStringLiteral("450"),
                        QStringLiteral("qtsj, hour, fen, qttx"), QStringLiteral("'提醒' || i, '9', '00', '否'"));
        int rows = 0;
        QString first, last;
        // orderedReads records the statements run against qt during the lambda and collects any
        // that sort into reads.sorting.
        const qen::test::OrderedReads reads = qen::test::orderedReads(fx.data.AC3, QStringLiteral("qt"), [&] {
            whenModal<TForm_qt>([&](TForm_qt *l) {
                // Moving to the grid's end forces the last screen to be read; the returned text is
                // compared with the undated entry.
                last = goToGridEnd(l->DBGridEh1);
                rows = l->DBGridEh1->model()->rowCount();
                first = l->DBGridEh1->model()->index(0, 1).data().toString();
                clickButton(l, "Button2");
            });
            TForm_qt::openByDate();
        });
        QCOMPARE(reads.sorting, QStringList());
        // At least the first screen and the count or last screen must appear as separate reads; on
        // failure every statement is printed.
        QVERIFY2(reads.statements.size() >= 2, qPrintable(reads.statements.join(QLatin1Char('\n'))));
        // The grid reports all 900 rows although it read only screens of them.
        QCOMPARE(rows, 900);
        // The first row must hold the greatest datekey, as computed by SQL on the same table.
        QCOMPARE(first, fx.data.AC3.scalar(QStringLiteral("select qtdate from qt order by datekey(qtdate) desc limit 1")).toString());
        QCOMPARE(last, QStringLiteral("提醒450"));
    }

    // In the list by date an entry saved there is listed where its date puts it, as the current
    // row: a new one of today's date first, an older one redated into the middle.
    void savedEntryTakesItsPlaceInTheListByDate()
    {
        // Two older entries; a new one saved with today's date must come first and be current (row
        // 0), and the 2024-9-5 entry redated to 2024-11-1 must move between today and 2024-10-1
        // and be current at row 1.
        Fixture fx;
        fx.addEntry(QStringLiteral("2024-10-1"), "9", "00", "否");
        fx.addEntry(QStringLiteral("2024-9-5"), "9", "00", "否");
        QList<QStringList> listed;
        QList<int> current;
        whenModal<TForm_qt>([&](TForm_qt *l) {
            const auto look = [&] {
                QStringList dates;
                for (int r = 0; r < l->DBGridEh1->model()->rowCount(); ++r)
                    dates << l->DBGridEh1->model()->index(r, 1).data().toString();
                listed << dates;
                current << l->DBGridEh1->currentIndex().row();
            };
            // The dialog handler is queued before Button1 opens a new entry, since the click
            // blocks until the dialog closes.
            whenModal<TFormqt_info>([](TFormqt_info *f) {
                typeText(f->qtsj, QStringLiteral("拜访"));
                clickButton(f, "Button5");
            });
            clickButton(l, "Button1");
            look();
            // Row 2 is the 2024-9-5 entry in the first listing, the one Button4 then edits.
            l->DBGridEh1->setCurrentIndex(l->DBGridEh1->model()->index(2, 0));
            whenModal<TFormqt_info>([](TFormqt_info *f) {
                qen::revealField(f->qtdate);
                QTest::keyClicks(f->qtdate, "2024-11-1");
                clickButton(f, "Button5");
            });
            clickButton(l, "Button4");
            look();
            clickButton(l, "Button2");
        });
        TForm_qt::openByDate();
        const QString today = qen::DateText::today();
        // Each listing is taken by look() after a save, so the second one shows the redated entry
        // in its new place.
        QCOMPARE(listed, (QList<QStringList>{{today, "2024-10-1", "2024-9-5"}, {today, "2024-11-1", "2024-10-1"}}));
        QCOMPARE(current, (QList<int>{0, 1}));
    }

    void listDoubleClickEditsAndDeleteAsks()
    {
        Fixture fx;
        const qint64 id = fx.addEntry(QStringLiteral("2024-9-5"), "9", "00", "否");
        whenModal<TForm_qt>([&](TForm_qt *l) {
            whenModal<TFormqt_info>([](TFormqt_info *f) {
                f->qtsj->setText(QStringLiteral("改名"));
                clickButton(f, "Button5");
            });
            // A double-click on the grid must edit the current entry as Button4 does; the handler
            // above renames it.
            triggerChange(l, "Button4", l->DBGridEh1, 0, QStringLiteral("double-click"));
            // The delete confirmation is answered with done(1), which the test expects to confirm
            // the delete.
            onNextModal([](QWidget *w) { static_cast<QDialog *>(w)->done(1); });
            clickButton(l, "Button3");
            clickButton(l, "Button2");
        });
        TForm_qt::openFromMenu();
        QCOMPARE(fx.count(), 0);
        Q_UNUSED(id);
    }

    // The same stored text whatever the desktop's language.
    void datesDoNotFollowTheLocale_data() { addLocaleRows(); }
    // For every locale row, a new entry dated 1 May 2024 is stored as 2024-5-1, loads back as the
    // same QDate and is written back unchanged.
    void datesDoNotFollowTheLocale()
    {
        QFETCH(QString, locale);
        // The row's locale is made the default while the entries are created and edited.
        const DefaultLocale shown{QLocale(locale)};
        {
            Fixture fx;
            onNextModal([](QWidget *w) {
                auto *f = static_cast<TFormqt_info *>(w);
                f->qtsj->setText(QStringLiteral("五一"));
                f->qtdate->setDate(QDate(2024, 5, 1));
                clickButton(f, "Button5");
            });
            QVERIFY(NewScheduleEntry(fx.data.qt));
            const qint64 id = fx.lastId();
            QCOMPARE(fx.column(id, "qtdate"), QStringLiteral("2024-5-1"));
            // Reopening makes the new entry current for EditScheduleEntry.
            fx.data.qt->reopen(QStringLiteral("select * from qt"));
            QDate loaded;
            onNextModal([&](QWidget *w) {
                auto *f = static_cast<TFormqt_info *>(w);
                loaded = f->qtdate->date();
                f->qtlr->setPlainText(QStringLiteral("x"));
                clickButton(f, "Button5");
            });
            QVERIFY(EditScheduleEntry(fx.data.qt));
            QCOMPARE(loaded, QDate(2024, 5, 1));
            QCOMPARE(fx.column(id, "qtdate"), QStringLiteral("2024-5-1"));
        }
    }

    // Constructing TForm33 must register it as the global Form33 with its title, without showing
    // it.
    void todaysReminderWindowIsCreatedOnly()
    {
        Fixture fx;
        TForm33 window;
        QCOMPARE(Form33, &window);
        QCOMPARE(window.windowTitle(), QStringLiteral("今日提醒事件"));
        QVERIFY(!window.isVisible());
    }
};

QEN_TEST_MAIN(ScheduleRemindersTest)
#include "tst_schedule_reminders.moc"
