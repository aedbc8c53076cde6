// The main program sitting at its home page does no layout work: none of its grids, shown or
// in the windows created at start and not yet opened, runs a layout pass while nobody touches it.
#include "GridWork.h"
#include "MainProgramFixture.h"

#include "quenvar/mainwindow/TMainForm.h"

#include <QtTest>

using namespace qen::test;

class TestIdleGrids final : public QObject
{
    Q_OBJECT

private slots:
    void homePageGridsStayStill()
    {
        MainProgramFixture program;
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        int grids = 0;
        const QStringList busy = gridsBusyWhileIdle(1000, &grids);
        QVERIFY2(grids >= 30, qPrintable(QString::number(grids)));
        QVERIFY2(busy.isEmpty(), qPrintable(busy.join(QStringLiteral("; "))));
    }
};

QEN_TEST_MAIN(TestIdleGrids)
#include "tst_idle_grids.moc"
