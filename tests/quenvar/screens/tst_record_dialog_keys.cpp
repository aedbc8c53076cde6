// Every record dialog of the main program as a keyboard user meets it: opened the way its window
// opens it, the focus already in its first field, the value typed there key by key, Enter, and
// the row is stored. Whatever else a dialog requires is filled in before typing.
#include "MainProgramFixture.h"
#include "ModalDriving.h"

#include "CustomerSummary.h"
#include "TForm38.h"
#include "TFormCh_in.h"
#include "TFormCh_info.h"
#include "TFormCh_list.h"
#include "TFormch_file.h"
#include "TFormch_newlxfs.h"
#include "TFormCP_info.h"
#include "TFormCP_list.h"
#include "TFormCompany_info.h"
#include "TForm_jzlist.h"
#include "TForm_jzls.h"
#include "deals/TForm_gmcplist.h"
#include "deals/TFormch_cj.h"
#include "TForm_chfk.h"
#include "TForm_fkinfo.h"
#include "TForm5.h"
#include "Tform6.h"
#include "TForm_qt.h"
#include "TFormqt_info.h"
#include "TFormSScript_info.h"
#include "TFormSScript_list.h"
#include "store/Dataset.h"
#include "visits/TFormTX_info.h"
#include "visits/TFormtx_list.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace qen;
using namespace qen::test;

namespace {

// Selects the item with exactly this text. If it is missing, QVERIFY2 records the failure but
// returns only from this helper.
void choose(QWidget *dialog, const char *combo, const QString &item)
{
    auto *c = child<QComboBox>(dialog, QString::fromLatin1(combo));
    const int i = c->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    c->setCurrentIndex(i);
}

void setText(QWidget *dialog, const char *edit, const QString &text)
{
    // A QPlainTextEdit with this name is preferred; otherwise a QLineEdit is required through
    // child().
    if (auto *memo = dialog->findChild<QPlainTextEdit *>(QString::fromLatin1(edit)))
        memo->setPlainText(text);
    else
        child<QLineEdit>(dialog, QString::fromLatin1(edit))->setText(text);
}

// One record dialog, as the keyboard test drives it from opening the window to checking the stored
// row.
struct Case {
    const char *tag;
    // Runs the user's way into the dialog; returns once the dialog has closed.
    std::function<void()> open;
    // Tells the watcher which modal widget is the dialog under test.
    std::function<bool(QWidget *)> isDialog;
    // Fills what else the dialog requires, leaving the focus where it is.
    std::function<void(QWidget *)> prepare;
    // Object name of the widget expected to hold the focus when the dialog appears.
    const char *firstField;
    QString typed;
    // The rows holding what was typed.
    std::function<int(TDATA1 &, const QString &)> stored;
};

// Builds a type test for a widget, done by qobject_cast.
template <typename T>
std::function<bool(QWidget *)> is()
{
    return [](QWidget *w) { return qobject_cast<T *>(w) != nullptr; };
}

// The member pointer picks the connection (AC1, AC3 or AC4); the typed text is bound as the
// statement's only parameter.
std::function<int(TDATA1 &, const QString &)> count(Connection TDATA1::*db, const char *select)
{
    return [db, select](TDATA1 &data, const QString &typed) {
        return (data.*db).scalar(QString::fromUtf8(select), {typed}).toInt();
    };
}

QString customerKey(TDATA1 &data)
{
    // Key of the customer 张三 seeded in init.
    return data.AC1.scalar(QStringLiteral("select qenid from Customer where name='张三'")).toString();
}

// The summary of 张三, its page button clicked as the user clicks it.
std::function<void()> fromSummary(TDATA1 &data, QPushButton *TFormCh_in::*button)
{
    return [&data, button] {
        // Narrows the customer dataset to 张三 so the summary shows him. If the summary is still
        // visible after the page button's dialog closes, Button17 closes it so that
        // ShowCustomerSummary returns.
        data.custom->reopen(QStringLiteral("select * from customer where qenid=?"), {customerKey(data)});
        whenModal<TFormCh_in>([button](TFormCh_in *s) {
            QTest::mouseClick(s->*button, Qt::LeftButton);
            if (s->isVisible())
                s->Button17->click();
        }, 8000);
        ShowCustomerSummary();
    };
}

QList<Case> cases(TDATA1 &data)
{
    // Sets the customer's name, and the key too when the dialog has a key field.
    const auto customer = [&data](QLineEdit *name, QLineEdit *key) {
        name->setText(QStringLiteral("张三"));
        if (key)
            key->setText(customerKey(data));
    };
    return {
        {"新客户 profile",
         [] {
             whenModal<TFormCh_list>([](TFormCh_list *desk) {
                 QTest::mouseClick(desk->Button1, Qt::LeftButton);
                 desk->Button7->click();
             }, 8000);
             FormCh_list->OpenCustomerDesk(QStringLiteral("客户资料"));
         },
         is<TFormCh_info>(),
         [](QWidget *d) {
             choose(d, "fl", QStringLiteral("重要客户"));
             // itemText(4) takes the fifth entry, so the combo must already list at least five
             // places.
             choose(d, "jiguan", child<QComboBox>(d, QStringLiteral("jiguan"))->itemText(4));
         },
         "Name", QStringLiteral("王小明"), count(&TDATA1::AC1, "select count(*) from Customer where name=?")},
        {"日程安排", [] { Form_qt->Button1->click(); }, is<TFormqt_info>(), {}, "qtsj",
         QStringLiteral("给王经理回电话"), count(&TDATA1::AC3, "select count(*) from qt where qtsj=?")},
        {"成交信息", [] { Form_gmcplist->Button5->click(); }, is<TFormch_cj>(),
         [customer](QWidget *) { customer(Formch_cj->name, Formch_cj->cid); }, "gmcp", QStringLiteral("台灯"),
         count(&TDATA1::AC1, "select count(*) from gmcp where gmcp=?")},
        {"拜访计划", [] { Formtx_list->Button1->click(); }, is<TFormTX_info>(),
         [customer](QWidget *d) {
             customer(FormTX_info->custom, FormTX_info->cid);
             choose(d, "bfmd", child<QComboBox>(d, QStringLiteral("bfmd"))->itemText(4));
         },
         "bffl", QStringLiteral("上门拜访"), count(&TDATA1::AC3, "select count(*) from bf where bffl=?")},
        // The lunar picker's year comes first.
        {"event", fromSummary(data, &TFormCh_in::Button2), is<TForm38>(),
         [](QWidget *) { Form38->custom->setText(QStringLiteral("生日")); }, "YearEdit", QStringLiteral("2030"),
         count(&TDATA1::AC3, "select count(*) from sj where fl='生日' and txdate like ? || '-%'")},
        {"feedback", [] { Form_chfk->Button1->click(); }, is<TForm_fkinfo>(),
         [](QWidget *d) { setText(d, "fkxx", QStringLiteral("送货很快")); }, "fkr", QStringLiteral("张三"),
         count(&TDATA1::AC1, "select count(*) from fk where fkr=?")},
        {"goal", [] { form6->Button1->click(); }, is<TForm5>(), {}, "Edit1",
         QStringLiteral("三月新增十个客户"), count(&TDATA1::AC1, "select count(*) from mbxt where bt=?")},
        {"product", [] { FormCP_list->Button1->click(); }, is<TFormCP_info>(),
         [](QWidget *d) {
             setText(d, "cpjg", QStringLiteral("100"));
             // Category and currency also take their fifth entries, for the same reason as the
             // place combo.
             choose(d, "cpfl", child<QComboBox>(d, QStringLiteral("cpfl"))->itemText(4));
             choose(d, "cpjgb", child<QComboBox>(d, QStringLiteral("cpjgb"))->itemText(4));
         },
         "cpname", QStringLiteral("节能灯"), count(&TDATA1::AC1, "select count(*) from cp where cpname=?")},
        {"company", [] { OpenCompanyInfo(); }, is<TFormCompany_info>(), {}, "cpname", QStringLiteral("杭州某某科技有限公司"),
         count(&TDATA1::AC1, "select count(*) from cpzl where cpname=?")},
        {"script", [] { FormSScript_list->Button1->click(); }, is<TFormSScript_info>(),
         [](QWidget *d) {
             setText(d, "ssdd", QStringLiteral("客户公司"));
             setText(d, "ssrw", QStringLiteral("采购经理"));
             setText(d, "sswt", QStringLiteral("价格太高"));
         },
         "ssdate", QStringLiteral("上午十点"), count(&TDATA1::AC4, "select count(*) from ss where ssdate=?")},
        {"dossier", [] { Form_jzlist->Button1->click(); }, is<TForm_jzls>(), {}, "jzcomname",
         QStringLiteral("某某电器公司"), count(&TDATA1::AC1, "select count(*) from jzdata where jzcomname=?")},
        {"contact", fromSummary(data, &TFormCh_in::Button19), is<TFormch_newlxfs>(),
         [](QWidget *d) { setText(d, "Edit3", QStringLiteral("13900001111")); }, "Edit2", QStringLiteral("QQ"),
         count(&TDATA1::AC1, "select count(*) from newlxfs where lxfs=?")},
    };
}

} // namespace

class TestRecordDialogKeys final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_main = std::make_unique<MainProgramFixture>();
        // 张三 is the customer the deal, visit and summary cases fill in or open.
        m_main->data().AC1.exec("insert into Customer (name, fl, sfcj) values ('张三', '重要客户', '0')");
        // The product 台灯 is the one typed in the deal case.
        m_main->data().AC1.exec("insert into cp (cpname, cpjg, cpjgb, cpfl) values ('台灯', '120', '人民币', '照明')");
    }
    void cleanup() { m_main.reset(); }

    void enterInTheFirstFieldSaves_data()
    {
        QTest::addColumn<int>("index");
        // Tags must follow the order of cases(), because each row selects its case by position.
        const char *tags[] = {"新客户 profile", "日程安排", "成交信息", "拜访计划", "event", "feedback",
                              "goal", "product", "company", "script", "dossier", "contact"};
        for (int i = 0; i < int(std::size(tags)); ++i)
            QTest::newRow(tags[i]) << i;
    }
    void enterInTheFirstFieldSaves()
    {
        QFETCH(int, index);
        // The cases are rebuilt on the fixture created for this row.
        const Case c = cases(m_main->data()).at(index);
        // The placeholder remains if the watcher never fires, so the comparison shows that no
        // dialog was found.
        QString focused = QStringLiteral("(no dialog)");
        bool stayedOpen = false;
        watchModal(c.isDialog, [&](QWidget *dialog) {
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QWidget *focus = QApplication::focusWidget();
            focused = focus ? focus->objectName() : QStringLiteral("(none)");
            // Focus is read before prepare runs, so the fields that prepare fills cannot affect
            // the first-field check.
            if (c.prepare)
                c.prepare(dialog);
            if (focus) {
                typeText(focus, c.typed);
                QTest::keyClick(focus, Qt::Key_Return);
            }
            // Enter is expected to save and close the dialog. If it stays open, done(2) closes it
            // so that open() can return, and the failure message lists the texts of any message
            // boxes shown.
            stayedOpen = dialog->isVisible();
            if (stayedOpen)
                qobject_cast<QDialog *>(dialog)->done(2);
        }, 8000);
        c.open();
        QCOMPARE(focused, QString::fromLatin1(c.firstField));
        QVERIFY2(!stayedOpen, qPrintable(m_main->boxes().texts().join(QLatin1Char('|'))));
        // Exactly one stored row holds the typed value.
        QCOMPARE(c.stored(m_main->data(), c.typed), 1);
    }

    // A reused dialog starts in its first field again, wherever the last use left the focus;
    // a field its caller picks before showing it is kept.
    void reopenedDialogStartsInItsFirstField()
    {
        QStringList focused;
        // Each use records the focused widget's name once the dialog is active, then leaves it
        // through the given action.
        const auto open = [&](const std::function<void(TFormch_cj *)> &leave) {
            whenModal<TFormch_cj>([&](TFormch_cj *d) {
                QVERIFY(QTest::qWaitForWindowActive(d));
                focused << QApplication::focusWidget()->objectName();
                leave(d);
            }, 8000);
            Form_gmcplist->Button5->click();
        };
        // The first use moves the focus to cjjg before Escape; the second must still start in
        // gmcp.
        open([](TFormch_cj *d) {
            QTest::mouseClick(d->cjjg, Qt::LeftButton);
            QTest::keyClick(d->cjjg, Qt::Key_Escape);
        });
        open([](TFormch_cj *d) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
        QCOMPARE(focused, (QStringList{QStringLiteral("gmcp"), QStringLiteral("gmcp")}));
    }

private:
    std::unique_ptr<MainProgramFixture> m_main;
};

QEN_TEST_MAIN(TestRecordDialogKeys)
#include "tst_record_dialog_keys.moc"
