// Deal list benchmark: the list opened as the desktop opens it (newest first, the dialog shown)
// over the shared generated folder (100,000 customers and as many deals; QEN_BENCH_CUSTOMERS for
// another size), cold and warm, then Ctrl+End in its grid, beside the least the bare SQLite C API
// needs for the same screen, in the same run, the sides in turn. Runs offscreen.
#include "data/DateText.h"
#include "data/TDATA1.h"
#include "deals/TForm_gmcplist.h"
#include "deals/TFormch_cj.h"
#include "gui/DataGrid.h"
#include "install/ProgramInstaller.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include "BareRead.h"
#include "BenchStats.h"
#include "ColdCache.h"
#include "Generate.h"
#include "StagedFolder.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {

constexpr int ScreenRows = 40;

// A screen of the list in an order: the keys of its first `rows` rows (off the index of the
// order), then those rows whole, by key.
void bareScreen(sqlite3 *db, const char *order, int rows)
{
    qen::bench::bareKeysThenRows(db, QStringLiteral("select qenid from gmcp order by %1 limit %2").arg(QString::fromUtf8(order), QString::number(rows)),
                                 {}, "select * from gmcp where qenid = ?");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto sizes = qen::bench::DataSizes::forCustomers(argc > 1 ? std::atoi(argv[1]) : qen::bench::benchCustomers());
    QTemporaryDir dir;
    double generated = 0;
    const QString folder = qen::bench::stagedProgramFolder(dir, sizes, &generated);

    TDATA1 data;
    std::printf("deal list: %s customers (every column), %s deals, a fifth of the customers holding most; "
                "generated in %.1f s\n", qen::bench::groupedCount(sizes.customers).constData(),
                qen::bench::groupedCount(sizes.deals).constData(), generated);

    TFormch_cj dialog;
    TForm_gmcplist dealList;
    const QString sql = TDATA1::allDealsSql();
    const QByteArray order = sql.section(QStringLiteral(" order by "), 1).toUtf8();
    const QByteArray reversed = (qen::DateText::sortKey(QStringLiteral("cjdate")) + QStringLiteral(" asc, qenid desc")).toUtf8();

    // What the desktop's link does: close, set, open, then the list's dialog shown with its first
    // screen painted. Closing the dialog afterwards is the user's next step, quick offscreen.
    const auto openList = [&] {
        data.gmcp->reopen(sql);
        dealList.show();
        dealList.DBGridEh1->viewport()->repaint();
        QCoreApplication::processEvents();
        dealList.hide();
    };
    // The least a correct list needs: how many rows, and the first screen in the list's order read
    // off the index that holds it (keys, then rows by key). A connection of its own, which
    // has read nothing before the cold run.
    qen::Connection bare;
    bare.open(QStringLiteral("data/qendata.mdb"));
    const QString countSql = QStringLiteral("select count(*) from gmcp");
    const auto openBare = [&] {
        qen::bench::bareRead(bare.handle(), countSql);
        bareScreen(bare.handle(), order.constData(), ScreenRows);
    };
    const qen::bench::ColdTiming cold = qen::bench::timeCold(folder, openList, openBare);
    const auto open = qen::bench::timeAlternating(openList, openBare);
    // Ctrl+End in the grid of a list just opened (untimed): the last screen of the same order.
    dealList.show();
    std::vector<double> end;
    for (int i = 0; i < 5; ++i) {
        data.gmcp->reopen(sql);
        dealList.DBGridEh1->setFocus();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::sendEvent(dealList.DBGridEh1, &press);
        dealList.DBGridEh1->viewport()->repaint();
        end.push_back(t.nsecsElapsed() / 1e6);
    }
    const auto endBare = qen::bench::timeRuns([&] { bareScreen(bare.handle(), reversed.constData(), ScreenRows); });

    const QByteArray n = qen::bench::groupedCount(sizes.deals);
    qen::bench::printHeader();
    qen::bench::printBaseline("count(*) of the deals, then the keys of the first 40 in the list's order off the index "
                              "that holds it, and their rows by key (same file, a connection of its own, C API)");
    qen::bench::printRow(("open deal list, dialog shown, " + n).constData(), open.suite, open.bare, 1.5);
    qen::bench::printBaseline("the last 40 rows of the same order, read as the first of the reversed order "
                              "(keys off the index, then rows by key)");
    qen::bench::printRowWithin(("deal list Ctrl+End, " + n).constData(), qen::bench::fromSamples(end), endBare, 20);
    qen::bench::printColdBaseline("count(*) and the first 40 rows, as above");
    qen::bench::printColdRow(("open deal list, dialog shown, " + n).constData(), cold);
    std::printf("rows shown: %d\n", dealList.DBGridEh1->model()->rowCount());
    return 0;
}
