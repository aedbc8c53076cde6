// The main menu items of the product windows open them on freshly selected data.
#include "MainProgramFixture.h"
#include "ModalDriving.h"

#include "TFormCP_info.h"
#include "TFormCP_list.h"
#include "TFormCompany_info.h"
#include "TFormSScript_list.h"
#include "TForm_jzlist.h"
#include "quenvar/mainwindow/TMainForm.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace qen;
using namespace qen::test;

class ProductsMenuTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a main-menu QAction's object name with the object name expected of the dialog
    // it opens; the row tag is the menu caption.
    void itemsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("产品资料") << "N16" << "FormCP_list";
        QTest::newRow("竞争对手") << "N17" << "Form_jzlist";
        QTest::newRow("公司资料") << "N18" << "FormCompany_info";
        QTest::newRow("销售脚本") << "N53" << "FormSScript_list";
    }
    void itemsOpenTheirWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        MainProgramFixture program;
        // The handler below compares against these global window pointers, so each must already
        // have been created by the time the fixture is up.
        for (const char *name : {"TFormCP_info", "TFormCP_list", "TForm11", "TFormch_file", "TFormCompany_info",
                                 "TFormSScript_info", "TFormSScript_list", "TForm_jzls", "TForm_jzlist"})
            QVERIFY2(program.windows().created().contains(QLatin1String(name)), name);
        // Rows added behind the data module's back show once the menu opens the window.
        program.data().AC1.exec(QStringLiteral("insert into cp (cpname, cpfl) values ('新产品', '软件产品')"));
        program.data().AC1.exec(QStringLiteral("insert into jzdata (jzcomname) values ('对手')"));
        program.data().AC1.exec(QStringLiteral("insert into cpzl (cpname) values ('本公司')"));
        program.data().AC4.exec(QStringLiteral("insert into ss (ssdate) values ('周一')"));
        // Only cpzl is reopened here; for cp, jzls and ss the row count of 1 can only come from
        // the menu's opener reading the tables again.
        program.data().cpzl->reopen();

        QString shown;
        // Starts at -1 so that a missing dialog, or one no branch recognises, fails the row count
        // check instead of passing by accident.
        int rows = -1;
        QString detail;
        // Runs when the action's dialog becomes modal. It records what is shown, then rejects the
        // dialog so that trigger() can return.
        whenModal<QDialog>([&](QDialog *d) {
            shown = d->objectName();
            if (d == FormCP_list) {
                rows = program.data().cp->recordCount();
                // The category's products become nodes once it is opened.
                for (int i = 0; i < FormCP_list->TreeView1->topLevelItemCount(); ++i)
                    FormCP_list->TreeView1->topLevelItem(i)->setExpanded(true);
                // The new product counts only if exactly one tree node carries its name, searched
                // through every level after the categories are expanded.
                detail = FormCP_list->TreeView1->findItems(QStringLiteral("新产品"), Qt::MatchRecursive).size() == 1
                             ? QStringLiteral("in tree") : QString();
            } else if (d == Form_jzlist) {
                rows = program.data().jzls->recordCount();
            } else if (d == FormSScript_list) {
                rows = program.data().ss->recordCount();
            } else if (d == FormCompany_info) {
                // The company window shows a single record, so the row count is fixed at 1 and the
                // real check is on the cpname field's text.
                rows = 1;
                detail = FormCompany_info->cpname->text();
            }
            d->reject();
        });
        // The modal loop runs inside trigger(), so shown, rows and detail are all set by the time
        // it returns.
        MainForm->findChild<QAction *>(item)->trigger();
        QCOMPARE(shown, window);
        QCOMPARE(rows, 1);
        if (item == QLatin1String("N16"))
            QCOMPARE(detail, QStringLiteral("in tree"));
        if (item == QLatin1String("N18"))
            QCOMPARE(detail, QStringLiteral("本公司"));
        // Clears watchers registered through whenModal, including one that never matched because
        // no dialog appeared.
        cancelModalWatchers();
    }

    // The deal list from the menu gives the product record its deal button back.
    void dealListItemShowsTheRecordsDealButton()
    {
        MainProgramFixture program;
        // prepareNew leaves Button7 hidden, which the next line confirms as the starting state.
        FormCP_info->prepareNew();
        QVERIFY(FormCP_info->Button7->isHidden());
        // The deal list is rejected at once; only Button7's visibility after it closes matters.
        whenModal<QDialog>([](QDialog *d) { d->reject(); });
        MainForm->findChild<QAction *>(QStringLiteral("N54"))->trigger();
        QVERIFY(!FormCP_info->Button7->isHidden());
        cancelModalWatchers();
    }
};

QEN_TEST_MAIN(ProductsMenuTest)
#include "tst_products_menu.moc"
