/*
 * Drives the sales diary window TForm_rj through scripted steps against data/rjdata.mdb, then
 * checks what the rj table holds and which message boxes appeared. Each test function gets a fresh
 * TempProgramFolder and BoxRecorder in init. start seeds rows, builds the form with the shared
 * Delete and Save dialogs and shows it. cleanup cancels modal watchers and then frees form,
 * recorder and folder in that order. roads is table-driven: each data row gives seeded entries,
 * step strings that run interprets, the expected stored rows in writing order and the expected
 * message texts. The other tests check the opening state, list order and column widths, focus and
 * Enter handling, length limits and failures.
 */
#include "DateOrderCases.h"
#include "ModalDriving.h"
#include "OrderedReads.h"
#include "TestKit.h"

#include "TForm_rj.h"

#include "data/DateText.h"
#include "gui/DataGrid.h"
#include "gui/SharedDialogs.h"
#include "gui/TForm_delect.h"
#include "gui/TForm_save.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace qen::test;

namespace {

// A diary row as "rjdate|title|xq|rjlr|time", where time is "T" when rjtime holds a value and
// "-" when it is empty. "today" stands for today's date text.
QString expand(QString row)
{
    // replace swaps every occurrence, so "today||晴|开张大吉|-" becomes today's date text followed by
    // "||晴|开张大吉|-"; the rows here use the word only as the date.
    return row.replace(QStringLiteral("today"), qen::DateText::today());
}

// rows arrives by value, so the rewrite changes only the copy and leaves the test data row as
// written.
QStringList expandAll(QStringList rows)
{
    for (QString &r : rows)
        r = expand(r);
    return rows;
}

// Opens its own connection for each call. Missing fields come out empty through value().
void seed(const QStringList &rows)
{
    qen::Connection conn;
    conn.open(QStringLiteral("data/rjdata.mdb"));
    for (const QString &r : rows) {
        const QStringList f = expand(r).split(QLatin1Char('|'));
        // A fifth field of "T" stores 9:00:00 and anything else binds a null QVariant. For
        // example, "2024-5-1|电话乙|雨|乙公司回访|T" inserts an entry whose rjtime holds 9:00:00.
        conn.exec(QStringLiteral("insert into rj (rjdate, title, xq, rjlr, rjtime) values (?, ?, ?, ?, ?)"),
                  {f.value(0), f.value(1), f.value(2), f.value(3),
                   f.value(4) == QLatin1String("T") ? QVariant(QStringLiteral("9:00:00")) : QVariant()});
    }
}

// Every stored entry in the order of writing.
QStringList storedRows()
{
    qen::Connection conn;
    conn.open(QStringLiteral("data/rjdata.mdb"));
    qen::Dataset ds(&conn, QStringLiteral("check"));
    // qenid order is writing order, which the expected lists follow: after "delete yes" and "save"
    // on a and b, b comes before the entry written again.
    ds.reopen(QStringLiteral("select rjdate, title, xq, rjlr, rjtime from rj order by qenid"));
    QStringList rows;
    // rjtime is reduced to "T" or "-" so that only its presence is compared, never its value.
    for (int i = 0; i < ds.recordCount(); ++i)
        rows << QStringList{ds.text(i, 0), ds.text(i, 1), ds.text(i, 2), ds.text(i, 3),
                            ds.text(i, 4).isEmpty() ? QStringLiteral("-") : QStringLiteral("T")}
                    .join(QLatin1Char('|'));
    return rows;
}

} // namespace

class DiaryTest : public QObject
{
    Q_OBJECT

private:
    // Declared folder, recorder, form; cleanup resets them in the reverse order, so the form is
    // gone before its folder is removed.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<BoxRecorder> m_boxes;
    std::unique_ptr<TForm_rj> m_form;

    void start(const QStringList &rows)
    {
        // Rows must be in the table before the form is built, because the opening state
        // (startShowsTheNewestDateFirstInEditMode) comes from what the table holds at
        // construction.
        seed(rows);
        m_form = std::make_unique<TForm_rj>();
        qen::createSharedDialogs(qen::SharedDialogSet(qen::SharedDialog::Delete) | qen::SharedDialog::Save,
                                 m_form.get());
        m_form->show();
        // Clicks, focus and key events in the steps need a window that is actually exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // One step of a road through the window; returns what went wrong, or an empty text.
    QString run(const QString &step)
    {
        TForm_rj *f = m_form.get();
        // The verb is the text before the first space. The argument is everything after it, so
        // "load 1 double-click" keeps "1 double-click", and "add" gets an empty argument.
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString arg = step.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("add")) {
            clickButton(f, "Button1");
        } else if (verb == QLatin1String("load")) {
            // "load <row> <way>": the way is a button, "Enter" or "double-click".
            const int row = arg.section(QLatin1Char(' '), 0, 0).toInt();
            // The row is made current first, so Button6, Enter or a double-click in triggerChange
            // acts on that row.
            f->DBGrid1->setCurrentIndex(f->DBGrid1->model()->index(row, 0));
            triggerChange(f, "Button6", f->DBGrid1, row, arg.section(QLatin1Char(' '), 1));
        } else if (verb == QLatin1String("select")) {
            f->DBGrid1->setCurrentIndex(f->DBGrid1->model()->index(arg.toInt(), 0));
        } else if (verb == QLatin1String("text")) {
            f->rjlr->setFocus();
            // Selecting all before typing replaces the old content: "text 改过" on 甲公司签约 stores 改过,
            // not the two joined.
            f->rjlr->selectAll();
            typeText(f->rjlr, arg);
        } else if (verb == QLatin1String("title")) {
            f->title->setFocus();
            f->title->selectAll();
            typeText(f->title, arg);
        } else if (verb == QLatin1String("weather")) {
            // The weather box is an editable combo, so typing into its line edit stores free text
            // such as 小雨转晴.
            f->xq->lineEdit()->selectAll();
            typeText(f->xq->lineEdit(), arg);
        } else if (verb == QLatin1String("date")) {
            // Typed as a user does: tabbed into, the year selected, the date keyed in.
            f->DateTimePicker1->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(f->DateTimePicker1, arg);
        } else if (verb == QLatin1String("save")) {
            clickButton(f, "Button3");
        } else if (verb == QLatin1String("delete") || verb == QLatin1String("close") || verb == QLatin1String("closebox")) {
            // "<verb> yes|no": the dialog must ask and gets Button1 or Button2; "<verb> -": no dialog.
            // "closebox" closes as the window's close box and Alt+F4 do, through the window system.
            const char *button = verb == QLatin1String("delete") ? "Button2" : "Button4";
            const bool box = verb == QLatin1String("closebox");
            // The result tells whether a modal dialog appeared during the first action. The second
            // action answers it. The void() cast gives both branches of the conditional the same
            // type; f->close() goes through the close event as the close box does.
            const bool opened = opensModal([f, button, box] { box ? void(f->close()) : clickButton(f, button); }, [arg](QWidget *w) {
                clickButton(w, arg == QLatin1String("yes") ? "Button1" : "Button2");
            });
            // A dialog is expected exactly when the argument is not "-". With "close -", a dialog
            // that does appear gives the problem text "close -: the dialog opened".
            if (opened != (arg != QLatin1String("-")))
                return QStringLiteral("%1: the dialog %2").arg(step, opened ? "opened" : "did not open");
        } else {
            return QStringLiteral("unknown step ") + step;
        }
        // An empty text tells roads that the step went as expected.
        return QString();
    }

private slots:
    void init()
    {
        // Created for every test function and every data row, so no table rows or recorded boxes
        // carry over.
        m_folder = std::make_unique<TempProgramFolder>();
        m_boxes = std::make_unique<BoxRecorder>();
    }

    void cleanup()
    {
        // Watchers are cancelled while the form still exists, before anything is freed.
        cancelModalWatchers();
        m_form.reset();
        m_boxes.reset();
        m_folder.reset();
    }

    void roads_data()
    {
        // Rows written before the form opens, in the expand format.
        QTest::addColumn<QStringList>("seeded");
        QTest::addColumn<QStringList>("steps");
        // All rows of rj after the steps, in writing order, with "today" expanded.
        QTest::addColumn<QStringList>("stored");
        // Message texts in the order they were shown; an empty list means that no box appeared.
        QTest::addColumn<QStringList>("messages");

        // a is dated after b, so with both seeded the form opens on a and the list shows a in row
        // 0 and b in row 1.
        const QString a = QStringLiteral("2024-5-2|拜访甲|晴|甲公司签约|T");
        const QString b = QStringLiteral("2024-5-1|电话乙|雨|乙公司回访|T");

        // With no entry to copy from, the first save takes today's date and the default weather,
        // and stores no time.
        QTest::newRow("empty diary: the first save is an entry without a time")
            << QStringList{} << QStringList{"text 开张大吉", "save"}
            << QStringList{"today||晴|开张大吉|-"} << QStringList{};
        QTest::newRow("new entry with only a title is refused")
            << QStringList{a} << QStringList{"add", "title 只有标题", "save"}
            << QStringList{a} << QStringList{"请输入日记内容"};
        QTest::newRow("new entry keeps date and weather, stamps the time")
            << QStringList{a} << QStringList{"add", "title 新标题", "text 新内容", "save"}
            << QStringList{a, "2024-5-2|新标题|晴|新内容|T"} << QStringList{};
        QTest::newRow("a saved new entry is the one a correction updates")
            << QStringList{a} << QStringList{"add", "title 周报", "text 第一篇", "save", "text 第二篇", "save"}
            << QStringList{a, "2024-5-2|周报|晴|第二篇|T"} << QStringList{};
        QTest::newRow("a saved new entry corrected and saved in the close prompt")
            << QStringList{a} << QStringList{"add", "title 周报", "text 第一篇", "save", "text 改正", "close yes"}
            << QStringList{a, "2024-5-2|周报|晴|改正|T"} << QStringList{};
        QTest::newRow("the first entry of an empty diary is the one a correction updates")
            << QStringList{} << QStringList{"text 开张", "save", "title 补上标题", "save"}
            << QStringList{"today|补上标题|晴|开张|-"} << QStringList{};
        QTest::newRow("add after a save starts another entry")
            << QStringList{a} << QStringList{"add", "text 第一篇", "save", "add", "text 第二篇", "save"}
            << QStringList{a, "2024-5-2||晴|第一篇|T", "2024-5-2||晴|第二篇|T"} << QStringList{};
        QTest::newRow("edit of the entry shown at start")
            << QStringList{a, b} << QStringList{"text 改过", "weather 多云", "save"}
            << QStringList{"2024-5-2|拜访甲|多云|改过|T", b} << QStringList{};
        // "select 1" only moves the list's current row. The save still goes to a, which the editor
        // loaded.
        QTest::newRow("edit saves to the loaded entry, not the selected one")
            << QStringList{a, b} << QStringList{"text 甲的新内容", "select 1", "save"}
            << QStringList{"2024-5-2|拜访甲|晴|甲的新内容|T", b} << QStringList{};
        // Once a is deleted, the save inserts a new row written after b, and this time without a
        // time.
        QTest::newRow("save after deleting the loaded entry stores a new entry")
            << QStringList{a, b} << QStringList{"text 甲的新内容", "delete yes", "save"}
            << QStringList{b, "2024-5-2|拜访甲|晴|甲的新内容|-"} << QStringList{};
        QTest::newRow("edit loaded by the button")
            << QStringList{a, b} << QStringList{"load 1 button", "text 乙改", "save"}
            << QStringList{a, "2024-5-1|电话乙|雨|乙改|T"} << QStringList{};
        QTest::newRow("edit loaded by Enter in the list")
            << QStringList{a, b} << QStringList{"load 1 Enter", "title 乙新标题", "save"}
            << QStringList{a, "2024-5-1|乙新标题|雨|乙公司回访|T"} << QStringList{};
        QTest::newRow("edit loaded by a double-click")
            << QStringList{a, b} << QStringList{"load 1 double-click", "date 2024-6-30", "save"}
            << QStringList{a, "2024-6-30|电话乙|雨|乙公司回访|T"} << QStringList{};
        QTest::newRow("a title change alone can be saved")
            << QStringList{a} << QStringList{"title 更正标题", "save"}
            << QStringList{"2024-5-2|更正标题|晴|甲公司签约|T"} << QStringList{};
        QTest::newRow("a date change alone can be saved")
            << QStringList{a} << QStringList{"date 2024-5-20", "save"}
            << QStringList{"2024-5-20|拜访甲|晴|甲公司签约|T"} << QStringList{};
        QTest::newRow("a typed weather is stored")
            << QStringList{a} << QStringList{"weather 小雨转晴", "save"}
            << QStringList{"2024-5-2|拜访甲|小雨转晴|甲公司签约|T"} << QStringList{};
        QTest::newRow("delete declined keeps the entry")
            << QStringList{a, b} << QStringList{"delete no"} << QStringList{a, b} << QStringList{};
        // Row 1 is b, so "select 1" makes b current and the delete leaves only a.
        QTest::newRow("delete confirmed removes the current entry")
            << QStringList{a, b} << QStringList{"select 1", "delete yes"} << QStringList{a} << QStringList{};
        QTest::newRow("delete on an empty diary asks nothing")
            << QStringList{} << QStringList{"delete -"} << QStringList{} << QStringList{};
        QTest::newRow("close with changes and save")
            << QStringList{a} << QStringList{"text 关前保存", "close yes"}
            << QStringList{"2024-5-2|拜访甲|晴|关前保存|T"} << QStringList{};
        QTest::newRow("close with changes without saving")
            << QStringList{a} << QStringList{"text 不要了", "close no"} << QStringList{a} << QStringList{};
        QTest::newRow("close box with changes and save")
            << QStringList{a} << QStringList{"text 关前保存", "closebox yes"}
            << QStringList{"2024-5-2|拜访甲|晴|关前保存|T"} << QStringList{};
        QTest::newRow("close box with changes without saving")
            << QStringList{a} << QStringList{"title 不要了", "closebox no"} << QStringList{a} << QStringList{};
        QTest::newRow("close box without changes asks nothing")
            << QStringList{a} << QStringList{"closebox -"} << QStringList{a} << QStringList{};
        QTest::newRow("close box on a new entry, save")
            << QStringList{a} << QStringList{"add", "text 新的一篇", "closebox yes"}
            << QStringList{a, "2024-5-2||晴|新的一篇|T"} << QStringList{};
        QTest::newRow("close without changes asks nothing")
            << QStringList{a} << QStringList{"close -"} << QStringList{a} << QStringList{};
        // A refused save is not left as a pending change, so the close asks nothing.
        QTest::newRow("close right after a failed check asks nothing")
            << QStringList{a} << QStringList{"add", "save", "close -"} << QStringList{a}
            << QStringList{"请输入日记内容"};
        // The close prompt's save fails the content check, yet the window still closes and nothing
        // is stored.
        QTest::newRow("close, save, failed check: nothing stored, window closed")
            << QStringList{a} << QStringList{"add", "title 标题", "close yes"} << QStringList{a}
            << QStringList{"请输入日记内容"};
    }

    void roads()
    {
        QFETCH(QStringList, seeded);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, messages);
        // Each data row starts from its own seeded table, because init and cleanup run around
        // every row.
        start(seeded);
        for (const QString &step : steps) {
            const QString problem = run(step);
            // The first failing step stops the row and names the step.
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        // Compared against the expanded rows, so "today" rows match on any day.
        QCOMPARE(storedRows(), expandAll(stored));
        QCOMPARE(m_boxes->texts(), messages);
        // Every box these roads may show must be of the Plain kind; errors would show as another
        // kind.
        for (const auto &box : m_boxes->boxes())
            QCOMPARE(box.kind, qen::MessageBoxes::Kind::Plain);
        // Only roads that end in close or closebox require the window to be hidden, including the
        // one whose save failed.
        if (steps.last().startsWith(QLatin1String("close")))
            QVERIFY(!m_form->isVisible());
    }

    void startShowsTheNewestDateFirstInEditMode()
    {
        // By the date, not its text: 2010-10-1 is newer than 2010-9-5.
        start({"2010-9-5|九月|阴|九月五日|T", "2010-10-1|十月|晴|十月一日|T"});
        // save1 reads "2" while an existing entry is being edited; after "add" it reads "1"
        // (addDisablesAddUntilASave).
        QCOMPARE(m_form->save1->text(), QStringLiteral("2"));
        // By text order 2010-9-5 would come first; row 0 of rj is 2010-10-1, so the order goes by
        // the date.
        QCOMPARE(m_form->rj->text(0, m_form->rj->columnIndex(QStringLiteral("rjdate"))), QStringLiteral("2010-10-1"));
        QCOMPARE(m_form->rjlr->toPlainText(), QStringLiteral("十月一日"));
        QCOMPARE(m_form->xq->currentText(), QStringLiteral("晴"));
        QCOMPARE(m_form->DateTimePicker1->date(), QDate(2010, 10, 1));
        // Saving is off until a change; adding stays available.
        QVERIFY(!m_form->Button3->isEnabled());
        QVERIFY(m_form->Button1->isEnabled());
    }

    // DateOrder::addRows supplies a "stored" column of date texts; each becomes an otherwise
    // identical entry.
    void listOrdersByTheDate_data() { qen::test::DateOrder::addRows(); }
    void listOrdersByTheDate()
    {
        QFETCH(QStringList, stored);
        QStringList rows;
        for (const QString &d : stored)
            rows << d + QStringLiteral("|标题|晴|内容|T");
        start(rows);
        qen::test::DateOrder::verifyNewestFirst(
            qen::test::DateOrder::columnTexts(m_form->DBGrid1->model(), QStringLiteral("日期")));
    }

    // The list keeps the order datekey gave it: dates of every form datekey reads in its order,
    // unreadable ones last, entries of one day the one written last first.
    void listKeepsTheDatekeyOrder()
    {
        int n = 0;
        QStringList rows;
        for (const QString &d : qen::test::DateOrder::hostileDates())
            rows << d + QStringLiteral("|第%1篇|晴|内容|T").arg(++n);
        seed(rows);
        qen::Connection conn;
        conn.open(QStringLiteral("data/rjdata.mdb"));
        // The expected order comes from the database's own datekey ordering instead of being
        // written out by hand.
        const QStringList expected =
            qen::test::columnOf(conn, QStringLiteral("select title from rj order by datekey(rjdate) desc, qenid desc"));
        // Nothing more is seeded, since seed already wrote the rows.
        start({});
        QCOMPARE(qen::test::DateOrder::columnTexts(m_form->DBGrid1->model(), QStringLiteral("标题")), expected);
    }

    // Among more entries than the list reads at its open, a save reads the list's first screen
    // again and Ctrl+End its last screen, off the order's index: no read sorts the entries.
    void listReadsItsScreensWithoutSorting()
    {
        {
            qen::Connection conn;
            conn.open(QStringLiteral("data/rjdata.mdb"));
            qen::test::insertDatedRows(conn, QStringLiteral("rj"), 900, QStringLiteral("rjdate"), QStringLiteral("450"),
                                       QStringLiteral("title, xq, rjlr"), QStringLiteral("'第' || i || '篇', '晴', '内容'"));
        }
        start({});
        // Statements against rj are recorded only while the lambda runs: a save of a new entry,
        // then a jump to the list's last screen.
        const qen::test::OrderedReads reads = qen::test::orderedReads(m_form->ADOConnection1, QStringLiteral("rj"), [&] {
            for (const char *step : {"add", "title 新的", "text 新", "date 2024-5-5", "save"})
                QVERIFY(run(QString::fromUtf8(step)).isEmpty());
            qen::test::goToGridEnd(m_form->DBGrid1);
        });
        // No recorded read may sort; all must read off the order's index.
        QCOMPARE(reads.sorting, QStringList());
        // At least the reread of the first screen and the read of the last screen must appear; on
        // failure all statements are printed.
        QVERIFY2(reads.statements.size() >= 2, qPrintable(reads.statements.join(QLatin1Char('\n'))));
        const QStringList titles = qen::test::DateOrder::columnTexts(m_form->DBGrid1->model(), QStringLiteral("标题"));
        // 900 inserted rows plus the one saved during the recording.
        QCOMPARE(titles.size(), 901);
        QCOMPARE(titles.last(), QStringLiteral("第450篇"));
    }

    // Entries of one day: the one written last comes first.
    void sameDayNewestWrittenFirst()
    {
        // 早 and 晚 share 2024-5-2 and 晚 was written later, so the form opens on 晚's text.
        start({"2024-5-2|早|晴|早上|T", "2024-5-2|晚|晴|晚上|T", "2024-5-1|前一天|晴|昨天|T"});
        QCOMPARE(m_form->rjlr->toPlainText(), QStringLiteral("晚上"));
    }

    void addDisablesAddUntilASave()
    {
        start({"2024-5-2|甲|晴|内容|T"});
        run(QStringLiteral("add"));
        // "1" marks a new entry, in contrast to the "2" of edit mode.
        QCOMPARE(m_form->save1->text(), QStringLiteral("1"));
        QVERIFY(!m_form->Button1->isEnabled());
        QVERIFY2(m_form->Button3->isEnabled(), "emptying the text is a change");
        // The new entry keeps the date of the entry shown before "add".
        QCOMPARE(m_form->DateTimePicker1->date(), QDate(2024, 5, 2));
        run(QStringLiteral("text 新"));
        run(QStringLiteral("save"));
        QVERIFY(m_form->Button1->isEnabled());
        QVERIFY(!m_form->Button3->isEnabled());
        QCOMPARE(m_form->save1->text(), QStringLiteral("2"));   // the editor now holds the saved entry
        // rj now holds the seeded entry and the new one.
        QCOMPARE(m_form->rj->recordCount(), 2);
    }

    // A saved entry is listed where its date puts it, as the current row.
    void aSavedEntryTakesItsPlaceInTheList()
    {
        start({"2024-5-1|早|晴|一|T", "2024-5-9|晚|晴|九|T"});
        // 2024-5-5 falls between 2024-5-9 and 2024-5-1, so newest first the new entry lands in row
        // 1.
        for (const char *step : {"add", "title 中间", "text 五", "date 2024-5-5", "save"})
            QVERIFY(run(QString::fromUtf8(step)).isEmpty());
        QCOMPARE(qen::test::DateOrder::columnTexts(m_form->DBGrid1->model(), QStringLiteral("标题")),
                 (QStringList{"晚", "中间", "早"}));
        QCOMPARE(m_form->DBGrid1->currentIndex().row(), 1);
        // Its date corrected: it moves, and stays the entry saved to.
        for (const char *step : {"date 2024-4-1", "save"})
            QVERIFY(run(QString::fromUtf8(step)).isEmpty());
        // Moved to 2024-4-1 it becomes the oldest, row 2, and three stored rows show that the save
        // updated it and inserted nothing.
        QCOMPARE(qen::test::DateOrder::columnTexts(m_form->DBGrid1->model(), QStringLiteral("标题")),
                 (QStringList{"晚", "早", "中间"}));
        QCOMPARE(m_form->DBGrid1->currentIndex().row(), 2);
        QCOMPARE(storedRows().size(), 3);
    }

    // "(&A)添加" puts the focus into the title, so what the user types next is kept; Enter in
    // the title presses "(&S)确定" (refused while the text is empty), a focused memo keeps Enter.
    void addThenTypeAndEnter()
    {
        start({"2024-5-2|甲|晴|内容|T"});
        // Clicked directly, not through run, so that the focus it leaves behind can be checked.
        QTest::mouseClick(m_form->Button1, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), m_form->title);
        typeText(QApplication::focusWidget(), QStringLiteral("周一拜访"));
        // Return in the title presses save, which is refused because the text is empty, and the
        // focus goes to rjlr.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("请输入日记内容")});
        QCOMPARE(QApplication::focusWidget(), m_form->rjlr);
        typeText(m_form->rjlr, QStringLiteral("见了王经理"));
        // In the focused memo, Return adds a line break instead of saving; the stored text later
        // shows it as "\n".
        QTest::keyClick(m_form->rjlr, Qt::Key_Return);
        typeText(m_form->rjlr, QStringLiteral("谈妥价格"));
        // Up to here, only the seeded entry is stored.
        QCOMPARE(storedRows().size(), 1);
        QTest::mouseClick(m_form->title, Qt::LeftButton);
        // Return in the title saves now; the new entry is the second written.
        QTest::keyClick(m_form->title, Qt::Key_Return);
        QCOMPARE(storedRows().value(1), expand(QStringLiteral("2024-5-2|周一拜访|晴|见了王经理\n谈妥价格|T")));
    }

    void editBoxesStopAtTheirColumnLength()
    {
        start({});
        // Sixty characters are typed and fifty are kept, the column's length.
        run(QStringLiteral("title ") + QString(60, QChar(u'标')));
        QCOMPARE(m_form->title->text().size(), 50);
        run(QStringLiteral("weather ") + QString(60, QChar(u'雨')));
        QCOMPARE(m_form->xq->currentText().size(), 50);
        run(QStringLiteral("text x"));
        // With the short text the save goes through and no message appears.
        run(QStringLiteral("save"));
        QCOMPARE(storedRows().size(), 1);
        QVERIFY(m_boxes->texts().isEmpty());
    }

    void unreadableStoredDateFailsAfterLoadingTheTexts()
    {
        start({"2024-5-2|好日期|晴|好内容|T", "2024-13-45|坏日期|雪|坏内容|T"});
        // Row 1 is the entry with the unreadable date, because unreadable dates sort last.
        run(QStringLiteral("load 1 button"));
        QCOMPARE(m_form->rjlr->toPlainText(), QStringLiteral("坏内容"));
        QCOMPARE(m_form->title->text(), QStringLiteral("坏日期"));
        QCOMPARE(m_form->xq->currentText(), QStringLiteral("雪"));
        // The texts load, but the date picker keeps the 2024-5-2 of the entry shown before. A
        // single Error box names the stored date.
        QCOMPARE(m_form->DateTimePicker1->date(), QDate(2024, 5, 2));
        QCOMPARE(m_boxes->boxes().size(), 1);
        QCOMPARE(m_boxes->boxes().first().kind, qen::MessageBoxes::Kind::Error);
        QVERIFY(m_boxes->texts().first().contains(QStringLiteral("2024-13-45")));
    }

    void splitterButtonHidesAndShowsTheList()
    {
        start({});
        // Found by object name, since the form has no member for it.
        auto *button = child<QPushButton>(m_form.get(), QStringLiteral("speedbuttonTop"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!m_form->Panel2->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(m_form->Panel2->isVisible());
    }

    // Date, title and weather with their widths; the weather does not stretch over the rest.
    void listColumnsKeepTheirWidths()
    {
        start({});
        // A wide window leaves the columns room, so a stretching weather column would show.
        m_form->resize(900, 500);
        auto *grid = m_form->DBGrid1;
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, QStringList({"日期", "标题", "天气情况"}));
        const QFontMetrics fm = grid->fontMetrics();
        QVERIFY(grid->columnWidth(0) > fm.horizontalAdvance(QStringLiteral("2024-12-31")));
        QVERIFY(grid->columnWidth(2) > fm.horizontalAdvance(QStringLiteral("多云转小雨")));
        // QTRY waits for the widths to settle after the resize; the weather column must be exactly
        // ten characters wide.
        QTRY_COMPARE(grid->columnWidth(2), qen::GridColumn::chars({}, {}, 10).pixelWidth(fm));
        QVERIFY(grid->columnWidth(2) < grid->columnWidth(1));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("销售日记"));
    }

    void missingDatabaseStopsTheWindow()
    {
        QFile::remove(m_folder->file(QStringLiteral("data/rjdata.mdb")));
        // Without the database file, constructing the form throws DbError instead of opening an
        // empty window.
        QVERIFY_THROWS_EXCEPTION(qen::DbError, TForm_rj());
    }
};

QEN_TEST_MAIN(DiaryTest)
#include "tst_diary.moc"
