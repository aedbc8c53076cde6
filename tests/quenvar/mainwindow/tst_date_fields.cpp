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

// Tabbed into, as a user does (the year is selected), and typed.
void typeDate(QDateEdit *edit, const QString &typed)
{
    if (!QTest::qWaitForWindowActive(edit->window()))
        qWarning("%s is not the active window", qPrintable(edit->window()->objectName()));
    edit->setFocus(Qt::TabFocusReason);
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->currentSection(), QDateTimeEdit::YearSection);
    QTest::keyClicks(edit, typed);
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

    // Type a date, save through the window's OK, read the stored text.
    void typedDateIsStored_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        for (const char *profileDate : {"fschooltime", "jhjlr", "sgsj", "rg"})
            QTest::newRow(profileDate) << profileDate << "2015-3-1" << "2015-3-1";
        QTest::newRow("cjdate") << "cjdate" << "2023-12-25" << "2023-12-25";
        QTest::newRow("qtdate") << "qtdate" << "20240229" << "2024-2-29";
        QTest::newRow("jzhuijdate") << "jzhuijdate" << "1999/1/1" << "1999-1-1";
        QTest::newRow("lunar bfdate") << "bfdate" << "2023|3|22" << "2023-3-22";
    }
    void typedDateIsStored()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        const QString customer = m_main->data().AC1.scalar("select qenid from Customer where name='王芳'").toString();
        QString stored;
        if (field == QLatin1String("cjdate")) {
            DATA1->custom->reopen(QStringLiteral("select * from Customer"));
            whenModal<TFormch_cj>([&](TFormch_cj *d) {
                typeDate(d->cjdate, typed);
                clickButton(d, "Button1");
                if (d->isVisible())
                    d->done(2);
            });
            QVERIFY(NewDeal(DATA1->gmcp, DATA1->custom));
            stored = m_main->data().AC1.scalar("select cjdate from gmcp").toString();
        } else if (field == QLatin1String("qtdate")) {
            whenModal<TFormqt_info>([&](TFormqt_info *d) {
                typeText(d->qtsj, QStringLiteral("回访"));
                typeDate(d->qtdate, typed);
                clickButton(d, "Button5");
                if (d->isVisible())
                    d->done(2);
            });
            QVERIFY(NewScheduleEntry(DATA1->qt, {}));
            stored = DATA1->AC3.scalar("select qtdate from qt").toString();
        } else if (field == QLatin1String("jzhuijdate")) {
            whenModal<TForm_jzls>([&](TForm_jzls *d) {
                typeText(child<QLineEdit>(d, "jzcomname"), QStringLiteral("对手公司"));
                auto *date = child<QDateEdit>(d, field);
                revealField(date);
                typeDate(date, typed);
                clickButton(d, "Button1");
                if (d->isVisible())
                    d->done(2);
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
                clickButton(d, "Button2");
                if (d->isVisible())
                    d->done(2);
            });
            QVERIFY(NewCustomerEvent(DATA1->sj1, {customer, QStringLiteral("王芳")}, {}));
            stored = DATA1->AC3.scalar("select txdate from sj").toString();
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
                typeDate(date, typed);
                d->BitBtn1->click();
                if (d->isVisible())
                    d->done(2);
            });
            QCOMPARE(FormCh_info->exec(), 1);
            SaveCustomerProfile(ProfileMode::New);
            stored = m_main->data().AC1.scalar(QStringLiteral("select %1 from Customer where name='李四'").arg(field)).toString();
        }
        QVERIFY2(m_main->boxes().boxes().isEmpty(), qPrintable(m_main->boxes().texts().join(QLatin1Char('|'))));
        QTEST(stored, "stored");
    }

private:
    std::unique_ptr<MainProgramFixture> m_main;
};

QEN_TEST_MAIN(DateFieldsTest)
#include "tst_date_fields.moc"
