// Every date field of the main program, as a user meets it: each is the suite's date edit (or,
// on the event dialog only, the lunar picker), and a date typed into it is the date saved.
#include "MainProgramFixture.h"
#include "ModalDriving.h"

#include "CustomerEvents.h"
#include "CustomerProfile.h"
#include "TChnCalendarPicker.h"
#include "TForm38.h"
#include "TFormCh_info.h"
#include "TForm_jzlist.h"
#include "TForm_jzls.h"
#include "ScheduleEntries.h"
#include "TFormqt_info.h"
#include "deals/DealOperations.h"
#include "deals/TFormch_cj.h"
#include "gui/FormBehaviour.h"
#include "gui/SuiteDateEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

using namespace qen;
using namespace qen::test;

namespace {

// Focused as a user does, then typed: "tab" presses Tab in the field before it, "click" clicks
// the day end of the date once. Either way typing starts over at the year.
void typeDate(QDateEdit *edit, const QString &how, const QString &typed)
{
    if (!QTest::qWaitForWindowActive(edit->window()))
        qWarning("%s is not the active window", qPrintable(edit->window()->objectName()));
    auto *text = edit->findChild<QLineEdit *>();
    if (how == QLatin1String("tab")) {
        QWidget *before = edit->previousInFocusChain();
        while (before == edit || edit->isAncestorOf(before) || !before->isVisible() || !before->isEnabled()
               || !(before->focusPolicy() & Qt::TabFocus))
            before = before->previousInFocusChain();
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
    } else {
        edit->clearFocus();   // a click that focuses, not one into a field already focused
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 6, text->height() / 2));
    }
    QVERIFY(edit->hasFocus());
    QCOMPARE(text->selectedText(), text->text());
    QTest::keyClicks(edit, typed);
}

// What the field shows: the date edit's text, or the lunar picker's three boxes.
QString shownText(QWidget *field)
{
    if (auto *date = qobject_cast<QDateEdit *>(field))
        return date->findChild<QLineEdit *>()->text();
    QStringList parts;
    for (const char *box : {"YearEdit", "MonthEdit", "DayEdit"})
        parts << child<QLineEdit>(field, QLatin1String(box))->text();
    return parts.join(QLatin1Char('-'));
}

} // namespace

class DateFieldsTest final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_main = std::make_unique<MainProgramFixture>();
        m_main->data().AC1.exec("insert into fl (fl) values ('重要客户')");
        m_main->data().AC2.exec("insert into city (city) values ('上海')");
        m_main->data().AC1.exec("insert into Customer (name, fl, jiguan) values ('王芳', '重要客户', '上海')");
        m_main->data().AC1.exec("insert into cp (cpname, cpjg, cpjgb) values ('茶杯', '3', '人民币')");
    }
    void cleanup()
    {
        m_main.reset();
    }

    // No window keeps a date field of its own making: every one takes typed dates the same way.
    void everyDateFieldIsTheSuitesDateEdit()
    {
        QStringList odd;
        int dateEdits = 0;
        QStringList lunar;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (QDateEdit *d : top->findChildren<QDateEdit *>()) {
                if (qobject_cast<QDateTimeEdit *>(d->parentWidget()))
                    continue;
                ++dateEdits;
                if (!qobject_cast<SuiteDateEdit *>(d) || d->displayFormat() != QLatin1String("yyyy-M-d")
                    || !d->calendarPopup())
                    odd << top->objectName() + QLatin1Char('.') + d->objectName();
            }
            for (TChnCalendarPicker *p : top->findChildren<TChnCalendarPicker *>())
                lunar << top->objectName() + QLatin1Char('.') + p->objectName();
        }
        QVERIFY2(odd.isEmpty(), qPrintable(odd.join(QStringLiteral(", "))));
        // The profile's five, the deal's, the visit's, the reminder's, the goal's two, the dossier's.
        QVERIFY2(dateEdits >= 11, qPrintable(QString::number(dateEdits)));
        QCOMPARE(lunar, QStringList{QStringLiteral("Form38.bfdate")});
    }

    // Type a date, save through the window's OK, read the stored text. A date that is no real
    // one is refused with a message naming the field, stays as typed and stores nothing.
    void typedDateIsStored_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");    // empty: nothing stored
        QTest::addColumn<QString>("message");   // empty: none
        for (const char *profileDate : {"fschooltime", "jhjlr", "sgsj", "rg"})
            QTest::newRow(profileDate) << profileDate << "tab" << "2015-3-1" << "2015-3-1" << "";
        const QString refusedRg = QStringLiteral("上任日期不是正确的日期，请重新输入");
        QTest::newRow("rg, click") << "rg" << "click" << "2015-3-1" << "2015-3-1" << "";
        QTest::newRow("rg, no such day") << "rg" << "tab" << "2023-2-30" << "" << refusedRg;
        QTest::newRow("rg, click, no such day") << "rg" << "click" << "2023-2-30" << "" << refusedRg;
        QTest::newRow("rg, year 2") << "rg" << "tab" << "2-3-1" << "" << refusedRg;
        QTest::newRow("rg, year 1700") << "rg" << "click" << "1700-3-1" << "" << refusedRg;
        QTest::newRow("cjdate") << "cjdate" << "tab" << "2023-12-25" << "2023-12-25" << "";
        QTest::newRow("cjdate, click") << "cjdate" << "click" << "2023-12-25" << "2023-12-25" << "";
        QTest::newRow("cjdate, no such day") << "cjdate" << "tab" << "2023-2-30" << ""
                                             << "成交时间不是正确的日期，请重新输入";
        QTest::newRow("cjdate, year 2") << "cjdate" << "click" << "2-3-1" << "" << "成交时间不是正确的日期，请重新输入";
        QTest::newRow("qtdate") << "qtdate" << "tab" << "20240229" << "2024-2-29" << "";
        QTest::newRow("qtdate, click") << "qtdate" << "click" << "2015-3-1" << "2015-3-1" << "";
        QTest::newRow("qtdate, no such day") << "qtdate" << "click" << "2023-4-31" << ""
                                             << "提醒时间不是正确的日期，请重新输入";
        QTest::newRow("qtdate, year 2") << "qtdate" << "tab" << "2-3-1" << "" << "提醒时间不是正确的日期，请重新输入";
        QTest::newRow("jzhuijdate") << "jzhuijdate" << "tab" << "1999/1/1" << "1999-1-1" << "";
        const QString refusedLunar = QStringLiteral("提醒时间不是正确的日期，请重新输入");
        QTest::newRow("lunar bfdate") << "bfdate" << "click" << "2023|3|22" << "2023-3-22" << "";
        QTest::newRow("lunar bfdate, no such day") << "bfdate" << "click" << "2011|11|31" << "" << refusedLunar;
        // The lunar field takes the years its drop-down offers, 1 to 2100.
        QTest::newRow("lunar bfdate, year 2") << "bfdate" << "click" << "2|12|13" << "0002-12-13" << "";
        QTest::newRow("lunar bfdate, year 1900") << "bfdate" << "click" << "1900|12|13" << "1900-12-13" << "";
        QTest::newRow("lunar bfdate, year 0") << "bfdate" << "click" << "0|12|13" << "" << refusedLunar;
        QTest::newRow("lunar bfdate, year 2101") << "bfdate" << "click" << "2101|1|1" << "" << refusedLunar;
    }
    void typedDateIsStored()
    {
        QFETCH(QString, field);
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const QString customer = m_main->data().AC1.scalar("select qenid from Customer where name='王芳'").toString();
        QString stored;
        QString shownAfter;   // what the field shows after a refusal
        // OK pressed; a refused date leaves the dialog open with the field as typed.
        const auto pressOk = [&](QDialog *d, const char *ok, QWidget *date) {
            clickButton(d, ok);
            if (d->isVisible()) {
                shownAfter = shownText(date);
                d->done(2);
            }
        };
        if (field == QLatin1String("cjdate")) {
            DATA1->custom->reopen(QStringLiteral("select * from Customer"));
            whenModal<TFormch_cj>([&](TFormch_cj *d) {
                typeDate(d->cjdate, how, typed);
                pressOk(d, "Button1", d->cjdate);
            });
            NewDeal(DATA1->gmcp, DATA1->custom);
            stored = m_main->data().AC1.scalar("select cjdate from gmcp").toString();
        } else if (field == QLatin1String("qtdate")) {
            whenModal<TFormqt_info>([&](TFormqt_info *d) {
                typeText(d->qtsj, QStringLiteral("回访"));
                typeDate(d->qtdate, how, typed);
                pressOk(d, "Button5", d->qtdate);
            });
            NewScheduleEntry(DATA1->qt, {});
            stored = DATA1->AC3.scalar("select qtdate from qt").toString();
        } else if (field == QLatin1String("jzhuijdate")) {
            whenModal<TForm_jzls>([&](TForm_jzls *d) {
                typeText(child<QLineEdit>(d, "jzcomname"), QStringLiteral("对手公司"));
                auto *date = child<QDateEdit>(d, field);
                revealField(date);
                typeDate(date, how, typed);
                pressOk(d, "Button1", date);
            });
            Form_jzlist->Button1Click();
            stored = m_main->data().AC1.scalar("select jzhuijdate from jzdata").toString();
        } else if (field == QLatin1String("bfdate")) {
            const QStringList parts = typed.split(QLatin1Char('|'));
            DATA1->sj1->reopen(QStringLiteral("select * from sj where cid=?"), {customer});
            whenModal<TForm38>([&](TForm38 *d) {
                d->custom->setText(QStringLiteral("生日"));
                const char *boxes[] = {"YearEdit", "MonthEdit", "DayEdit"};
                for (int i = 0; i < 3; ++i) {
                    auto *box = child<QLineEdit>(d->bfdate, QLatin1String(boxes[i]));
                    QTest::mouseClick(box, Qt::LeftButton);
                    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(box, parts.at(i));
                }
                // Leaving the field before OK must not put the old date back.
                QTest::keyClick(child<QLineEdit>(d->bfdate, QStringLiteral("DayEdit")), Qt::Key_Tab);
                pressOk(d, "Button2", d->bfdate);
            });
            NewCustomerEvent(DATA1->sj1, {customer, QStringLiteral("王芳")}, {});
            stored = DATA1->AC3.scalar("select txdate from sj").toString();
            typed = parts.join(QLatin1Char('-'));
        } else {
            DATA1->custom->reopen(QStringLiteral("select * from Customer"));   // as the customer desktop holds it
            ClearCustomerProfile();
            whenModal<TFormCh_info>([&](TFormCh_info *d) {
                typeText(child<QLineEdit>(d, "Name"), QStringLiteral("李四"));
                d->fl->setCurrentIndex(d->fl->findText(QStringLiteral("重要客户")));
                d->jiguan->setCurrentIndex(d->jiguan->findText(QStringLiteral("上海")));
                auto *date = child<QDateEdit>(d, field);
                revealField(date);
                QVERIFY(date->isVisible());
                typeDate(date, how, typed);
                pressOk(d, "BitBtn1", date);
            });
            if (FormCh_info->exec() == 1)
                SaveCustomerProfile(ProfileMode::New);
            stored = m_main->data().AC1.scalar(QStringLiteral("select %1 from Customer where name='李四'").arg(field)).toString();
        }
        QCOMPARE(m_main->boxes().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QTEST(stored, "stored");
        if (!message.isEmpty())
            QCOMPARE(shownAfter, typed);
    }

private:
    std::unique_ptr<MainProgramFixture> m_main;
};

QEN_TEST_MAIN(DateFieldsTest)
#include "tst_date_fields.moc"
