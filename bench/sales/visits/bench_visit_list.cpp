// Visit plan list over the shared generated folder (100,000 customers and as many visits, of the
// shipped categories, used unevenly; QEN_BENCH_CUSTOMERS for another size): the list opened on
// its default view (not yet visited) until its category tree and the grid's first page are
// painted, beside the least the bare SQLite C API needs for the same screen, in the same run.
// Offscreen.
#include "visits/TFormTX_info.h"
#include "visits/TFormtx_list.h"
#include "visits/VisitListQueries.h"
#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/SuiteApplication.h"
#include "install/ProgramInstaller.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include "BareRead.h"
#include "BenchStats.h"
#include "Generate.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int ScreenRows = 40;
constexpr int Rounds = 7;

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qen::SuiteApplication app(argc, argv);
    const auto sizes = qen::bench::DataSizes::forCustomers(qen::bench::benchCustomers());
    QTemporaryDir dir;
    double generated = 0;
    const QString folder = qen::bench::filledProgramFolder(dir, sizes, [](const QString &into) {
        qen::ProgramInstaller(QString(), QStringLiteral(QEN_BENCH_STAGE_DIR)).installTo(into);
    }, &generated);
    qen::ProgramFolder::setPath(folder);
    std::printf("visit list: %s customers (every column), %s visits, 30%% not yet visited; generated in %.1f s\n",
                qen::bench::groupedCount(sizes.customers).constData(), qen::bench::groupedCount(sizes.visits).constData(),
                generated);

    TDATA1 data;
    TFormTX_info dialog;
    // The main program makes the list once at start-up; opening it shows that window. One made
    // per round (untimed), so every run shows a list as the user first meets it.
    std::vector<std::unique_ptr<TFormtx_list>> lists;
    for (int i = 0; i < Rounds; ++i)
        lists.push_back(std::make_unique<TFormtx_list>());

    // The bare side: connections of its own on the main file (the categories) and the reminder
    // file (the store's functions registered, since the grid sorts by datekey).
    qen::Connection bareMain, bare;
    bareMain.open(QStringLiteral("data/qendata.mdb"));
    bare.open(QStringLiteral("data/tixing.mdb"));
    const auto tree = qen::VisitListQueries::treeRows(qen::VisitListQueries::View::NotVisited);
    const auto grid = qen::VisitListQueries::grid(qen::VisitListQueries::View::NotVisited);

    size_t next = 0;
    TFormtx_list *shown = nullptr;
    const auto open = qen::bench::timeAlternating(
        [&] {
            shown = lists[next++].get();
            shown->Button8->click();
            shown->show();
            shown->TreeView1->viewport()->repaint();
            shown->DBGridEh1->viewport()->repaint();
            QCoreApplication::processEvents();
        },
        [&] {
            qen::bench::bareRead(bareMain.handle(), QStringLiteral("select * from bffl"));
            qen::bench::bareRead(bare.handle(), tree.sql, tree.values);
            qen::bench::bareRead(bare.handle(), grid.sql, grid.values, ScreenRows);
        },
        Rounds);

    int customers = 0;
    for (int i = 0; i < shown->TreeView1->topLevelItemCount(); ++i)
        customers += shown->TreeView1->topLevelItem(i)->childCount();

    qen::bench::printHeader();
    qen::bench::printBaseline("the categories, one read of the view's tree rows (category, customer), and the first "
                              "40 rows of the grid's statement in its order (C API, same file)");
    qen::bench::printRow(("open visit plan list, " + qen::bench::groupedCount(sizes.visits) + " visits").constData(),
                         open.suite, open.bare, 1.5);
    std::printf("tree: %d categories, %d customer nodes; grid: %d visits\n", shown->TreeView1->topLevelItemCount() - 1,
                customers, DATA1->bf->recordCount());
    return 0;
}
