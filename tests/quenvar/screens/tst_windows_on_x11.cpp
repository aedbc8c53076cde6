// What only a real window system shows, on an X server with a window manager: the window a related
// customer's window stays above, the stacking after a click, and the title-bar functions of the
// fixed-size windows.
#include "LoginsTestMain.h"
#include "MainProgramFixture.h"
#include "RealXServer.h"

#include "CustomerSummary.h"
#include "TFormCh_in.h"
#include "TFormCh_list.h"
#include "TFormch_file.h"
#include "gui/DataGrid.h"
#include "gui/DesktopOpener.h"
#include "quenvar/startup/TForm_USERPASS.h"
#include "quenvar/startup/Tlogo.h"
#include "store/Dataset.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace qen;
using namespace qen::test;

namespace {

bool isAbove(QWidget *upper, QWidget *lower)
{
    const QList<quintptr> order = RealXServer::stacking();
    const qsizetype u = order.indexOf(upper->winId()), l = order.indexOf(lower->winId());
    return u >= 0 && l >= 0 && u > l;
}

} // namespace

class WindowsOnX11Test final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_main = std::make_unique<MainProgramFixture>();
    }
    void cleanup()
    {
        m_main.reset();
    }

    // Opened from the summary, a related customer's window stays above it; once the summary has
    // closed, above the customer desktop, also after a click on the desktop; Esc leaves it open.
    void relatedWindowStaysAboveTheWindowItWasOpenedFrom()
    {
        Connection &db = m_main->data().AC1;
        db.exec("insert into Customer (name, fl, sfcj) values ('张三', '重要客户', '0')");
        db.exec("insert into Customer (name, email) values ('王五', 'ww@example.com')");
        const QString a = db.scalar("select qenid from Customer where name='张三'").toString();
        const QString c = db.scalar("select qenid from Customer where name='王五'").toString();
        db.exec("insert into xggh (zid, cid, xggh) values (?, ?, '王五')", {a, c});
        int mails = 0;
        DesktopOpener::setOpenHook([&mails](const QUrl &) { ++mails; });

        QPointer<TFormCh_in> related;
        quintptr summary = 0, belowWhileSummary = 0, belowAfterSummary = 0;
        bool aboveSummary = false, aboveDesktopAfterClick = false, deskTookClick = false, openAfterEsc = false;
        quintptr desktop = 0;
        whenModal<TFormCh_list>([&](TFormCh_list *desk) {
            desktop = desk->winId();
            desk->RadioButton1->click();   // the grid view
            desk->DBGridEh1->dataset()->setRecNo(1);
            whenModal<TFormCh_in>([&](TFormCh_in *s) {
                related = OpenRelatedCustomer(s);
                if (related && QTest::qWaitForWindowExposed(related)) {
                    summary = s->winId();
                    QTest::qWaitFor([&] { return RealXServer::transientFor(related->winId()) != 0; }, 5000);
                    belowWhileSummary = RealXServer::transientFor(related->winId());
                    aboveSummary = QTest::qWaitFor([&] { return isAbove(related, s); }, 5000);
                }
                s->Button17->click();
            });
            desk->Button4->click();   // the summary, until it closes
            if (related) {
                QTest::qWaitFor([&] { return RealXServer::transientFor(related->winId()) == desktop; }, 5000);
                belowAfterSummary = RealXServer::transientFor(related->winId());
                // A click into the desktop's search box, through the window manager.
                RealXServer::click(desk, desk->Edit1->mapTo(desk, QPoint(5, 5)));
                deskTookClick = QTest::qWaitFor([&] { return desk->focusWidget() == desk->Edit1; }, 5000);
                aboveDesktopAfterClick = QTest::qWaitFor([&] { return isAbove(related, desk); }, 2000);
                // Still usable: its mail button takes a click through the window system.
                RealXServer::click(related, related->Button4->mapTo(related, related->Button4->rect().center()));
                QTest::qWaitFor([&] { return mails == 1; }, 5000);
                related->activateWindow();
                QTest::qWaitFor([&] { return related->isActiveWindow(); }, 5000);
                QTest::keyClick(related, Qt::Key_Escape);
                QCoreApplication::processEvents();
                openAfterEsc = related && related->isVisible();
                if (related)
                    related->close();
            }
            desk->Button7->click();
        });
        FormCh_list->OpenCustomerDesk(QStringLiteral("客户资料"));
        DesktopOpener::setOpenHook({});
        QVERIFY(related.isNull() || !related->isVisible());
        QVERIFY(summary != 0);
        QCOMPARE(belowWhileSummary, summary);
        QVERIFY(aboveSummary);
        QCOMPARE(belowAfterSummary, desktop);
        QVERIFY(deskTookClick);
        QVERIFY(aboveDesktopAfterClick);
        QCOMPARE(mails, 1);
        QVERIFY(openAfterEsc);
    }

    // Shown under the window manager, fixed-size windows offer close (and minimise where their
    // frame has it), never maximise.
    void fixedWindowsOfferNoMaximise()
    {
        const auto functionsOf = RealXServer::titleBarFunctionsShown;
        Tlogo login;
        QVERIFY(!functionsOf(&login).contains(QStringLiteral("maximise")));
        TForm_USERPASS firstUse;
        QVERIFY(!functionsOf(&firstUse).contains(QStringLiteral("maximise")));
        QVERIFY(Formch_file);
        QVERIFY(!functionsOf(Formch_file).contains(QStringLiteral("maximise")));
        QVERIFY(FormCh_in);
        QVERIFY(!functionsOf(FormCh_in).contains(QStringLiteral("maximise")));
    }

    // Every fixed-size window the main program makes asks for no maximise in its own hints, which
    // window managers that do not look at the size limits go by.
    void everyFixedWindowOfTheProgramAsksForNoMaximise()
    {
        QStringList offering;
        int fixed = 0;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isWindow() || w->minimumSize() != w->maximumSize() || (w->windowFlags() & Qt::FramelessWindowHint))
                continue;
            const Qt::WindowType type = w->windowType();
            if (type != Qt::Window && type != Qt::Dialog)
                continue;
            ++fixed;
            if (RealXServer::hintsOfferMaximise(w->winId()))
                offering << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        }
        QVERIFY2(fixed > 20, qPrintable(QString::number(fixed)));
        QVERIFY2(offering.isEmpty(), qPrintable(offering.join(QStringLiteral(", "))));
    }

private:
    std::unique_ptr<MainProgramFixture> m_main;
};

QEN_X11_TEST_MAIN(WindowsOnX11Test, qen::PasswordHash::useMinimumCostForTests())
#include "tst_windows_on_x11.moc"
