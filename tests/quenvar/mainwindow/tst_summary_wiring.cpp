// The main program's windows reach the summary and the chooser: the customer desktop's view
// button, the deal and visit dialogs' "..." and the visit dialog's "详细资料".
#include "MainProgramFixture.h"
#include "ModalDriving.h"

#include "TForm38.h"
#include "TFormCh_in.h"
#include "TFormCh_list.h"
#include "CustomerSummary.h"
#include "gui/DesktopOpener.h"
#include "TFormbf_custom.h"
#include "data/DateText.h"
#include "deals/TFormch_cj.h"
#include "gui/DataGrid.h"
#include "quenvar/mainwindow/TMainForm.h"
#include "visits/TFormTX_info.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace qen;
using namespace qen::test;

class SummaryWiringTest final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_main = std::make_unique<MainProgramFixture>();
        m_main->data().AC1.exec("insert into Customer (name, fl, sfcj) values ('张三', '重要客户', '0'), ('李四', '重要客户', '0')");
    }
    void cleanup()
    {
        m_main.reset();
    }

    void windowsAreCreated()
    {
        const QStringList created = m_main->windows().created();
        for (const char *name : {"TForm3", "TFormCh_in", "TFormbf_custom", "TFormch_newlxfs"})
            QVERIFY2(created.contains(QLatin1String(name)), name);
        QVERIFY(created.indexOf("TFormCh_in") < created.indexOf("TFormbf_custom"));
    }

    // The desktop's view button shows the summary of the grid's current customer.
    void desktopViewOpensTheSummary()
    {
        QString shown;
        whenModal<TFormCh_list>([&](TFormCh_list *desk) {
            desk->RadioButton1->click();   // the grid view
            desk->DBGridEh1->dataset()->setRecNo(2);
            whenModal<TFormCh_in>([&](TFormCh_in *s) {
                shown = s->Edit1->text();
                s->Button17->click();
            });
            desk->Button4->click();
            desk->Button7->click();
        });
        FormCh_list->OpenCustomerDesk(QStringLiteral("客户资料"));
        QCOMPARE(shown, QStringLiteral("李四"));
    }

    // A related customer's window opened from the summary is a window of its own, not a child
    // of the summary: raised when it opens, kept above the summary while that shows and above
    // the customer desktop once it has closed, and usable all along, as the desktop is after
    // the summary. Clicked through the window system, which refuses clicks on a window that a
    // modal one blocks.
    void relatedWindowStaysUsableUnderTheDesktop()
    {
        const QString a = m_main->data().AC1.scalar("select qenid from Customer where name='张三'").toString();
        m_main->data().AC1.exec("insert into Customer (name, email) values ('王五', 'ww@example.com')");
        const QString c = m_main->data().AC1.scalar("select qenid from Customer where name='王五'").toString();
        m_main->data().AC1.exec("insert into xggh (zid, cid, xggh) values (?, ?, '王五')", {a, c});
        QList<QUrl> mails;
        DesktopOpener::setOpenHook([&mails](const QUrl &u) { mails << u; });
        const auto clickMail = [](TFormCh_in *w) {
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                              w->Button4->mapTo(w, w->Button4->rect().center()));
            QCoreApplication::processEvents();
        };
        QPointer<TFormCh_in> related;
        int mailsWhileSummary = -1, mailsAfterSummary = -1;
        bool ownedBySummary = true, raised = false, aboveSummary = false, aboveDesktop = false, deskUsable = false;
        whenModal<TFormCh_list>([&](TFormCh_list *desk) {
            desk->RadioButton1->click();   // the grid view
            desk->DBGridEh1->dataset()->setRecNo(1);
            whenModal<TFormCh_in>([&](TFormCh_in *s) {
                related = OpenRelatedCustomer(s);
                if (!related)
                    return s->Button17->click();
                QVERIFY(QTest::qWaitForWindowExposed(related));
                raised = QApplication::activeWindow() == related;
                ownedBySummary = related->parentWidget() != nullptr;
                aboveSummary = related->windowHandle()->transientParent() == s->windowHandle();
                clickMail(related);
                mailsWhileSummary = int(mails.size());
                s->Button17->click();
            });
            desk->Button4->click();   // the summary, until it closes
            if (related) {
                aboveDesktop = QTest::qWaitFor([&] { return related->windowHandle()->transientParent() == desk->windowHandle(); }, 10000);
                clickMail(related);
                mailsAfterSummary = int(mails.size());
                // The desktop takes a click as well: into its search box.
                QTest::mouseClick(desk->windowHandle(), Qt::LeftButton, {}, desk->Edit1->mapTo(desk, QPoint(5, 5)));
                QCoreApplication::processEvents();
                deskUsable = desk->focusWidget() == desk->Edit1;
                related->close();
            }
            desk->Button7->click();
        });
        FormCh_list->OpenCustomerDesk(QStringLiteral("客户资料"));
        DesktopOpener::setOpenHook({});
        QVERIFY(!ownedBySummary);
        QVERIFY(raised);
        QVERIFY(aboveSummary);
        QVERIFY(aboveDesktop);
        QVERIFY(deskUsable);
        QCOMPARE(mailsWhileSummary, 1);
        QCOMPARE(mailsAfterSummary, 2);
        QCOMPARE(mails.first().toString(), QStringLiteral("mailto:ww@example.com"));
    }

    // "..." of the deal and visit dialogs chooses from all customers through the chooser.
    void dialogsChooseThroughTheChooser()
    {
        for (int pass = 0; pass < 2; ++pass) {
            whenModal<TFormbf_custom>([](TFormbf_custom *ch) {
                ch->DBGridEh1->dataset()->setRecNo(2);
                ch->Button1->click();
            });
            if (pass == 0) {
                Formch_cj->SpeedButton1->click();
                QCOMPARE(Formch_cj->name->text(), QStringLiteral("李四"));
            } else {
                FormTX_info->SpeedButton1->click();
                QCOMPARE(FormTX_info->custom->text(), QStringLiteral("李四"));
            }
        }
    }

    // The visit dialog's "详细资料" shows the summary of the today visit's customer.
    void visitDetailsOpenTheSummary()
    {
        const QString key = m_main->data().AC1.scalar("select qenid from Customer where name='张三'").toString();
        m_main->data().AC3.exec("insert into bf (cid, custom, bfdate) values (?, '张三', ?)", {key, DateText::today()});
        m_main->data().bf1->reopen(QStringLiteral("select * from bf"));
        QString shown;
        whenModal<TFormCh_in>([&](TFormCh_in *s) {
            shown = s->Edit1->text();
            s->Button17->click();
        });
        FormTX_info->SpeedButton2->click();
        QCOMPARE(shown, QStringLiteral("张三"));
    }

    // The event dialog's "详细资料" shows the summary of the desktop's current event's customer.
    void eventDetailsOpenTheSummary()
    {
        const QString key = m_main->data().AC1.scalar("select qenid from Customer where name='李四'").toString();
        m_main->data().AC3.exec("insert into sj (cid, cun, fl, txdate) values (?, '李四', '生日', '2024-5-1')", {key});
        m_main->data().sj->reopen(QStringLiteral("select * from sj"));
        QString shown;
        whenModal<TFormCh_in>([&](TFormCh_in *s) {
            shown = s->Edit1->text();
            s->Button17->click();
        });
        Form38->SpeedButton2->click();
        QCOMPARE(shown, QStringLiteral("李四"));
    }

private:
    std::unique_ptr<MainProgramFixture> m_main;
};

QEN_TEST_MAIN(SummaryWiringTest)
#include "tst_summary_wiring.moc"
