// Tallqin over the shared generated folder (100,000 customers and as many deals;
// QEN_BENCH_CUSTOMERS for another size): the window made and shown until its deal list is read
// and painted, and its "今年统计" click, each beside one bare read of the statement the list runs
// (the same file, the same registered date function, the C API), in the same run. Offscreen.
#include "MainDatabase.h"
#include "SalesQuery.h"
#include "TForm1.h"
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

#include <QAbstractItemModel>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qen::SuiteApplication app(argc, argv);
    const auto sizes = qen::bench::DataSizes::forCustomers(qen::bench::benchCustomers());
    QTemporaryDir dir;
    double generated = 0;
    const QString folder = qen::bench::stagedProgramFolder(dir, sizes, &generated);
    std::printf("Tallqin: %s customers (every column), %s deals over %d-%d; generated in %.1f s\n",
                qen::bench::groupedCount(sizes.customers).constData(), qen::bench::groupedCount(sizes.deals).constData(),
                qen::bench::firstWorkYear(), qen::bench::firstWorkYear() + qen::bench::WorkYears - 1, generated);

    // The bare side: a connection of its own, opened as Tallqin opens its file (read-only, its
    // date function registered, since the statement sorts by it).
    qen::Connection bareConn;
    qen::MainDatabase::openReadOnly(bareConn);
    const qen::SalesQuery all = qen::SalesQuery::allProducts();

    // Start: the window made, shown and painted with its first rows. Each run's window is kept
    // until the end, so no run pays for closing the one before.
    std::vector<std::unique_ptr<qen::TForm1>> windows;
    const auto openWindow = [&] {
        auto form = std::make_unique<qen::TForm1>();
        form->show();
        form->findChild<qen::DataGrid *>()->viewport()->repaint();
        QCoreApplication::processEvents();
        windows.push_back(std::move(form));
    };
    // The first window of the process meets the files out of the page cache.
    const qen::bench::ColdTiming cold = qen::bench::timeCold(folder, openWindow, [&] {
        qen::bench::bareRead(bareConn.handle(), all.listingSql(), all.values());
    });
    const auto start = qen::bench::timeAlternating(
        openWindow,
        [&] { qen::bench::bareRead(bareConn.handle(), all.listingSql(), all.values()); });
    // For scale: the least the first screen needs (how many deals, the first 40 in the list's
    // order, the two totals), which a list read by key in pages can approach.
    const QString firstScreen = all.listingSql() + QStringLiteral(" limit 40");
    const auto startLeast = qen::bench::timeAlternating(
        openWindow,
        [&] {
            qen::bench::bareRead(bareConn.handle(), QStringLiteral("select count(*) from gmcp"));
            qen::bench::bareRead(bareConn.handle(), firstScreen, all.values());
            qen::bench::bareRead(bareConn.handle(), all.totalsSql(), all.values());
        });
    const int listed = windows.back()->gmcpDataset()->recordCount();
    const QString totalsShown = windows.back()->findChild<QLineEdit *>(QStringLiteral("Edit4"))->text();

    // "今年统计" on the last window, shown: this year's deals listed and totalled.
    qen::TForm1 &form = *windows.back();
    for (size_t i = 0; i + 1 < windows.size(); ++i)
        windows[i]->hide();
    auto *thisYear = form.findChild<QPushButton *>(QStringLiteral("Button7"));
    const int year = QDate::currentDate().year();
    const qen::SalesQuery range = qen::SalesQuery::range(QString(), QDate(year, 1, 1), QDate(year, 12, 31));
    const auto yearClick = qen::bench::timeAlternating(
        [&] {
            thisYear->click();
            form.findChild<qen::DataGrid *>()->viewport()->repaint();
        },
        [&] { qen::bench::bareRead(bareConn.handle(), range.listingSql(), range.values()); });
    const int yearRows = form.gmcpDataset()->recordCount();

    const QByteArray n = qen::bench::groupedCount(sizes.deals);
    qen::bench::printHeader();
    qen::bench::printBaseline("one read of the list's statement, every row and column "
                              "(select ... from gmcp order by qen_daykey(cjdate) desc; C API, same file)");
    qen::bench::printRow(("Tallqin start, deal list of " + n).constData(), start.suite, start.bare, 1.5);
    qen::bench::printBaseline("for scale: count(*), the first 40 rows of the same order (limit 40) and the "
                              "window's two totals (same registered functions)");
    qen::bench::printRow(("Tallqin start vs its first screen, " + n).constData(), startLeast.suite, startLeast.bare, 0);
    qen::bench::printBaseline("one read of the same statement for this year's dates "
                              "(where qen_daykey(cjdate) between ? and ?)");
    qen::bench::printRow(("Tallqin 今年统计, " + n + " deals").constData(), yearClick.suite, yearClick.bare, 1.5);
    qen::bench::printColdBaseline("one read of the list's statement, as above");
    qen::bench::printColdRow(("Tallqin start, deal list of " + n).constData(), cold);
    std::printf("rows listed at start: %d (total %s); this year: %d\n", listed, qPrintable(totalsShown), yearRows);
    return 0;
}
