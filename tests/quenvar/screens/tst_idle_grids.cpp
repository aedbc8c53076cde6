// The main program sitting at its home page does no layout work: none of its grids, shown or
// in the windows created at start and not yet opened, runs a layout pass while nobody touches it.
// Nor does a file dialog, once closed, leave a file model watching its folder.
#include "GridWork.h"
#include "MainProgramFixture.h"

#include "TForm40.h"
#include "TFormCh_info.h"
#include "TFormch_file.h"
#include "quenvar/mainwindow/TMainForm.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QPushButton>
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

    void fileDialogsLeaveNothingWatching_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("Excel import") << "import";
        QTest::newRow("photo") << "photo";
        QTest::newRow("document") << "document";
    }
    void fileDialogsLeaveNothingWatching()
    {
        QFETCH(QString, which);
        MainProgramFixture program;
        QPushButton *button = which == QLatin1String("import") ? Form40->Button1
                              : which == QLatin1String("photo") ? FormCh_info->Button2
                                                                : Formch_file->Button5;
        const auto alive = [] {
            int found = 0;
            for (QWidget *w : QApplication::allWidgets())
                if (auto *d = qobject_cast<QFileDialog *>(w))
                    found += 1 + int(d->findChildren<QFileSystemModel *>().size());
            return found;
        };
        for (int use = 0; use < 2; ++use) {
            int whileOpen = 0;
            whenModal<QFileDialog>([&](QFileDialog *d) {
                // Shown on a folder, as the user sees it.
                d->setDirectory(program.folder().path());
                whileOpen = alive();
                d->reject();
            });
            button->click();
            QVERIFY(whileOpen >= 2);
            QCOMPARE(alive(), 0);
        }
    }
};

QEN_TEST_MAIN(TestIdleGrids)
#include "tst_idle_grids.moc"
