/*
 * Drives the main menu's N49 and N54 actions against a data fixture seeded with two visits and one
 * deal. Inside each modal list it reads what the shared DATA1 datasets hold, then rejects the
 * list. For the visit list, a SQLite statement trace on the AC3 connection counts the statements
 * that read bf. Only one of the two seeded visits is expected to be listed. The gmcp dataset is
 * first reopened on a query that matches nothing, so a count of 1 shows that the menu's opener
 * selects the deals again.
 */
#include "ModalDriving.h"
#include "ProgramDataFixture.h"

#include "deals/TForm_gmcplist.h"
#include "deals/TFormch_cj.h"
#include "quenvar/mainwindow/TMainForm.h"
#include "store/Dataset.h"
#include "visits/TFormTX_info.h"
#include "visits/TFormtx_list.h"

#include <QAction>
#include <QLabel>
#include <QtTest>
#include <sqlite3.h>

using namespace qen::test;

// The main menu's "拜访计划" and "销售记录" open the lists as their openers prepare them.
class SalesMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void menuOpensTheLists()
    {
        ProgramDataFixture program(qen::SharedDialog::Delete | qen::SharedDialog::Save | qen::SharedDialog::Input);
        TMainForm main;
        TFormTX_info visitDialog;
        TFormtx_list visits;
        TFormch_cj dealDialog;
        TForm_gmcplist deals;
        program.data.AC3.exec(QStringLiteral("insert into bf (custom, bffl, bfdate, sfbf) values ('甲', '电话拜访', '2024-1-1', '否')"));
        program.data.AC3.exec(QStringLiteral("insert into bf (custom, bffl, bfdate, sfbf) values ('乙', '电话拜访', '2024-1-2', '是')"));
        program.data.AC1.exec(QStringLiteral("insert into gmcp (name, cjdate) values ('甲', '2024-1-1')"));
        // "where 1=0" empties the dataset, so dealRows becomes 1 only if opening the deal list
        // reads gmcp anew.
        program.data.gmcp->reopen(QStringLiteral("select * from gmcp where 1=0"));

        QString mode;
        int visitRows = -1;
        whenModal<TFormtx_list>([&](TFormtx_list *list) {
            mode = list->Label1->text();
            visitRows = DATA1->bf->recordCount();
            list->reject();
        });
        // The visits are read once for the tree's counts, once for the grid, once more on closing
        // for today's; the grid's rows are then fetched by key.
        QStringList reads;
        // The callback expands the bound parameters into the SQL text and keeps each statement
        // that reads bf. Batched key fetches ("qenid" IN (...)) are skipped. The list is reached
        // through the ctx pointer.
        sqlite3_trace_v2(program.data.AC3.handle(), SQLITE_TRACE_STMT, [](unsigned, void *ctx, void *stmt, void *) {
            char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
            const QString text = QString::fromUtf8(sql);
            sqlite3_free(sql);
            if (text.contains(QLatin1String("from bf"), Qt::CaseInsensitive) && !text.contains(QLatin1String("\"qenid\" IN (")))
                static_cast<QStringList *>(ctx)->append(text);
            return 0;
        }, &reads);
        child<QAction>(&main, QStringLiteral("N49"))->trigger();
        // Tracing is switched off here, so statements run after the list closes are not counted.
        sqlite3_trace_v2(program.data.AC3.handle(), 0, nullptr, nullptr);
        // Label1's text is compared as the list's mode; with two seeded visits, visitRows must be
        // 1.
        QCOMPARE(mode, QStringLiteral("1"));
        QCOMPARE(visitRows, 1);
        QCOMPARE(reads.size(), 3);

        int dealRows = -1;
        whenModal<TForm_gmcplist>([&](TForm_gmcplist *list) {
            dealRows = DATA1->gmcp->recordCount();
            list->reject();
        });
        child<QAction>(&main, QStringLiteral("N54"))->trigger();
        QCOMPARE(dealRows, 1);
    }
};

QEN_TEST_MAIN(SalesMenuTest)
#include "tst_sales_menu.moc"
