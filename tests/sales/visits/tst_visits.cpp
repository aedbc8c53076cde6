/*
 * Tests the visit-plan dialog TFormTX_info and the visit list TFormtx_list on a fresh program
 * folder: new and edited visits through NewVisitPlan and EditVisitPlan with each caller's options,
 * OK's checks, the closing prompt, the list's three views with their category tree and
 * date-ordered grid, the tree's reading of a category in parts, and the SQL the list runs.
 * VisitFixture creates the dialog and list and reads rows back; drive hands an operation and a
 * dialog action to driveDialog, so the action runs on FormTX_info while the operation has it
 * shown. Several tests trace the statements on AC3 with sqlite3_trace_v2 or ask for their query
 * plan, to check that views read once, use indexes and never sort. Expectations are computed with
 * direct SQL on bf and bffl.
 */
#include "DateOrderCases.h"
#include "LazyTreeWalk.h"
#include "ModalDriving.h"
#include "OrderedReads.h"
#include "ProgramDataFixture.h"

#include "data/DateText.h"
#include "gui/DataGrid.h"
#include "gui/TForm8.h"
#include "gui/TForm_save.h"
#include "store/Dataset.h"
#include "store/DbError.h"
#include "visits/TFormTX_info.h"
#include "visits/TFormtx_list.h"
#include "visits/VisitListQueries.h"
#include "visits/VisitPlanOperations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <sqlite3.h>
#include <memory>

using namespace qen::test;

namespace {

// One bf row as text, its fields in the order of addVisit's insert columns and of visit()'s reads.
struct Visit {
    QString cid, custom, bffl, bfdate, hour, fen, bfmd, bftx, bftian, sfbf, bfjl;
};

// A program folder with the visit dialog and list, the shipped categories (电话拜访, 上门拜访,
// 邮件联系, 会议洽谈) and purposes (产品介绍, 商务洽谈, ...), and no visits.
class VisitFixture final : public ProgramDataFixture
{
public:
    // Besides the shared dialogs, the fixture owns one visit dialog and one list, so each test
    // starts with both freshly built.
    VisitFixture() : ProgramDataFixture(qen::SharedDialog::Delete | qen::SharedDialog::Save | qen::SharedDialog::Input)
    {
        dialog = std::make_unique<TFormTX_info>();
        list = std::make_unique<TFormtx_list>();
    }
    // The chooser and summary hooks are static; clearing them keeps a later test from calling a
    // hook that captured this test's key or a local that no longer exists.
    ~VisitFixture()
    {
        TFormTX_info::setCustomerChooser({});
        TFormTX_info::setCustomerSummary({});
    }

    // With withDone false, sfbf is left out of the insert so the table's default applies. The new
    // key is returned as text, the form the other helpers take.
    QString addVisit(const Visit &v, bool withDone = true)
    {
        if (withDone)
            data.AC3.exec(QStringLiteral("insert into bf (cid, custom, bffl, bfdate, hour, fen, bfmd, bftx, bftian, sfbf, bfjl)"
                                         " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {v.cid, v.custom, v.bffl, v.bfdate, v.hour, v.fen, v.bfmd, v.bftx, v.bftian, v.sfbf, v.bfjl});
        else
            data.AC3.exec(QStringLiteral("insert into bf (cid, custom, bffl, bfdate, hour, fen, bfmd, bftx, bftian, bfjl)"
                                         " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {v.cid, v.custom, v.bffl, v.bfdate, v.hour, v.fen, v.bfmd, v.bftx, v.bftian, v.bfjl});
        return QString::number(data.AC3.lastInsertId());
    }
    // Reads through a dataset of its own, so reading back does not use DATA1's datasets.
    Visit visit(const QString &key)
    {
        qen::Dataset ds(&data.AC3, QStringLiteral("check"));
        ds.reopen(QStringLiteral("select * from bf where qenid=?"), {key});
        auto f = [&ds](const char *c) { return ds.fieldText(QString::fromLatin1(c)); };
        return {f("cid"), f("custom"), f("bffl"), f("bfdate"), f("hour"), f("fen"), f("bfmd"), f("bftx"), f("bftian"),
                f("sfbf"), f("bfjl")};
    }
    // Tells a stored null apart from an empty text, which visit()'s texts cannot.
    bool isNull(const QString &key, const QString &column)
    {
        return data.AC3.scalar(QStringLiteral("select %1 is null from bf where qenid=?").arg(column), {key}).toInt() == 1;
    }
    int visits() { return data.AC3.scalar(QStringLiteral("select count(*) from bf")).toInt(); }
    QString lastVisitKey() { return data.AC3.scalar(QStringLiteral("select max(qenid) from bf")).toString(); }
    // Installs a chooser that makes the given customer current in DATA1->custom and returns 1, so
    // clicking the dialog's "..." button selects that customer.
    void chooseWith(const QString &key)
    {
        TFormTX_info::setCustomerChooser([key] {
            DATA1->custom->locate(QStringLiteral("qenid"), key);
            return 1;
        });
    }

    std::unique_ptr<TFormTX_info> dialog;
    std::unique_ptr<TFormtx_list> list;
};

bool drive(const std::function<bool()> &operation, const std::function<void(TFormTX_info *)> &act)
{
    return driveDialog(FormTX_info, operation, act);
}

// activated is emitted by hand because setCurrentIndex alone does not emit it, and the dialog
// reacts to activated, as the "添加新类别" test needs. A missing text fails the test and returns before
// any change.
void pick(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// The tree with every category opened, each line a category and the customers it lists.
QStringList tree(QTreeWidget *t)
{
    QStringList lines;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = t->topLevelItem(i);
        // Expanded first, because a category reads its customers only when it is opened.
        t->expandItem(node);
        QStringList children;
        for (int c = 0; c < node->childCount(); ++c)
            children << node->child(c)->text(0);
        // Example: a category with two customers becomes "电话拜访: 甲,乙"; one with none is its bare
        // name.
        lines << node->text(0) + (children.isEmpty() ? QString() : QStringLiteral(": ") + children.join(QLatin1Char(',')));
    }
    return lines;
}

QStringList gridColumn(const qen::DataGrid *grid, const QString &title)
{
    return qen::test::DateOrder::columnTexts(grid->model(), title);
}

// One data row per view: the button that shows it and its value of the done column.
void addViewRows()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("done");
    // An empty done value stands for the view that shows every visit.
    QTest::newRow("all") << "Button4" << QString();
    QTest::newRow("visited") << "Button7" << "是";
    QTest::newRow("not visited") << "Button8" << "否";
}

// Every visit gets 9:30, purpose 产品介绍, alarm flag "1", days ahead 二天 and fixed notes; the edit and
// close tests expect these loaded and kept.
Visit visitOf(const QString &cid, const QString &name, const QString &category, const QString &date, const QString &done)
{
    return {cid, name, category, date, QStringLiteral("9"), QStringLiteral("30"), QStringLiteral("产品介绍"),
            QStringLiteral("1"), QStringLiteral("二天"), done, QStringLiteral("谈了价格")};
}

} // namespace

class VisitsTest : public QObject
{
    Q_OBJECT

private slots:
    // Cancelling leftover modal watchers keeps one queued by a failed test from answering a later
    // test's window.
    void cleanup() { cancelModalWatchers(); }

    // A new visit from the list (customer chosen) and from the customer summary (customer fixed,
    // days ahead left alone): the dialog's start, the row written, the caller's refresh.
    void newVisit_data()
    {
        QTest::addColumn<bool>("fromList");
        QTest::newRow("visit list") << true;
        QTest::newRow("customer summary") << false;
    }
    void newVisit()
    {
        QFETCH(bool, fromList);
        VisitFixture f;
        // A second customer makes sure the chooser's key, not merely the first customer row, is
        // the one written.
        f.addCustomer(QStringLiteral("李四"));
        const QString key = f.addCustomer(QStringLiteral("王五"));
        f.chooseWith(key);
        // DATA1->custom is put on the chosen customer, the row the summary caller passes as
        // fixedCustomer.
        DATA1->custom->reopen(QStringLiteral("select * from customer where qenid=?"), {key});
        // The summary caller's own dataset holds only this customer's visits; its count of 1
        // afterwards shows the new visit was added to it.
        qen::Dataset own(&f.data.AC3, QStringLiteral("bf"));
        own.reopen(QStringLiteral("select * from bf where cid=?"), {key});
        // The previous use left 14:25 and the days ahead on "三天".
        FormTX_info->hour->setCurrentText(QStringLiteral("14"));
        FormTX_info->fen->setCurrentText(QStringLiteral("25"));
        // Index 2 is the days-ahead item the comment above names.
        FormTX_info->bftian->setCurrentIndex(2);
        // The list is shown so its view, tree and grid react to the visit added through Button1.
        f.list->show();

        QStringList start;
        bool chooserShown = false, doneShown = true;
        int refreshed = 0;
        // start is taken before anything is touched, so it shows the state the operation set up:
        // empty customer for the list, 请选择 in both combos, OK disabled, the previous 14:25 kept.
        auto act = [&](TFormTX_info *d) {
            start = QStringList{d->custom->text(), d->bffl->currentText(), d->bfmd->currentText(),
                                d->Button2->isEnabled() ? "OK enabled" : "OK disabled", d->hour->currentText(),
                                d->fen->currentText()};
            chooserShown = d->SpeedButton1->isVisible();
            doneShown = d->sfbf->isVisible();
            // Only the list path needs a customer chosen; the summary path has it fixed and hides
            // the chooser button.
            if (fromList)
                QTest::mouseClick(d->SpeedButton1, Qt::LeftButton);
            pick(d->bffl, QStringLiteral("上门拜访"));
            pick(d->bfmd, QStringLiteral("商务洽谈"));
            d->bfdate->setDate(QDate(2025, 3, 7));
            d->bfjl->setPlainText(QStringLiteral("带样品"));
            clickButton(d, "Button2");
        };
        if (fromList) {
            // Button1 opens the dialog itself; the operation reports true because the click has no
            // result of its own.
            drive([&f] { clickButton(f.list.get(), "Button1"); return true; }, act);
        } else {
            qen::VisitPlanCaller caller;
            caller.fixedCustomer = DATA1->custom;
            // With daysAhead false the dialog neither loads nor writes bftian, so the row keeps a
            // null there.
            caller.daysAhead = false;
            caller.refresh = [&refreshed] { ++refreshed; };
            QVERIFY(drive([&] { return qen::NewVisitPlan(&own, caller); }, act));
        }
        QCOMPARE(start, (QStringList{fromList ? QString() : QStringLiteral("王五"), "请选择", "请选择", "OK disabled",
                                     "14", "25"}));
        QCOMPARE(chooserShown, fromList);
        QVERIFY(!doneShown);
        QCOMPARE(f.boxes.texts(), QStringList());
        QCOMPARE(f.visits(), 1);
        const QString visitKey = f.lastVisitKey();
        const Visit v = f.visit(visitKey);
        QCOMPARE(v.cid, key);
        QCOMPARE(v.custom, QStringLiteral("王五"));
        QCOMPARE(v.bffl, QStringLiteral("上门拜访"));
        QCOMPARE(v.bfmd, QStringLiteral("商务洽谈"));
        QCOMPARE(v.bfdate, QStringLiteral("2025-3-7"));
        QCOMPARE(v.hour, QStringLiteral("14"));
        QCOMPARE(v.fen, QStringLiteral("25"));
        QCOMPARE(v.bfjl, QStringLiteral("带样品"));
        QCOMPARE(v.bftx, QStringLiteral("1"));
        QCOMPARE(v.sfbf, QStringLiteral("否"));   // the table's default
        if (fromList) {
            // The list path writes 一天 although the previous use left the third item, so a new
            // visit from the list starts its days ahead over.
            QCOMPARE(v.bftian, QStringLiteral("一天"));
            // The list moved to the not-visited view, which shows the new visit.
            QCOMPARE(f.list->Label1->text(), QStringLiteral("1"));
            QVERIFY(!f.list->Button8->isEnabled());
            QCOMPARE(gridColumn(f.list->DBGridEh1, QStringLiteral("拜访时间")), QStringList{QStringLiteral("2025-3-7")});
            QCOMPARE(::tree(f.list->TreeView1),
                     (QStringList{"所有拜访", "电话拜访", "上门拜访: 王五", "邮件联系", "会议洽谈"}));
        } else {
            // Null, not empty text: the summary path never wrote the column.
            QVERIFY(f.isNull(visitKey, QStringLiteral("bftian")));
            QCOMPARE(refreshed, 1);
            QCOMPARE(own.recordCount(), 1);
        }
        // Closing hid "..." again for the next caller.
        QVERIFY(FormTX_info->SpeedButton1->isHidden());
    }

    // OK's checks in order; a failure keeps the dialog open with OK disabled; an empty category
    // or purpose (nothing selected) passes.
    void okChecks_data()
    {
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<QString>("message");
        // Rows run in the order of OK's checks; each message is compared as written, including its
        // wording.
        QTest::newRow("no customer") << false << "上门拜访" << "产品介绍" << "请选择拜访额客户";
        QTest::newRow("category 请选择") << true << "请选择" << "产品介绍" << "请选择拜访类别";
        QTest::newRow("category separator") << true << "----------" << "产品介绍" << "请选择拜访类别";
        QTest::newRow("purpose 请选择") << true << "上门拜访" << "请选择" << "请选择拜访目的";
        QTest::newRow("purpose separator") << true << "上门拜访" << "----------" << "请选择拜访目的";
        // Empty strings select index -1, so both combos have no current item at all.
        QTest::newRow("nothing selected passes") << true << "" << "" << "";
    }
    void okChecks()
    {
        QFETCH(bool, customer);
        QFETCH(QString, category);
        QFETCH(QString, purpose);
        QFETCH(QString, message);
        VisitFixture f;
        const QString key = f.addCustomer(QStringLiteral("王五"));
        f.chooseWith(key);
        bool open = false, okEnabled = true;
        const bool written = drive([] { return qen::NewVisitPlan(DATA1->bf); }, [&](TFormTX_info *d) {
            if (customer)
                QTest::mouseClick(d->SpeedButton1, Qt::LeftButton);
            if (category.isEmpty())
                d->bffl->setCurrentIndex(-1);
            else
                d->bffl->setCurrentIndex(d->bffl->findText(category));
            if (purpose.isEmpty())
                d->bfmd->setCurrentIndex(-1);
            else
                d->bfmd->setCurrentIndex(d->bfmd->findText(purpose));
            clickButton(d, "Button2");
            open = d->isVisible();
            okEnabled = d->Button2->isEnabled();
            // A refused OK leaves the dialog open, so it is rejected to end the modal and let
            // drive return.
            if (open)
                d->reject();
        });
        // A visit is written exactly when no message was expected.
        QCOMPARE(written, message.isEmpty());
        QCOMPARE(f.boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QVERIFY(open);
            QVERIFY(!okEnabled);
            QCOMPARE(f.boxes.boxes().first().title, QStringLiteral("提示信息"));
            QCOMPARE(f.visits(), 0);
        } else {
            // With nothing selected, the category is saved as an empty text.
            QCOMPARE(f.visit(f.lastVisitKey()).bffl, QString());
        }
    }

    // "添加新类别" stores the typed category at once and stays selected, so OK still asks for a
    // category; cancelling the input adds nothing.
    void addingACategory_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("confirmed") << "展会拜访";
        QTest::newRow("cancelled") << "";
    }
    void addingACategory()
    {
        QFETCH(QString, typed);
        VisitFixture f;
        const QString key = f.addCustomer(QStringLiteral("王五"));
        f.chooseWith(key);
        // The categories live on the AC1 connection, not AC3 where the visits are.
        const int before = f.data.AC1.scalar(QStringLiteral("select count(*) from bffl")).toInt();
        QString selected;
        int items = 0;
        drive([] { return qen::NewVisitPlan(DATA1->bf); }, [&](TFormTX_info *d) {
            QTest::mouseClick(d->SpeedButton1, Qt::LeftButton);
            pick(d->bfmd, QStringLiteral("产品介绍"));
            // Queued before the pick, because choosing "添加新类别" opens the input box from inside the
            // activated signal; an empty typed value cancels it.
            whenModal<TForm8>([typed](TForm8 *input) {
                if (typed.isEmpty()) {
                    input->reject();
                    return;
                }
                input->Edit1->setText(typed);
                clickButton(input, "Button1");
            });
            pick(d->bffl, QStringLiteral("添加新类别"));
            selected = d->bffl->currentText();
            items = d->bffl->count();
            clickButton(d, "Button2");
            // OK is refused on 添加新类别, so the dialog is rejected to close it.
            d->reject();
        });
        // The combo stays on "添加新类别" after the input closes, which is why OK still asks for a
        // category.
        QCOMPARE(selected, QStringLiteral("添加新类别"));
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("请选择拜访类别")});
        const int added = typed.isEmpty() ? 0 : 1;
        QCOMPARE(f.data.AC1.scalar(QStringLiteral("select count(*) from bffl")).toInt(), before + added);
        // The combo lists the stored categories plus four other items, so a confirmed input raises
        // the count by one at once.
        QCOMPARE(items, 4 + before + added);
        QCOMPARE(f.visits(), 0);
    }

    // Editing loads the stored row; done is "否" or anything else; the alarm flag goes back as it
    // was stored ("1" or "0"); a category deleted since loads empty and is saved empty; an hour
    // outside the list keeps the dialog's previous hour.
    void editVisit_data()
    {
        QTest::addColumn<QString>("sfbf");
        QTest::addColumn<QString>("bftx");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<bool>("doneTicked");
        QTest::addColumn<QString>("savedTx");
        QTest::addColumn<QString>("shownCategory");
        QTest::addColumn<QString>("shownHour");
        QTest::newRow("not done") << "否" << "1" << "电话拜访" << "9" << false << "1" << "电话拜访" << "9";
        QTest::newRow("done") << "是" << "0" << "电话拜访" << "00" << true << "0" << "电话拜访" << "00";
        // An empty done flag loads ticked and is saved as 是; the alarm flag "x" goes back as "0".
        QTest::newRow("empty counts as done") << "" << "x" << "电话拜访" << "5" << true << "0" << "电话拜访" << "5";
        // A category missing from bffl loads and saves empty; hour 24 is not in the combo, so the
        // dialog keeps the 11 set below.
        QTest::newRow("deleted category, odd hour") << "否" << "1" << "已删除类别" << "24" << false << "1" << "" << "11";
    }
    void editVisit()
    {
        QFETCH(QString, sfbf);
        QFETCH(QString, bftx);
        QFETCH(QString, category);
        QFETCH(QString, hour);
        QFETCH(bool, doneTicked);
        QFETCH(QString, savedTx);
        QFETCH(QString, shownCategory);
        QFETCH(QString, shownHour);
        VisitFixture f;
        // 29 February 2024 is a valid leap day, checked as loaded and written back unchanged.
        Visit v = visitOf(QStringLiteral("7"), QStringLiteral("王五"), category, QStringLiteral("2024-2-29"), sfbf);
        v.bftx = bftx;
        v.hour = hour;
        const QString key = f.addVisit(v);
        // The dialog's previous hour, which the odd-hour row must still show.
        FormTX_info->hour->setCurrentText(QStringLiteral("11"));
        // Reopening makes the inserted visit, the only row, current for EditVisitPlan.
        DATA1->bf->reopen(QStringLiteral("select * from bf"));

        QStringList loaded;
        // ticked starts opposite to the expectation, so only the handler's read can make it match.
        bool ticked = !doneTicked, doneShown = false, okEnabled = true;
        const bool written = drive([] { return qen::EditVisitPlan(DATA1->bf); }, [&](TFormTX_info *d) {
            loaded = QStringList{d->custom->text(), d->bffl->currentText(), d->bfmd->currentText(),
                                 qen::DateText::format(d->bfdate->date()), d->hour->currentText(),
                                 d->fen->currentText(), d->bfjl->toPlainText(), d->bftian->currentText()};
            ticked = d->sfbf->isChecked();
            doneShown = d->sfbf->isVisible();
            okEnabled = d->Button2->isEnabled();
            d->bfjl->setPlainText(QStringLiteral("改过"));
            clickButton(d, "Button2");
        });
        QVERIFY(written);
        QCOMPARE(loaded, (QStringList{QStringLiteral("王五"), shownCategory, QStringLiteral("产品介绍"),
                                      QStringLiteral("2024-2-29"), shownHour, QStringLiteral("30"),
                                      QStringLiteral("谈了价格"), QStringLiteral("二天")}));
        QCOMPARE(ticked, doneTicked);
        QVERIFY(doneShown);
        // OK stays disabled on a freshly loaded visit until something changes.
        QVERIFY(!okEnabled);
        const Visit saved = f.visit(key);
        QCOMPARE(saved.bfjl, QStringLiteral("改过"));
        QCOMPARE(saved.sfbf, doneTicked ? QStringLiteral("是") : QStringLiteral("否"));
        QCOMPARE(saved.bftx, savedTx);
        QCOMPARE(saved.bffl, shownCategory);
        QCOMPARE(saved.hour, shownHour);
        QCOMPARE(saved.bfdate, QStringLiteral("2024-2-29"));
        // The default caller loads and writes days ahead, so the stored 二天 survives the edit.
        QCOMPARE(saved.bftian, QStringLiteral("二天"));
        QCOMPARE(f.boxes.texts(), QStringList());
    }

    // The customer summary's edit neither loads nor writes the days ahead; the desktop's edit
    // shows "详细资料", which opens the summary of the visit's customer, or nothing when the
    // customer was deleted.
    void editCallers()
    {
        VisitFixture f;
        const QString customerKey = f.addCustomer(QStringLiteral("王五"));
        Visit v = visitOf(customerKey, QStringLiteral("王五"), QStringLiteral("电话拜访"), qen::DateText::today(),
                          QStringLiteral("否"));
        const QString key = f.addVisit(v);
        const QString orphan = f.addVisit(visitOf(QStringLiteral("999"), QStringLiteral("无名"),
                                                  QStringLiteral("电话拜访"), qen::DateText::today(), QStringLiteral("否")));
        QStringList summaries;
        // The summary hook records the name of DATA1->custom's current row each time it is called.
        TFormTX_info::setCustomerSummary([&summaries] { summaries << DATA1->custom->fieldText(QStringLiteral("name")); });

        // The dialog is left on the third days-ahead item; the summary edit shows that item and
        // still saves the stored 二天, because it neither loads nor writes bftian.
        FormTX_info->bftian->setCurrentIndex(2);
        qen::Dataset own(&f.data.AC3, QStringLiteral("bf"));
        own.reopen(QStringLiteral("select * from bf where qenid=?"), {key});
        qen::VisitPlanCaller summary;
        summary.daysAhead = false;
        QString shownDays;
        QVERIFY(drive([&] { return qen::EditVisitPlan(&own, summary); }, [&](TFormTX_info *d) {
            shownDays = d->bftian->currentText();
            d->bfjl->setPlainText(QStringLiteral("x"));
            clickButton(d, "Button2");
        }));
        QCOMPARE(shownDays, QStringLiteral("三天"));
        QCOMPARE(f.visit(key).bftian, QStringLiteral("二天"));

        // First the visit of an existing customer, then one whose cid 999 matches no customer: the
        // summary button is shown for both, but only the first opens a summary.
        for (const QString &visitKey : {key, orphan}) {
            DATA1->bf1->reopen(QStringLiteral("select * from bf where qenid=?"), {visitKey});
            qen::VisitPlanCaller desktop;
            desktop.showSummaryButton = true;
            bool shown = false;
            drive([&] { return qen::EditVisitPlan(DATA1->bf1, desktop); }, [&](TFormTX_info *d) {
                shown = d->SpeedButton2->isVisible();
                QTest::mouseClick(d->SpeedButton2, Qt::LeftButton);
                d->reject();
            });
            QVERIFY(shown);
            // Closing hides the summary button again, so a later caller without showSummaryButton
            // does not see it.
            QVERIFY(FormTX_info->SpeedButton2->isHidden());
        }
        QCOMPARE(summaries, QStringList{QStringLiteral("王五")});
    }

    // A stored date that is no date stops the edit before the dialog shows, with the text named.
    void editWithUnreadableDate()
    {
        VisitFixture f;
        f.addVisit(visitOf(QStringLiteral("7"), QStringLiteral("王五"), QStringLiteral("电话拜访"), QStringLiteral("下周一"),
                           QStringLiteral("否")));
        DATA1->bf->reopen(QStringLiteral("select * from bf"));
        QString error;
        // EditVisitPlan throws DbError before its dialog shows; the message must contain the
        // stored text.
        const bool opened = opensModal([&] {
            try {
                qen::EditVisitPlan(DATA1->bf);
            } catch (const qen::DbError &e) {
                error = e.message();
            }
        });
        QVERIFY(!opened);
        QVERIFY2(error.contains(QStringLiteral("下周一")), qPrintable(error));
    }

    // Closing the dialog asks only with unsaved changes; the close box never asks.
    void closing_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("prompted");
        QTest::addColumn<bool>("written");
        QTest::newRow("unchanged, close button") << false << "Button3" << false << false;
        // The first word of how picks the way to close; a how ending in "save" answers the prompt
        // with Button1, else with Button2.
        QTest::newRow("changed, Esc, don't save") << true << "Esc no" << true << false;
        QTest::newRow("changed, close button, save") << true << "Button3 save" << true << true;
        QTest::newRow("changed, close box") << true << "close box" << false << false;
    }
    void closing()
    {
        QFETCH(bool, change);
        QFETCH(QString, how);
        QFETCH(bool, prompted);
        QFETCH(bool, written);
        VisitFixture f;
        const QString key = f.addVisit(visitOf(QStringLiteral("7"), QStringLiteral("王五"), QStringLiteral("电话拜访"),
                                               QStringLiteral("2024-5-1"), QStringLiteral("否")));
        DATA1->bf->reopen(QStringLiteral("select * from bf"));
        bool asked = false;
        const bool result = drive([] { return qen::EditVisitPlan(DATA1->bf); }, [&](TFormTX_info *d) {
            if (change)
                d->bfjl->setPlainText(QStringLiteral("改过"));
            const bool save = how.endsWith(QLatin1String("save"));
            // Required where the prompt is expected; elsewhere it only catches one that should not come.
            whenModal<TForm_save>([&asked, save](TForm_save *s) {
                asked = true;
                clickButton(s, save ? "Button1" : "Button2");
            }, 1000, prompted ? ModalWatch::Required : ModalWatch::Optional);
            if (how.startsWith(QLatin1String("Button3")))
                clickButton(d, "Button3");
            else if (how.startsWith(QLatin1String("Esc")))
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->close();
        });
        QCOMPARE(asked, prompted);
        QCOMPARE(result, written);
        // Unsaved closes leave the notes visitOf stored.
        QCOMPARE(f.visit(key).bfjl, written ? QStringLiteral("改过") : QStringLiteral("谈了价格"));
    }

    // The three views: the mode, the tree of categories with their customers, the grid ordered
    // by the date, and which view button is off. A category text with a quote is a value.
    void views_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QStringList>("dates");
        const QString quoted = QStringLiteral("O'Brien's");
        // Label1 shows "2" for all visits, "0" for visited and "1" for not visited; the grid lists
        // newest first.
        QTest::newRow("all") << "Button4" << "2"
                             << QStringList{"所有拜访", "电话拜访: 甲,乙", "上门拜访", "邮件联系", "会议洽谈",
                                            quoted + QStringLiteral(": 丙")}
                             << QStringList{"2024-10-1", "2024-9-5", "2023-1-15"};
        QTest::newRow("visited") << "Button7" << "0"
                                 << QStringList{"所有拜访", "电话拜访: 乙", "上门拜访", "邮件联系", "会议洽谈", quoted}
                                 << QStringList{"2024-10-1"};
        QTest::newRow("not visited") << "Button8" << "1"
                                     << QStringList{"所有拜访", "电话拜访: 甲", "上门拜访", "邮件联系", "会议洽谈",
                                                    quoted + QStringLiteral(": 丙")}
                                     << QStringList{"2024-9-5", "2023-1-15"};
    }
    void views()
    {
        QFETCH(QString, button);
        QFETCH(QString, mode);
        QFETCH(QStringList, tree);
        QFETCH(QStringList, dates);
        VisitFixture f;
        const QString quoted = QStringLiteral("O'Brien's");
        // A category with quotes must be bound as a value wherever the list uses it, or its tree
        // line could not list its customer.
        f.data.AC1.exec(QStringLiteral("insert into bffl (bffl) values (?)"), {quoted});
        f.addVisit(visitOf("1", "甲", "电话拜访", "2024-9-5", "否"));
        f.addVisit(visitOf("2", "乙", "电话拜访", "2024-10-1", "是"));
        // 丙 is inserted without sfbf, so only the table default puts it in the not-visited view.
        f.addVisit(visitOf("3", "丙", quoted, "2023-1-15", QString()), false);   // the default: not visited
        f.list->show();
        clickButton(f.list.get(), button.toLatin1().constData());
        QCOMPARE(f.list->Label1->text(), mode);
        QCOMPARE(::tree(f.list->TreeView1), tree);
        QCOMPARE(gridColumn(f.list->DBGridEh1, QStringLiteral("拜访时间")), dates);
        // The button of the current view is disabled and the other two enabled.
        QCOMPARE(f.list->Button4->isEnabled(), mode != QLatin1String("2"));
        QCOMPARE(f.list->Button7->isEnabled(), mode != QLatin1String("0"));
        QCOMPARE(f.list->Button8->isEnabled(), mode != QLatin1String("1"));
        // The grid's columns, in their list order.
        QStringList titles;
        const QHeaderView *header = f.list->DBGridEh1->horizontalHeader();
        for (int v = 0; v < header->count(); ++v) {
            // Sections are walked in visual order and mapped back to the model's logical columns,
            // skipping hidden ones.
            const int logical = header->logicalIndex(v);
            if (!header->isSectionHidden(logical))
                titles << f.list->DBGridEh1->model()->headerData(logical, Qt::Horizontal).toString();
        }
        QCOMPARE(titles, (QStringList{"拜访类别", "拜访时间", "时", "分", "拜访目的", "详细内容", "完成"}));
        QCOMPARE(f.boxes.texts(), QStringList());
    }

    // A view reads the visits once for the whole tree, whatever the number of categories, and
    // once for the grid in its order. Each category holds the customers its own statement
    // "bffl = ?" lists, in that order: letter case folded for ASCII only, as the column compares.
    void aViewReadsTheVisitsOnce_data() { addViewRows(); }
    void aViewReadsTheVisitsOnce()
    {
        QFETCH(QString, button);
        QFETCH(QString, done);
        VisitFixture f;
        // Categories that differ only by letter case (ASCII and not), by a trailing space, or are
        // empty.
        const QStringList odd = {"Vip客户", "Ärger", "带空格 ", ""};
        for (const QString &c : odd)
            f.data.AC1.exec(QStringLiteral("insert into bffl (bffl) values (?)"), {c});
        // Thirty more categories, so reading once per category would show up as many reads instead
        // of two.
        for (int i = 0; i < 30; ++i)
            f.data.AC1.exec(QStringLiteral("insert into bffl (bffl) values (?)"), {QStringLiteral("类别%1").arg(i)});
        // Category texts stored on visits: case and space variants of the odd ones, an empty text,
        // a shipped category and one with no bffl row.
        const QStringList stored = {"VIP客户", "vip客户", "ärger", "Ärger", "带空格", "带空格 ", "", "电话拜访", "未登记"};
        for (int i = 0; i < 200; ++i) {
            // Every third visit takes a stored text, the rest 类别0 to 类别29. Example: i=3 gives
            // stored.at(1), "vip客户"; i=4 gives 类别4.
            const QString category = i % 3 ? QStringLiteral("类别%1").arg(i % 30) : stored.at(i / 3 % stored.size());
            // Dates spread over months and days, e.g. i=13 gives 2024-2-14; every fourth visit is
            // done.
            f.addVisit(visitOf(QString::number(i), QStringLiteral("客户%1").arg(i), category,
                               QStringLiteral("2024-%1-%2").arg(i % 12 + 1).arg(i % 28 + 1), i % 4 ? "否" : "是"));
        }
        // A visit with neither category nor date, which no category node may list.
        f.data.AC3.exec(QStringLiteral("insert into bf (custom, sfbf) values ('无类别', '否')"));
        f.list->show();

        QStringList statements;
        // The callback appends the expanded SQL of every statement run on AC3 to the list passed
        // as context.
        sqlite3_trace_v2(f.data.AC3.handle(), SQLITE_TRACE_STMT, [](unsigned, void *ctx, void *stmt, void *) {
            char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
            static_cast<QStringList *>(ctx)->append(QString::fromUtf8(sql));
            sqlite3_free(sql);
            return 0;
        }, &statements);
        clickButton(f.list.get(), button.toLatin1().constData());
        // Repainting makes the grid fetch its visible rows while tracing is on.
        f.list->DBGridEh1->viewport()->repaint();
        sqlite3_trace_v2(f.data.AC3.handle(), 0, nullptr, nullptr);
        QStringList reads;   // every read of bf but the grid's pages fetched by key
        for (const QString &s : statements)
            if (s.contains(QLatin1String("from bf"), Qt::CaseInsensitive) && !s.contains(QLatin1String("\"qenid\" IN (")))
                reads << s;
        // Exactly one read for the whole tree and one for the grid, whatever the number of
        // categories.
        QCOMPARE(reads.size(), 2);

        // The expected tree runs each category's own "bffl = ?" statement, with the view's done
        // flag, so matching follows the column's own comparison.
        QStringList expected{QStringLiteral("所有拜访")};
        qen::Dataset categories(&f.data.AC1, QStringLiteral("categories"));
        categories.reopen(QStringLiteral("select bffl from bffl"));
        for (categories.first(); !categories.eof(); categories.next()) {
            const QString category = categories.fieldText(QStringLiteral("bffl"));
            qen::Dataset members(&f.data.AC3, QStringLiteral("members"));
            members.reopen(QStringLiteral("select * from bf where bffl=?") + (done.isEmpty() ? QString() : QStringLiteral(" and sfbf=?")),
                           done.isEmpty() ? QVariantList{category} : QVariantList{category, done});
            QStringList names;
            for (members.first(); !members.eof(); members.next())
                names << members.fieldText(QStringLiteral("custom"));
            expected << category + (names.isEmpty() ? QString() : QStringLiteral(": ") + names.join(QLatin1Char(',')));
        }
        QCOMPARE(::tree(f.list->TreeView1), expected);
        // The Vip客户 line must have members, so the ASCII case variants matched under the column's
        // comparison.
        QVERIFY(expected.filter(QStringLiteral("Vip客户: ")).size() == 1);
        // The view leaves the last category, 类别29, as the tree's current item.
        QCOMPARE(f.list->TreeView1->currentItem()->text(0), QStringLiteral("类别29"));
    }

    // Each view lists the newest date first, by the date and not by its text.
    void viewsOrderByTheDate_data() { qen::test::DateOrder::addRows(); }
    void viewsOrderByTheDate()
    {
        QFETCH(QStringList, stored);
        VisitFixture f;
        f.list->show();
        // Each view is filled with rows of its own done flag, so the stored dates all appear in
        // the view under test.
        for (const auto &[button, done] : {std::pair{"Button4", "否"}, std::pair{"Button7", "是"}, std::pair{"Button8", "否"}}) {
            // Deleting between views keeps one pass's rows out of the next.
            f.data.AC3.exec(QStringLiteral("delete from bf"));
            for (const QString &date : stored)
                f.addVisit(visitOf("1", "甲", "电话拜访", date, QString::fromUtf8(done)));
            clickButton(f.list.get(), button);
            qen::test::DateOrder::verifyNewestFirst(gridColumn(f.list->DBGridEh1, QStringLiteral("拜访时间")));
        }
    }

    // Visits of one day, however the date is written and whatever their category, are listed in
    // the order they were entered, dates of every form datekey reads in its order, unreadable ones
    // last: the order the list had when it sorted by datekey, read off the order's indexes or
    // without them.
    void sameDayVisitsKeepTheirOrderWithTheIndexes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("where");
        // Switching to the other view and back makes the list read the chosen view again after the
        // indexes are dropped.
        QTest::newRow("all") << "Button4" << "Button7" << "";
        QTest::newRow("visited") << "Button7" << "Button4" << " where sfbf='是'";
        QTest::newRow("not visited") << "Button8" << "Button4" << " where sfbf='否'";
    }
    void sameDayVisitsKeepTheirOrderWithTheIndexes()
    {
        QFETCH(QString, button);
        QFETCH(QString, other);
        QFETCH(QString, where);
        VisitFixture f;
        int n = 0;
        for (const QString &date : qen::test::DateOrder::hostileDates()) {
            // Categories alternate and every third visit is done, so each view mixes categories
            // and dates.
            Visit v = visitOf(QStringLiteral("1"), QStringLiteral("甲"), n % 2 ? QStringLiteral("电话拜访") : QStringLiteral("上门拜访"),
                              date, n % 3 == 0 ? QStringLiteral("是") : QStringLiteral("否"));
            v.bfjl = QStringLiteral("第%1次").arg(++n);
            f.addVisit(v);
        }
        const QStringList before = qen::test::columnOf(f.data.AC3, QStringLiteral("select bfjl from bf") + where
                                                                        + QStringLiteral(" order by datekey(bfdate) desc, qenid"));
        // At least seven rows in each view, so the order being checked has something to prove.
        QVERIFY(before.size() >= 7);

        f.list->show();
        clickButton(f.list.get(), button.toLatin1().constData());
        QCOMPARE(gridColumn(f.list->DBGridEh1, QStringLiteral("详细内容")), before);

        // Without these five indexes the same statements must still give the same order.
        f.data.AC3.execScript(QStringLiteral("drop index bf_bfdate; drop index bf_sfbf_bffl; drop index bf_bffl; "
                                             "drop index bf_order; drop index bf_sfbf_order;"));
        clickButton(f.list.get(), other.toLatin1().constData());
        clickButton(f.list.get(), button.toLatin1().constData());
        QCOMPARE(gridColumn(f.list->DBGridEh1, QStringLiteral("详细内容")), before);
    }

    // The tree's double-click: "所有拜访" shows every visit; a category does nothing.
    void treeDoubleClick()
    {
        VisitFixture f;
        f.addVisit(visitOf("1", "甲", "电话拜访", "2024-9-5", "否"));
        f.addVisit(visitOf("2", "乙", "上门拜访", "2024-10-1", "否"));
        f.addVisit(visitOf("3", "丙", "电话拜访", "2024-1-1", "是"));
        f.list->show();
        // The not-visited view holds two of the three visits.
        clickButton(f.list.get(), "Button8");
        QTreeWidget *t = f.list->TreeView1;

        // Button5 performs the tree's double-click action on the current item.
        t->setCurrentItem(t->topLevelItem(1));   // a category
        QVERIFY(!opensModal([&] { clickButton(f.list.get(), "Button5"); }));
        // A category does nothing: the view still holds its two not-visited visits.
        QCOMPARE(DATA1->bf->recordCount(), 2);

        t->setCurrentItem(t->topLevelItem(0));   // 所有拜访
        clickButton(f.list.get(), "Button5");
        QCOMPARE(DATA1->bf->recordCount(), 3);
        // 所有拜访 lists all three visits while the mode label still shows 1.
        QCOMPARE(f.list->Label1->text(), QStringLiteral("1"));
    }

    // A customer node opens one of that customer's own visits: the one chosen in the grid when it
    // is theirs, else their first open visit in the grid, else nothing. Another customer's
    // visit, also one of the same name, is never opened or marked done.
    void customerNodeOpensTheCustomersOwnVisit_data()
    {
        QTest::addColumn<QString>("chosen");     // bfjl of the visit chosen in the grid
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("child");
        QTest::addColumn<QString>("opened");     // bfjl of the visit edited; empty: nothing opens
        // Worked case: child 1 of 电话拜访 is customer 1 again, and the chosen 甲二 belongs to them, so
        // it opens.
        QTest::newRow("chosen visit is the customer's") << "甲二" << "电话拜访" << 1 << "甲二";
        // Child 0 is customer 1; 乙一 is not theirs, so their first open visit in the newest-first
        // grid opens: 甲一 (2024-9-5) before 甲二 (2024-8-1).
        QTest::newRow("another's chosen: first open") << "乙一" << "电话拜访" << 0 << "甲一";
        // 会议洽谈's only child is customer 4, also named 甲; the chosen 甲一 belongs to customer 1, so
        // 另一甲 opens.
        QTest::newRow("same name, other customer") << "甲一" << "会议洽谈" << 0 << "另一甲";
        // Child 2 is 丙, whose only visit is done, so nothing opens.
        QTest::newRow("only done visits: nothing") << "乙一" << "电话拜访" << 2 << "";
    }
    void customerNodeOpensTheCustomersOwnVisit()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, category);
        QFETCH(int, child);
        QFETCH(QString, opened);
        VisitFixture f;
        QHash<QString, QString> keys;
        const struct { const char *cid, *name, *category, *date, *done, *notes; } rows[] = {
            {"1", "甲", "电话拜访", "2024-9-5", "否", "甲一"}, {"1", "甲", "电话拜访", "2024-8-1", "否", "甲二"},
            {"3", "丙", "电话拜访", "2024-1-1", "是", "丙一"}, {"2", "乙", "上门拜访", "2024-10-1", "否", "乙一"},
            {"4", "甲", "会议洽谈", "2023-5-5", "否", "另一甲"},
        };
        for (const auto &r : rows) {
            Visit v = visitOf(QString::fromLatin1(r.cid), QString::fromUtf8(r.name), QString::fromUtf8(r.category),
                              QString::fromLatin1(r.date), QString::fromUtf8(r.done));
            v.bfjl = QString::fromUtf8(r.notes);
            // Keys are recorded by notes text, so every row can be checked after the edit.
            keys.insert(v.bfjl, f.addVisit(v));
        }
        f.list->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.list.get()));
        clickButton(f.list.get(), "Button4");
        // The user chooses a visit in the grid, then double-clicks a customer in the tree.
        qen::DataGrid *grid = f.list->DBGridEh1;
        const int chosenRow = int(gridColumn(grid, QStringLiteral("详细内容")).indexOf(chosen));
        QVERIFY(chosenRow >= 0);
        // Clicking the row makes it DATA1->bf's current visit, which the next check confirms.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(chosenRow, 0)).center());
        QCOMPARE(DATA1->bf->fieldText(QStringLiteral("bfjl")), chosen);
        QTreeWidget *t = f.list->TreeView1;
        const QList<QTreeWidgetItem *> found = t->findItems(category, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        t->expandItem(found.first());
        QTreeWidgetItem *node = found.first()->child(child);
        QVERIFY(node);
        const QPoint at = t->visualItemRect(node).center();
        // A single click selects the node first, as a user's double-click would.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
        QString edited;
        const bool dialogShown = opensModal([&] { QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at); },
                                            [&](QWidget *w) {
                                                auto *d = static_cast<TFormTX_info *>(w);
                                                edited = d->bfjl->toPlainText();
                                                // The handler ticks done and appends to the notes,
                                                // marks that show which row was written.
                                                QTest::mouseClick(d->sfbf, Qt::LeftButton);
                                                d->bfjl->setPlainText(d->bfjl->toPlainText() + QStringLiteral("，已拜访"));
                                                clickButton(d, "Button2");
                                            });
        QCOMPARE(dialogShown, !opened.isEmpty());
        QCOMPARE(edited, opened);
        // Only the opened visit may change; the others keep their notes and their done flag, of
        // which only 丙一 was done.
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            const Visit v = f.visit(it.value());
            const bool isOpened = it.key() == opened;
            QCOMPARE(v.bfjl, isOpened ? it.key() + QStringLiteral("，已拜访") : it.key());
            if (isOpened)
                QCOMPARE(v.sfbf, QStringLiteral("是"));
            else
                QCOMPARE(v.sfbf, it.key() == QStringLiteral("丙一") ? QStringLiteral("是") : QStringLiteral("否"));
        }
        // Nothing opened: the visit chosen in the grid stays chosen.
        if (opened.isEmpty())
            QCOMPARE(DATA1->bf->fieldText(QStringLiteral("bfjl")), chosen);
        else
            QCOMPARE(f.list->Label1->text(), QStringLiteral("0"));
    }

    // A category's customers are read when the user opens it, a part at a time as the list
    // scrolls: every visit of the category and the view, once each, in the order the category's
    // own statement lists them, also across a part's end; a customer node of a later part still
    // opens that customer's visit.
    void categoryOpensInParts_data()
    {
        // Counts around 400 cover a part's end, since a category part is read 400 rows at a time.
        QTest::addColumn<int>("visits");   // not-visited visits of 电话拜访, among others
        QTest::newRow("one") << 1;
        QTest::newRow("one short of a part") << 399;
        QTest::newRow("exactly a part") << 400;
        QTest::newRow("one past a part") << 401;
        QTest::newRow("two parts and a half") << 1000;
    }
    void categoryOpensInParts()
    {
        QFETCH(int, visits);
        VisitFixture f;
        {
            // The inserts run in one transaction, committed before the list reads.
            qen::Transaction t(f.data.AC3);
            // Each of the category's open visits between a done one and another category's, so
            // neither the keys nor the dates of one node follow each other.
            for (int i = 0; i < visits; ++i) {
                f.addVisit(visitOf(QString::number(i), QStringLiteral("客户%1").arg(i), QStringLiteral("电话拜访"),
                                   QStringLiteral("2024-%1-%2").arg(i % 12 + 1).arg(i % 28 + 1), QStringLiteral("否")));
                f.addVisit(visitOf(QStringLiteral("x"), QStringLiteral("已拜访%1").arg(i), QStringLiteral("电话拜访"),
                                   QStringLiteral("2024-1-1"), QStringLiteral("是")));
                f.addVisit(visitOf(QStringLiteral("y"), QStringLiteral("别类%1").arg(i), QStringLiteral("上门拜访"),
                                   QStringLiteral("2023-1-1"), QStringLiteral("否")));
            }
            t.commit();
        }
        f.list->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.list.get()));
        clickButton(f.list.get(), "Button8");
        QTreeWidget *t = f.list->TreeView1;
        QTreeWidgetItem *category = t->findItems(QStringLiteral("电话拜访"), Qt::MatchExactly).value(0);
        QVERIFY(category);
        QCOMPARE(category->childCount(), 0);   // nothing read before it is opened
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(category).center());
        QTest::keyClick(t, Qt::Key_Right);
        QVERIFY(category->isExpanded());
        // Opening reads at most two parts of 400, not every customer.
        QVERIFY2(category->childCount() <= 800, qPrintable(QString::number(category->childCount())));
        // The user pages down through the category until the next one comes up.
        for (int page = 0; page < 1000 && (t->currentItem() == category || t->currentItem()->parent() == category); ++page) {
            QTest::keyClick(t, Qt::Key_PageDown);
            QCoreApplication::processEvents();   // the user's next key comes after the view is laid out
        }
        // The current item is now a later top-level category, so paging passed the whole category.
        QVERIFY(!t->currentItem()->parent() && t->indexOfTopLevelItem(t->currentItem()) > t->indexOfTopLevelItem(category));
        QStringList shown;
        for (int i = 0; i < category->childCount(); ++i)
            shown << category->child(i)->text(0);
        QStringList expected;
        qen::Dataset own(&f.data.AC3, QStringLiteral("own"));
        // The category's own statement for the not-visited view gives the expected customers and
        // their order.
        own.reopen(QStringLiteral("select * from bf where sfbf='否' and bffl=?"), {QStringLiteral("电话拜访")});
        for (own.first(); !own.eof(); own.next())
            expected << own.fieldText(QStringLiteral("custom"));
        // Equal size means each customer was read once, also across part ends.
        QCOMPARE(shown.size(), visits);
        QCOMPARE(shown, expected);

        // The last customer of the last part opens their own visit.
        QTreeWidgetItem *last = category->child(category->childCount() - 1);
        t->scrollToItem(last);
        const QPoint at = t->visualItemRect(last).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
        QString opened;
        QVERIFY(opensModal([&] { QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at); }, [&](QWidget *w) {
            opened = static_cast<TFormTX_info *>(w)->custom->text();
            clickButton(w, "Button3");
        }));
        // The last child is the last open visit inserted, e.g. 401 visits give 客户400.
        QCOMPARE(opened, QStringLiteral("客户%1").arg(visits - 1));
    }

    // The last category of many visits: End, Ctrl+End and the scroll bar dragged down reach its
    // last customer in one go, and walking back up reads each one between once, in order.
    void lastCategoryEndsInOneGo_data()
    {
        QTest::addColumn<int>("how");
        using qen::test::ToTheEnd;
        QTest::newRow("End") << int(ToTheEnd::EndKey);
        QTest::newRow("Ctrl+End") << int(ToTheEnd::CtrlEndKey);
        QTest::newRow("dragged bar") << int(ToTheEnd::DraggedBar);
    }
    void lastCategoryEndsInOneGo()
    {
        QFETCH(int, how);
        VisitFixture f;
        const QString lastCategory = QStringLiteral("末类");
        // Inserted after the shipped categories, so it is the last top-level node.
        f.data.AC1.exec(QStringLiteral("insert into bffl (bffl) values (?)"), {lastCategory});
        f.list->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.list.get()));
        QTreeWidget *t = f.list->TreeView1;
        {
            qen::Transaction tr(f.data.AC3);
            // 1000 open and 1000 done visits in the last category; the not-visited view lists only
            // the open ones.
            for (int i = 0; i < 1000; ++i) {
                f.addVisit(visitOf(QString::number(i), QStringLiteral("客户%1").arg(i), lastCategory,
                                   QStringLiteral("2024-%1-%2").arg(i % 12 + 1).arg(i % 28 + 1), QStringLiteral("否")));
                f.addVisit(visitOf(QStringLiteral("x"), QStringLiteral("已拜访%1").arg(i), lastCategory,
                                   QStringLiteral("2024-1-1"), QStringLiteral("是")));
            }
            tr.commit();
        }
        clickButton(f.list.get(), "Button8");
        QTreeWidgetItem *category = t->topLevelItem(t->topLevelItemCount() - 1);
        QCOMPARE(category->text(0), lastCategory);
        t->setFocus();
        t->setCurrentItem(category);
        QTest::keyClick(t, Qt::Key_Right);
        QVERIFY(category->isExpanded());
        // Opening reads only part of the 1000 customers.
        QVERIFY(category->childCount() < 1000);

        qen::test::sendToTheEnd(t, qen::test::ToTheEnd(how));
        QTreeWidgetItem *last = category->child(category->childCount() - 1);
        QCOMPARE(last->text(0), QStringLiteral("客户999"));
        QVERIFY(qen::test::inSight(t, last));
        // Dragging the scroll bar does not move the current item, so only the key cases check it.
        if (qen::test::ToTheEnd(how) != qen::test::ToTheEnd::DraggedBar)
            QCOMPARE(t->currentItem(), last);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(last).center());
        QCOMPARE(t->currentItem(), last);

        // Paging up from the end must read every customer left unread between.
        QVERIFY(qen::test::pageUntilRead(t, Qt::Key_PageUp, category, 1000));
        QStringList expected;
        for (int i = 0; i < 1000; ++i)
            expected << QStringLiteral("客户%1").arg(i);
        // The customers are listed in insertion order, 客户0 to 客户999, each once.
        QCOMPARE(qen::test::childTexts(category), expected);
    }

    // The tree after the list's own changes: a new visit is in its category at once; a category
    // opened after a delete lists what is left; a visit completed from the tree is in the
    // visited view's category and no longer in the not-visited one's.
    void treeAfterChangesFromTheList()
    {
        VisitFixture f;
        const QString key = f.addCustomer(QStringLiteral("王五"));
        f.addVisit(visitOf("1", "甲", "电话拜访", "2024-9-5", "否"));
        f.addVisit(visitOf("2", "乙", "电话拜访", "2024-9-6", "否"));
        f.list->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.list.get()));
        clickButton(f.list.get(), "Button8");
        QCOMPARE(::tree(f.list->TreeView1), (QStringList{"所有拜访", "电话拜访: 甲,乙", "上门拜访", "邮件联系", "会议洽谈"}));

        f.chooseWith(key);
        // A new visit in 会议洽谈 added from the list with the chosen customer.
        drive([&f] { clickButton(f.list.get(), "Button1"); return true; }, [](TFormTX_info *d) {
            QTest::mouseClick(d->SpeedButton1, Qt::LeftButton);
            pick(d->bffl, QStringLiteral("会议洽谈"));
            pick(d->bfmd, QStringLiteral("商务洽谈"));
            clickButton(d, "Button2");
        });
        QTreeWidget *t = f.list->TreeView1;
        QTreeWidgetItem *meeting = t->findItems(QStringLiteral("会议洽谈"), Qt::MatchExactly).value(0);
        // The category shows an expand indicator, so its new customer can be reached without
        // reopening the view.
        QCOMPARE(meeting->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        QCOMPARE(::tree(t), (QStringList{"所有拜访", "电话拜访: 甲,乙", "上门拜访", "邮件联系", "会议洽谈: 王五"}));

        // Another view, then 乙's visit deleted from the grid before 电话拜访 is opened.
        clickButton(f.list.get(), "Button4");
        QVERIFY(DATA1->bf->locate(QStringLiteral("custom"), QStringLiteral("乙")));
        QVERIFY(opensModal([&] { clickButton(f.list.get(), "Button3"); }, [](QWidget *w) { clickButton(w, "Button1"); }));
        QCOMPARE(::tree(t), (QStringList{"所有拜访", "电话拜访: 甲", "上门拜访", "邮件联系", "会议洽谈: 王五"}));

        // 甲 completed from the tree: the list moves to the visited view.
        QTreeWidgetItem *node = t->findItems(QStringLiteral("电话拜访"), Qt::MatchExactly).value(0)->child(0);
        const QPoint at = t->visualItemRect(node).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(opensModal([&] { QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at); }, [](QWidget *w) {
            auto *d = static_cast<TFormTX_info *>(w);
            QTest::mouseClick(d->sfbf, Qt::LeftButton);
            clickButton(d, "Button2");
        }));
        // The list moves to the visited view; 甲 is now in 电话拜访 and 会议洽谈 is empty, since the new
        // visit is not done.
        QCOMPARE(f.list->Label1->text(), QStringLiteral("0"));
        QCOMPARE(::tree(t), (QStringList{"所有拜访", "电话拜访: 甲", "上门拜访", "邮件联系", "会议洽谈"}));
        clickButton(f.list.get(), "Button8");
        // Back in the not-visited view, 甲 has left 电话拜访 while 会议洽谈 still lists the new visit.
        QCOMPARE(::tree(t), (QStringList{"所有拜访", "电话拜访", "上门拜访", "邮件联系", "会议洽谈: 王五"}));
        QCOMPARE(f.boxes.texts(), QStringList());
    }

    // A view may take a while over a large file: the wait cursor is up while it reads.
    void viewShowsTheWaitCursor()
    {
        VisitFixture f;
        f.addVisit(visitOf("1", "甲", "电话拜访", "2024-9-5", "否"));
        f.list->show();
        struct Seen { QList<bool> waiting; } seen;
        // At each statement the callback records whether the application's override cursor is the
        // wait cursor.
        sqlite3_trace_v2(f.data.AC3.handle(), SQLITE_TRACE_STMT, [](unsigned, void *ctx, void *, void *) {
            const QCursor *c = QGuiApplication::overrideCursor();
            static_cast<Seen *>(ctx)->waiting << (c && c->shape() == Qt::WaitCursor);
            return 0;
        }, &seen);
        for (const char *button : {"Button4", "Button7", "Button8"})
            clickButton(f.list.get(), button);
        sqlite3_trace_v2(f.data.AC3.handle(), 0, nullptr, nullptr);
        QVERIFY(!seen.waiting.isEmpty());
        // Statements did run, and every one of them ran under the wait cursor.
        QVERIFY(!seen.waiting.contains(false));
        // After the views, the override cursor is removed again.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // The list's statements read narrow indexes, never every visit row: the counts per category,
    // a category's part and each view's keys in the grid's order, the last two without sorting.
    void statementsReadIndexes_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("plan");
        using V = qen::VisitListQueries;
        for (const auto &[name, view] : {std::pair{"all", V::View::All}, std::pair{"visited", V::View::Visited},
                                         std::pair{"not visited", V::View::NotVisited}}) {
            // The per-category counts must be answered from a covering index without touching
            // table rows.
            QTest::addRow("%s: counts", name) << V::categoryCounts(view).sql << "COVERING INDEX";
            QTest::addRow("%s: a category's part", name)
                << V::categoryVisits(view, QStringLiteral("电话拜访"), 0, 400).sql << "INDEX";
            QTest::addRow("%s: the grid's keys", name)
                << V::grid(view).sql.replace(QStringLiteral("select *"), QStringLiteral("select qenid"))
                << (view == V::View::All ? "INDEX bf_order" : "INDEX bf_sfbf_order (sfbf=?)");
        }
    }
    void statementsReadIndexes()
    {
        QFETCH(QString, statement);
        QFETCH(QString, plan);
        VisitFixture f;
        f.addVisit(visitOf("1", "甲", "电话拜访", "2024-9-5", "否"));
        QString found;
        // Column 3 of each query-plan row is its detail text; the rows are joined with semicolons.
        sqlite3_stmt *stmt = f.data.AC3.prepare(QStringLiteral("explain query plan ") + statement);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            found += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3))) + QLatin1Char(';');
        sqlite3_finalize(stmt);
        QVERIFY2(found.contains(plan), qPrintable(statement + QStringLiteral(": ") + found));
        // "SCAN bf;" would mean a read of every visit row.
        QVERIFY2(!found.contains(QStringLiteral("SCAN bf;")), qPrintable(found));
        if (statement.contains(QStringLiteral("order by")))
            QVERIFY2(!found.contains(QStringLiteral("TEMP B-TREE")), qPrintable(found));
    }

    // Each view reads its first screen, its count and on Ctrl+End its last screen off the order's
    // index as the list really runs them: no read sorts the visits, also past the first pages.
    void viewsReadTheirScreensWithoutSorting_data() { addViewRows(); }
    void viewsReadTheirScreensWithoutSorting()
    {
        QFETCH(QString, button);
        QFETCH(QString, done);
        VisitFixture f;
        // More visits per view than the list reads at its open, one undated of each view.
        qen::test::insertDatedRows(f.data.AC3, QStringLiteral("bf"), 1800, QStringLiteral("bfdate"), QStringLiteral("899, 900"),
                                   QStringLiteral("custom, bffl, sfbf"),
                                   QStringLiteral("'客户' || i, '电话拜访', case when i % 2 then '是' else '否' end"));
        f.list->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.list.get()));
        const qen::test::OrderedReads reads = qen::test::orderedReads(f.data.AC3, QStringLiteral("bf"), [&] {
            clickButton(f.list.get(), button.toLatin1().constData());
            qen::test::goToGridEnd(f.list->DBGridEh1);
        });
        QCOMPARE(reads.sorting, QStringList());
        QVERIFY2(reads.statements.size() >= 2, qPrintable(reads.statements.join(QLatin1Char('\n'))));

        const QString where = done.isEmpty() ? QString() : QStringLiteral(" where sfbf='%1'").arg(done);
        const int rows = f.data.AC3.scalar(QStringLiteral("select count(*) from bf") + where).toInt();
        // The grid's row count matches the view's count although only screens were read.
        QCOMPARE(f.list->DBGridEh1->model()->rowCount(), rows);
        const QStringList dates = gridColumn(f.list->DBGridEh1, QStringLiteral("拜访时间"));
        QCOMPARE(dates.first(), f.data.AC3.scalar(QStringLiteral("select bfdate from bf") + where
                                                  + QStringLiteral(" order by datekey(bfdate) desc, qenid limit 1")).toString());
        // The undated visit is the last row, after every date.
        QCOMPARE(dates.last(), QString());
        // Going to the end makes the last row current.
        QCOMPARE(f.list->DBGridEh1->currentIndex().row(), rows - 1);
    }

    // Delete asks first; closing the list leaves the data module's bf on today's visits.
    void deleteAndClose()
    {
        VisitFixture f;
        f.addVisit(visitOf("1", "甲", "电话拜访", "2024-9-5", "否"));
        f.addVisit(visitOf("2", "乙", "电话拜访", qen::DateText::today(), "否"));
        f.list->show();
        clickButton(f.list.get(), "Button4");
        // The 2024-9-5 visit is made current, so it is the one the deletes target.
        QVERIFY(DATA1->bf->locate(QStringLiteral("bfdate"), QStringLiteral("2024-9-5")));
        // Closing the confirmation without a button deletes nothing.
        QVERIFY(opensModal([&] { clickButton(f.list.get(), "Button3"); }, [](QWidget *w) { w->close(); }));
        QCOMPARE(f.visits(), 2);
        QVERIFY(opensModal([&] { clickButton(f.list.get(), "Button3"); }, [](QWidget *w) { clickButton(w, "Button1"); }));
        QCOMPARE(f.visits(), 1);
        // Shown again, so the Escape below closes a list that is up.
        f.list->hide();
        f.list->show();
        QTest::keyClick(f.list.get(), Qt::Key_Escape);
        QVERIFY(!f.list->isVisible());
        // After closing, DATA1->bf holds only the visit dated today.
        QCOMPARE(DATA1->bf->recordCount(), 1);
        QCOMPARE(DATA1->bf->fieldText(QStringLiteral("bfdate")), qen::DateText::today());
    }
};

QEN_TEST_MAIN(VisitsTest)
#include "tst_visits.moc"
