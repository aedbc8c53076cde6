#include "MainProgramFixture.h"
#include "ModalDriving.h"

#include "TForm1.h"
#include "TForm40.h"
#include "TForm_HMD.h"

#include "gui/DataGrid.h"
#include "quenvar/mainwindow/TMainForm.h"
#include "settings/IniFile.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

using namespace qen::test;

// The desktop inside the main program: created with the other windows, closed by the user and
// created again from the menu; the menu's reset and skin chooser reach it only while it exists.
class DesktopMainMenuTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_main = std::make_unique<MainProgramFixture>(QStringLiteral("Default"));
        MainForm->resize(1200, 800);
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    }
    void cleanup()
    {
        m_main.reset();
    }

    // Customers added by the Excel import show in the statistics line once it is counted again.
    void importRefreshesTheStatisticsLine()
    {
        QVERIFY(Form1 && Form40);
        QTRY_VERIFY(Form1->Label19->text().startsWith(QStringLiteral("总客户数:0 ")));   // filled once the window is up
        m_main->data().AC1.exec("insert into Customer (name) values ('甲'), ('乙')");
        emit Form40->customersImported();
        QTRY_VERIFY2(Form1->Label19->text().startsWith(QStringLiteral("总客户数:2 ")), qPrintable(Form1->Label19->text()));
    }

    void desktopLivesInTheMainWindowAndComesBack()
    {
        QVERIFY(m_main->windows().created().contains(QStringLiteral("TForm1")));
        QVERIFY(Form1);
        QCOMPARE(Form1->parentWidget(), MainForm->clientArea());
        QVERIFY(Form1->isVisible());
        QCOMPARE(Form1->size(), MainForm->clientArea()->size());

        QPointer<TForm1> first = Form1.data();
        trigger("N34");   // open already: nothing new
        QCOMPARE(Form1.data(), first.data());

        first->close();
        QTRY_VERIFY(!first);
        QVERIFY(!Form1);
        trigger("N61");   // the reset leaves a closed desktop out
        trigger("N34");
        QVERIFY(Form1);
        QVERIFY(Form1->isVisible());
        QVERIFY(Form1->Panel11->isVisible());
    }

    void menuResetReachesTheDesktop()
    {
        Form1->DBGridEh1->move(600, 500);
        qen::IniFile::setup().write(QStringLiteral("option"), QStringLiteral("B1Top"), QStringLiteral("500"));
        trigger("N61");
        QCOMPARE(Form1->DBGridEh1->pos(), QPoint(384, 60));
        QCOMPARE(qen::IniFile::setup().read(QStringLiteral("option"), QStringLiteral("B1Top")), QStringLiteral("60"));
    }

    void skinChooserFromMenuAndDesktop()
    {
        QWidget *seen = nullptr;
        onNextModal([&seen](QWidget *w) { seen = w; w->close(); });
        trigger("N8");
        QCOMPARE(seen, static_cast<QWidget *>(Form_HMD));
        seen = nullptr;
        onNextModal([&seen](QWidget *w) { seen = w; w->close(); });
        QTest::mouseClick(Form1->Label18, Qt::LeftButton);
        QCOMPARE(seen, static_cast<QWidget *>(Form_HMD));
    }

private:
    void trigger(const char *name)
    {
        child<QAction>(MainForm, QString::fromLatin1(name))->trigger();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<MainProgramFixture> m_main;
};

QEN_TEST_MAIN(DesktopMainMenuTest)
#include "tst_desktop_mainmenu.moc"
