#include "ModalDriving.h"
#include "ProgramDataFixture.h"

#include "data/DateText.h"
#include "gui/DataGrid.h"
#include "gui/TForm8.h"
#include "gui/TForm_save.h"
#include "store/Dataset.h"
#include "store/DbError.h"
#include "visits/TFormTX_info.h"
#include "visits/TFormtx_list.h"
#include "visits/VisitPlanOperations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace qen::test;

namespace {

struct Visit {
    QString cid, custom, bffl, bfdate, hour, fen, bfmd, bftx, bftian, sfbf, bfjl;
};

// A program folder with the visit dialog and list, the shipped categories (电话拜访, 上门拜访,
// 邮件联系, 会议洽谈) and purposes (产品介绍, 商务洽谈, ...), and no visits.
class VisitFixture final : public ProgramDataFixture
{
public:
    VisitFixture() : ProgramDataFixture(qen::SharedDialog::Delete | qen::SharedDialog::Save | qen::SharedDialog::Input)
    {
        dialog = std::make_unique<TFormTX_info>();
        list = std::make_unique<TFormtx_list>();
    }
    ~VisitFixture()
    {
        TFormTX_info::setCustomerChooser({});
        TFormTX_info::setCustomerSummary({});
    }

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
    Visit visit(const QString &key)
    {
        qen::Dataset ds(&data.AC3, QStringLiteral("check"));
        ds.reopen(QStringLiteral("select * from bf where qenid=?"), {key});
        auto f = [&ds](const char *c) { return ds.fieldText(QString::fromLatin1(c)); };
        return {f("cid"), f("custom"), f("bffl"), f("bfdate"), f("hour"), f("fen"), f("bfmd"), f("bftx"), f("bftian"),
                f("sfbf"), f("bfjl")};
    }
    bool isNull(const QString &key, const QString &column)
    {
        return data.AC3.scalar(QStringLiteral("select %1 is null from bf where qenid=?").arg(column), {key}).toInt() == 1;
    }
    int visits() { return data.AC3.scalar(QStringLiteral("select count(*) from bf")).toInt(); }
    QString lastVisitKey() { return data.AC3.scalar(QStringLiteral("select max(qenid) from bf")).toString(); }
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

void pick(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

QStringList tree(const QTreeWidget *t)
{
    QStringList lines;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *node = t->topLevelItem(i);
        QStringList children;
        for (int c = 0; c < node->childCount(); ++c)
            children << node->child(c)->text(0);
        lines << node->text(0) + (children.isEmpty() ? QString() : QStringLiteral(": ") + children.join(QLatin1Char(',')));
    }
    return lines;
}

QStringList gridColumn(const qen::DataGrid *grid, const QString &title)
{
    const auto *model = grid->model();
    int col = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == title)
            col = c;
    QStringList values;
    for (int r = 0; r < model->rowCount(); ++r)
        values << model->index(r, col).data().toString();
    return values;
}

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
        f.addCustomer(QStringLiteral("李四"));
        const QString key = f.addCustomer(QStringLiteral("王五"));
        f.chooseWith(key);
        DATA1->custom->reopen(QStringLiteral("select * from customer where qenid=?"), {key});
        qen::Dataset own(&f.data.AC3, QStringLiteral("bf"));
        own.reopen(QStringLiteral("select * from bf where cid=?"), {key});
        // The previous use left 14:25 and the days ahead on "三天".
        FormTX_info->hour->setCurrentText(QStringLiteral("14"));
        FormTX_info->fen->setCurrentText(QStringLiteral("25"));
        FormTX_info->bftian->setCurrentIndex(2);
        f.list->show();

        QStringList start;
        bool chooserShown = false, doneShown = true;
        int refreshed = 0;
        auto act = [&](TFormTX_info *d) {
            start = QStringList{d->custom->text(), d->bffl->currentText(), d->bfmd->currentText(),
                                d->Button2->isEnabled() ? "OK enabled" : "OK disabled", d->hour->currentText(),
                                d->fen->currentText()};
            chooserShown = d->SpeedButton1->isVisible();
            doneShown = d->sfbf->isVisible();
            if (fromList)
                QTest::mouseClick(d->SpeedButton1, Qt::LeftButton);
            pick(d->bffl, QStringLiteral("上门拜访"));
            pick(d->bfmd, QStringLiteral("商务洽谈"));
            d->bfdate->setDate(QDate(2025, 3, 7));
            d->bfjl->setPlainText(QStringLiteral("带样品"));
            clickButton(d, "Button2");
        };
        if (fromList) {
            drive([&f] { clickButton(f.list.get(), "Button1"); return true; }, act);
        } else {
            qen::VisitPlanCaller caller;
            caller.fixedCustomer = DATA1->custom;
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
            QCOMPARE(v.bftian, QStringLiteral("一天"));
            // The list moved to the not-visited view, which shows the new visit.
            QCOMPARE(f.list->Label1->text(), QStringLiteral("1"));
            QVERIFY(!f.list->Button8->isEnabled());
            QCOMPARE(gridColumn(f.list->DBGridEh1, QStringLiteral("拜访时间")), QStringList{QStringLiteral("2025-3-7")});
        } else {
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
        QTest::newRow("no customer") << false << "上门拜访" << "产品介绍" << "请选择拜访额客户";
        QTest::newRow("category 请选择") << true << "请选择" << "产品介绍" << "请选择拜访类别";
        QTest::newRow("category separator") << true << "----------" << "产品介绍" << "请选择拜访类别";
        QTest::newRow("purpose 请选择") << true << "上门拜访" << "请选择" << "请选择拜访目的";
        QTest::newRow("purpose separator") << true << "上门拜访" << "----------" << "请选择拜访目的";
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
            if (open)
                d->reject();
        });
        QCOMPARE(written, message.isEmpty());
        QCOMPARE(f.boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QVERIFY(open);
            QVERIFY(!okEnabled);
            QCOMPARE(f.boxes.boxes().first().title, QStringLiteral("提示信息"));
            QCOMPARE(f.visits(), 0);
        } else {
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
        const int before = f.data.AC1.scalar(QStringLiteral("select count(*) from bffl")).toInt();
        QString selected;
        int items = 0;
        drive([] { return qen::NewVisitPlan(DATA1->bf); }, [&](TFormTX_info *d) {
            QTest::mouseClick(d->SpeedButton1, Qt::LeftButton);
            pick(d->bfmd, QStringLiteral("产品介绍"));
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
            d->reject();
        });
        QCOMPARE(selected, QStringLiteral("添加新类别"));
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("请选择拜访类别")});
        const int added = typed.isEmpty() ? 0 : 1;
        QCOMPARE(f.data.AC1.scalar(QStringLiteral("select count(*) from bffl")).toInt(), before + added);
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
        QTest::newRow("empty counts as done") << "" << "x" << "电话拜访" << "5" << true << "0" << "电话拜访" << "5";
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
        Visit v = visitOf(QStringLiteral("7"), QStringLiteral("王五"), category, QStringLiteral("2024-2-29"), sfbf);
        v.bftx = bftx;
        v.hour = hour;
        const QString key = f.addVisit(v);
        FormTX_info->hour->setCurrentText(QStringLiteral("11"));
        DATA1->bf->reopen(QStringLiteral("select * from bf"));

        QStringList loaded;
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
        QVERIFY(!okEnabled);
        const Visit saved = f.visit(key);
        QCOMPARE(saved.bfjl, QStringLiteral("改过"));
        QCOMPARE(saved.sfbf, doneTicked ? QStringLiteral("是") : QStringLiteral("否"));
        QCOMPARE(saved.bftx, savedTx);
        QCOMPARE(saved.bffl, shownCategory);
        QCOMPARE(saved.hour, shownHour);
        QCOMPARE(saved.bfdate, QStringLiteral("2024-2-29"));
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
        TFormTX_info::setCustomerSummary([&summaries] { summaries << DATA1->custom->fieldText(QStringLiteral("name")); });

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
        QCOMPARE(f.visit(key).bfjl, written ? QStringLiteral("改过") : QStringLiteral("谈了价格"));
    }

    // The three views: the mode, the tree of categories with their customers, the grid ordered
    // by the date text, and which view button is off. A category text with a quote is a value.
    void views_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QStringList>("dates");
        const QString quoted = QStringLiteral("O'Brien's");
        QTest::newRow("all") << "Button4" << "2"
                             << QStringList{"所有拜访", "电话拜访: 甲,乙", "上门拜访", "邮件联系", "会议洽谈",
                                            quoted + QStringLiteral(": 丙")}
                             << QStringList{"2024-9-5", "2024-10-1", "2023-1-15"};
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
        f.data.AC1.exec(QStringLiteral("insert into bffl (bffl) values (?)"), {quoted});
        f.addVisit(visitOf("1", "甲", "电话拜访", "2024-9-5", "否"));
        f.addVisit(visitOf("2", "乙", "电话拜访", "2024-10-1", "是"));
        f.addVisit(visitOf("3", "丙", quoted, "2023-1-15", QString()), false);   // the default: not visited
        f.list->show();
        clickButton(f.list.get(), button.toLatin1().constData());
        QCOMPARE(f.list->Label1->text(), mode);
        QCOMPARE(::tree(f.list->TreeView1), tree);
        QCOMPARE(gridColumn(f.list->DBGridEh1, QStringLiteral("拜访时间")), dates);
        QCOMPARE(f.list->Button4->isEnabled(), mode != QLatin1String("2"));
        QCOMPARE(f.list->Button7->isEnabled(), mode != QLatin1String("0"));
        QCOMPARE(f.list->Button8->isEnabled(), mode != QLatin1String("1"));
        // The grid's columns, in their list order.
        QStringList titles;
        const QHeaderView *header = f.list->DBGridEh1->horizontalHeader();
        for (int v = 0; v < header->count(); ++v) {
            const int logical = header->logicalIndex(v);
            if (!header->isSectionHidden(logical))
                titles << f.list->DBGridEh1->model()->headerData(logical, Qt::Horizontal).toString();
        }
        QCOMPARE(titles, (QStringList{"拜访类别", "拜访时间", "时", "分", "拜访目的", "详细内容", "完成"}));
        QCOMPARE(f.boxes.texts(), QStringList());
    }

    // The home desktop's index on the visit date serves only statements that name a date: the
    // grid's views, ordered by the date text, list visits of the same day as without it.
    void sameDayVisitsKeepTheirOrderWithTheDateIndex_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("other");
        QTest::newRow("all") << "Button4" << "Button7";
        QTest::newRow("visited") << "Button7" << "Button4";
        QTest::newRow("not visited") << "Button8" << "Button4";
    }
    void sameDayVisitsKeepTheirOrderWithTheDateIndex()
    {
        QFETCH(QString, button);
        QFETCH(QString, other);
        VisitFixture f;
        const char *dates[] = {"2024-9-5", "2024-10-1", "2024-9-5", "2023-1-15", "2024-10-1",
                               "2024-9-5", "2023-1-15", "2024-10-1", "2024-9-5"};
        int n = 0;
        for (const char *date : dates) {
            Visit v = visitOf(QStringLiteral("1"), QStringLiteral("甲"), QStringLiteral("电话拜访"),
                              QString::fromLatin1(date), n % 3 == 0 ? QStringLiteral("是") : QStringLiteral("否"));
            v.bfjl = QStringLiteral("第%1次").arg(++n);
            f.addVisit(v);
        }
        QCOMPARE(f.data.AC3.scalar(QStringLiteral("select count(*) from sqlite_master where name='bf_bfdate'")).toInt(), 1);
        f.list->show();
        clickButton(f.list.get(), button.toLatin1().constData());
        const QStringList withIndex = gridColumn(f.list->DBGridEh1, QStringLiteral("详细内容"));
        QVERIFY(withIndex.size() >= 3);

        f.data.AC3.exec(QStringLiteral("drop index bf_bfdate"));
        clickButton(f.list.get(), other.toLatin1().constData());
        clickButton(f.list.get(), button.toLatin1().constData());
        QCOMPARE(gridColumn(f.list->DBGridEh1, QStringLiteral("详细内容")), withIndex);
    }

    // The tree's double-click: "所有拜访" shows every visit; a category does nothing; a customer
    // edits the visit chosen in the grid and then shows the visited view, even when the visit
    // stays not done.
    void treeDoubleClick()
    {
        VisitFixture f;
        f.addVisit(visitOf("1", "甲", "电话拜访", "2024-9-5", "否"));
        const QString second = f.addVisit(visitOf("2", "乙", "上门拜访", "2024-10-1", "否"));
        f.addVisit(visitOf("3", "丙", "电话拜访", "2024-1-1", "是"));
        f.list->show();
        clickButton(f.list.get(), "Button8");
        QTreeWidget *t = f.list->TreeView1;

        t->setCurrentItem(t->topLevelItem(1));   // a category
        QVERIFY(!opensModal([&] { clickButton(f.list.get(), "Button5"); }));
        QCOMPARE(DATA1->bf->recordCount(), 2);

        t->setCurrentItem(t->topLevelItem(0));   // 所有拜访
        clickButton(f.list.get(), "Button5");
        QCOMPARE(DATA1->bf->recordCount(), 3);
        QCOMPARE(f.list->Label1->text(), QStringLiteral("1"));

        clickButton(f.list.get(), "Button8");
        // The visit chosen in the grid is 乙's, while the node clicked is 甲's.
        QVERIFY(DATA1->bf->locate(QStringLiteral("qenid"), second));
        t->setCurrentItem(t->topLevelItem(1)->child(0));   // 甲 under 电话拜访
        QString edited;
        drive([&] { emit t->itemDoubleClicked(t->currentItem(), 0); return true; }, [&](TFormTX_info *d) {
            edited = d->custom->text();
            d->bfjl->setPlainText(QStringLiteral("改过"));
            clickButton(d, "Button2");
        });
        QCOMPARE(edited, QStringLiteral("乙"));
        QCOMPARE(f.visit(second).bfjl, QStringLiteral("改过"));
        QCOMPARE(f.list->Label1->text(), QStringLiteral("0"));
        QCOMPARE(gridColumn(f.list->DBGridEh1, QStringLiteral("拜访时间")), QStringList{QStringLiteral("2024-1-1")});
    }

    // Delete asks first; closing the list leaves the data module's bf on today's visits.
    void deleteAndClose()
    {
        VisitFixture f;
        f.addVisit(visitOf("1", "甲", "电话拜访", "2024-9-5", "否"));
        f.addVisit(visitOf("2", "乙", "电话拜访", qen::DateText::today(), "否"));
        f.list->show();
        clickButton(f.list.get(), "Button4");
        QVERIFY(DATA1->bf->locate(QStringLiteral("bfdate"), QStringLiteral("2024-9-5")));
        QVERIFY(opensModal([&] { clickButton(f.list.get(), "Button3"); }, [](QWidget *w) { w->close(); }));
        QCOMPARE(f.visits(), 2);
        QVERIFY(opensModal([&] { clickButton(f.list.get(), "Button3"); }, [](QWidget *w) { clickButton(w, "Button1"); }));
        QCOMPARE(f.visits(), 1);
        f.list->hide();
        f.list->show();
        QTest::keyClick(f.list.get(), Qt::Key_Escape);
        QVERIFY(!f.list->isVisible());
        QCOMPARE(DATA1->bf->recordCount(), 1);
        QCOMPARE(DATA1->bf->fieldText(QStringLiteral("bfdate")), qen::DateText::today());
    }
};

QEN_TEST_MAIN(VisitsTest)
#include "tst_visits.moc"
