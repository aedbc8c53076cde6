// Deal list benchmark: the list opened as the desktop opens it (newest first by datekey(cjdate))
// on 100,000 deals of 100,000 customers, beside the least the bare SQLite C API needs for the same
// screen, in the same run. Runs offscreen.
#include "data/TDATA1.h"
#include "deals/TForm_gmcplist.h"
#include "deals/TFormch_cj.h"
#include "gui/DataGrid.h"
#include "install/DatabaseFiles.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include "BenchStats.h"
#include "Generate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {

constexpr int ScreenRows = 40;

// Steps a statement through the C API, taking every column's text of at most maxRows rows.
void bareRead(sqlite3 *db, const char *sql, int maxRows = -1)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    const int n = sqlite3_column_count(stmt);
    int rows = 0;
    while ((maxRows < 0 || rows < maxRows) && sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i)
            sqlite3_column_text(stmt, i);
        ++rows;
    }
    sqlite3_finalize(stmt);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int deals = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int customers = deals;
    QTemporaryDir dir;
    qen::ProgramFolder::setPath(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    qen::DatabaseFiles::ensureAll(dir.filePath(QStringLiteral("data")));

    TDATA1 data;
    QElapsedTimer fill;
    fill.start();
    qen::bench::generateCustomers(data.AC1, customers);
    qen::bench::generateDeals(data.AC1, deals, customers);
    std::printf("deal list: %d customers (every column), %d deals, a fifth of the customers holding most; "
                "generated in %.1f s\n", customers, deals, fill.elapsed() / 1000.0);

    TFormch_cj dialog;
    TForm_gmcplist dealList;
    dealList.show();
    const QString sql = QStringLiteral("select * from gmcp order by datekey(cjdate) desc");
    const QByteArray bareSql = sql.toUtf8();

    // What the opener does: close, set, open; then the list paints its first screen. The first
    // run is the cold one.
    const auto list = qen::bench::timeRuns([&] {
        data.gmcp->reopen(sql);
        dealList.DBGridEh1->viewport()->repaint();
        QCoreApplication::processEvents();
    });
    // The least a correct list needs: how many rows, and the first screen in the list's order
    // (which sorts every row by the same registered datekey function).
    const QByteArray countSql = QByteArrayLiteral("select count(*) from gmcp");
    const auto bare = qen::bench::timeRuns([&] {
        bareRead(data.AC1.handle(), countSql.constData());
        bareRead(data.AC1.handle(), bareSql.constData(), ScreenRows);
    });
    qen::bench::printHeader();
    qen::bench::printBaseline("count(*) of the deals, then the first 40 rows of the same ordered statement "
                              "(same file and connection, C API)");
    qen::bench::printRow("open deal list by datekey(cjdate)", list, bare, 1.5);
    std::printf("rows shown: %d\n", dealList.DBGridEh1->model()->rowCount());
    return 0;
}
