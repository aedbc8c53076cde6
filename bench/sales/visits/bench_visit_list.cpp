// Visit plan list over the shared generated folder (100,000 customers and as many visits, of the
// shipped categories, used unevenly; QEN_BENCH_CUSTOMERS for another size): the list opened on
// its default view (not yet visited) until its category tree and the grid's first page are
// painted, then its largest category opened until its first customers are painted, then the
// other two views (all visits, visited) until their tree and first page are painted, each beside
// the least the bare SQLite C API needs for the same screen, in the same run, the sides in turn;
// the first opening also cold. Offscreen.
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
#include "ColdCache.h"
#include "Generate.h"
#include "StagedFolder.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <limits>
#include <string>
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
    const QString folder = qen::bench::stagedProgramFolder(dir, sizes, &generated);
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
    // file.
    qen::Connection bareMain, bare;
    bareMain.open(QStringLiteral("data/qendata.mdb"));
    bare.open(QStringLiteral("data/tixing.mdb"));
    using View = qen::VisitListQueries::View;
    // The first page's keys in the grid's order from the narrowest index that has them, then
    // those rows by key: whole rows of every visit of the view are not needed to order them.
    const auto firstPageOf = [](View view) {
        const QString grid = qen::VisitListQueries::grid(view).sql;
        const QString filterAndOrder = grid.section(QStringLiteral(" from bf"), 1);
        return QStringLiteral("select bf.* from (select qenid from bf%1 limit %2) page cross join bf on bf.qenid = page.qenid")
            .arg(filterAndOrder)
            .arg(ScreenRows);
    };
    const auto counts = qen::VisitListQueries::categoryCounts(View::NotVisited);
    const auto grid = qen::VisitListQueries::grid(View::NotVisited);
    const QString firstPage = firstPageOf(View::NotVisited);

    size_t next = 0;
    TFormtx_list *shown = nullptr;
    const auto showList = [&](TFormtx_list *list) {
        shown = list;
        shown->Button8->click();
        shown->show();
        shown->TreeView1->viewport()->repaint();
        shown->DBGridEh1->viewport()->repaint();
        QCoreApplication::processEvents();
    };
    const auto openBare = [&] {
        qen::bench::bareRead(bareMain.handle(), QStringLiteral("select * from bffl"));
        qen::bench::bareRead(bare.handle(), counts.sql, counts.values);
        qen::bench::bareRead(bare.handle(), firstPage, grid.values);
    };
    // The first list of the process, and the bare connections' first reads, meet the files out
    // of the page cache.
    TFormtx_list coldList;
    const qen::bench::ColdTiming cold = qen::bench::timeCold(folder, [&] { showList(&coldList); }, openBare);
    coldList.hide();
    const auto open = qen::bench::timeAlternating([&] { showList(lists[next++].get()); }, openBare, Rounds);
    const int categories = shown->TreeView1->topLevelItemCount() - 1;

    // The user then opens the category with the most visits: its first customers, a part read.
    const QString largest = bare.scalar(QStringLiteral("select bffl from bf where sfbf='否' group by bffl order by count(*) desc limit 1")).toString();
    const auto firstCustomers = qen::VisitListQueries::categoryVisits(View::NotVisited, largest, std::numeric_limits<qint64>::min(), ScreenRows);
    next = 0;
    int customerNodes = 0;
    const auto expand = qen::bench::timeAlternating(
        [&] {
            TFormtx_list *list = lists[next++].get();
            QTreeWidgetItem *node = list->TreeView1->findItems(largest, Qt::MatchExactly).value(0);
            list->TreeView1->expandItem(node);
            list->TreeView1->viewport()->repaint();
            QCoreApplication::processEvents();
            customerNodes = node->childCount();
        },
        [&] { qen::bench::bareRead(bare.handle(), firstCustomers.sql, firstCustomers.values); },
        Rounds);

    // Then the other two views, each from the list as the user left it.
    struct OtherView {
        View view;
        const char *name;
        qen::bench::PairTiming open;
    };
    std::vector<OtherView> others{{View::All, "all visits", {}}, {View::Visited, "visited", {}}};
    for (OtherView &other : others) {
        const auto viewCounts = qen::VisitListQueries::categoryCounts(other.view);
        const QString viewPage = firstPageOf(other.view);
        next = 0;
        other.open = qen::bench::timeAlternating(
            [&] {
                TFormtx_list *list = lists[next++].get();
                (other.view == View::All ? list->Button4 : list->Button7)->click();
                list->TreeView1->viewport()->repaint();
                list->DBGridEh1->viewport()->repaint();
                QCoreApplication::processEvents();
            },
            [&] {
                qen::bench::bareRead(bareMain.handle(), QStringLiteral("select * from bffl"));
                qen::bench::bareRead(bare.handle(), viewCounts.sql, viewCounts.values);
                qen::bench::bareRead(bare.handle(), viewPage);
            },
            Rounds);
    }

    qen::bench::printHeader();
    qen::bench::printBaseline("the categories, the view's visits counted per category (one grouped read), and the first "
                              "40 rows of the grid's statement in its order, keys first (C API, same file); before the tree read a "
                              "category's customers on opening, this baseline also read every customer node of the view");
    const std::string openRow = "open visit plan list, " + qen::bench::groupedCount(sizes.visits).toStdString() + " visits";
    qen::bench::printRow(openRow.c_str(), open.suite, open.bare, 1.5);
    qen::bench::printRowWithin((openRow + ", wait").c_str(), open.suite, open.bare, 300);
    qen::bench::printColdBaseline("the categories, the counts per category and the first 40 rows, as above");
    qen::bench::printColdRow(openRow.c_str(), cold);
    for (const OtherView &other : others) {
        qen::bench::printBaseline("the same for another view, from the list as the user left it (warm)");
        qen::bench::printRow(("open view " + std::string(other.name)).c_str(), other.open.suite, other.open.bare, 1.5);
    }
    qen::bench::printBaseline("the first 40 customers of the category (C API, same file)");
    qen::bench::printRowWithin(("open category " + largest.toStdString()).c_str(), expand.suite, expand.bare, 100);
    std::printf("tree: %d categories, %d customer nodes in the opened category after its first screen; grid: %d visits\n",
                categories, customerNodes, DATA1->bf->recordCount());
    return 0;
}
