// Tallqin over the shared generated folder (100,000 customers and as many deals;
// QEN_BENCH_CUSTOMERS for another size): the window made and shown until its deal list's first
// screen and its totals are read and painted, warm, cold and as a process of its own (started
// until the listing is shown and the program idle), and its "今年统计" click, each beside the least
// its first screen needs with the bare C API (the product box's names, how many deals, the first
// 40 in the list's order off the index that holds it, the two totals), in the same run, the sides in turn. Offscreen.
#include "MainDatabase.h"
#include "SalesQuery.h"
#include "TForm1.h"
#include "gui/DataGrid.h"
#include "gui/SuiteApplication.h"
#include "install/ProgramInstaller.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/JetFunctions.h"

#include "BareRead.h"
#include "BenchStats.h"
#include "ColdCache.h"
#include "Generate.h"
#include "StagedFolder.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The least the first screen of a listing needs: how many deals, the first 40 rows in the
// listing's order (keys first, off the index of the order), the two totals.
void leastFirstScreen(sqlite3 *db, const qen::SalesQuery &query)
{
    const QString listing = query.listingSql();
    const QString where = listing.section(QStringLiteral(" from gmcp"), 1);
    const QString columns = listing.section(QStringLiteral("select "), 1).section(QStringLiteral(" from gmcp"), 0, 0);
    const QString withPrefix = QStringLiteral("g.") + columns.split(QStringLiteral(", ")).join(QStringLiteral(", g."));
    qen::bench::bareRead(db, QStringLiteral("select count(*) from gmcp") + where.section(QStringLiteral(" order by "), 0, 0),
                         query.values());
    // A listing without an order of its own shows the deals in the table's order: its first
    // screen is the 40 lowest keys of the range.
    const QString firstKeys = query.ordered() ? where : where + QStringLiteral(" order by qenid");
    qen::bench::bareRead(db, QStringLiteral("select %1 from (select qenid from gmcp%2 limit 40) k cross join gmcp g on g.qenid = k.qenid")
                                 .arg(withPrefix, firstKeys),
                         query.values());
    qen::bench::bareRead(db, query.totalsSql(), query.values());
}

// The start's first screen: the product box's names in the table's order, read in one pass
// through the engine's default page cache on a plain connection of their own (a large cache only
// costs a pass that reads every page once), then the listing.
void leastStart(sqlite3 *db)
{
    sqlite3 *names = nullptr;
    sqlite3_open_v2(sqlite3_db_filename(db, "main"), &names, SQLITE_OPEN_READONLY, nullptr);
    qen::bench::bareRead(names, QStringLiteral("select cpname from cp order by qenid"));
    sqlite3_close(names);
    leastFirstScreen(db, qen::SalesQuery::allProducts());
}

// The two sides as processes of their own, each telling on its standard output when it is done.
int runChild(int argc, char **argv)
{
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (qstrcmp(argv[1], "--bare") == 0) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2((folder + QStringLiteral("/data/qendata.mdb")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        qen::jet::registerFunctions(db);
        leastStart(db);
        sqlite3_close(db);
        std::printf("idle\n");
        return 0;
    }
    // As the program's main does, then the first moment with nothing left to do.
    qen::SuiteApplication app(argc, argv);
    qen::ProgramFolder::setPath(folder);
    qen::TForm1 form;
    form.show();
    QTimer::singleShot(0, &app, [&app] {
        std::printf("idle\n");
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}

double timeProcess(const char *self, const char *side, const QString &folder)
{
    QProcess child;
    QElapsedTimer t;
    t.start();
    child.start(QString::fromLocal8Bit(self), {QString::fromLatin1(side), folder});
    while (!child.readAllStandardOutput().contains("idle") && child.state() != QProcess::NotRunning)
        child.waitForReadyRead(10);
    const double ms = t.nsecsElapsed() / 1e6;
    child.waitForFinished(-1);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2)
        return runChild(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qen::SuiteApplication app(argc, argv);
    const auto sizes = qen::bench::DataSizes::forCustomers(qen::bench::benchCustomers());
    QTemporaryDir dir;
    double generated = 0;
    const QString folder = qen::bench::stagedProgramFolder(dir, sizes, &generated);
    std::printf("Tallqin: %s customers (every column), %s deals over %d-%d; generated in %.1f s\n",
                qen::bench::groupedCount(sizes.customers).constData(), qen::bench::groupedCount(sizes.deals).constData(),
                qen::bench::firstWorkYear(), qen::bench::firstWorkYear() + qen::bench::WorkYears - 1, generated);

    // The bare side opens the file as Tallqin does at every start (read-only, its functions
    // registered), so its reads meet an empty cache of the engine's pages as the window's do.
    const auto startBare = [&] {
        qen::Connection fresh;
        qen::MainDatabase::openReadOnly(fresh);
        leastStart(fresh.handle());
    };
    // 今年统计 reads on the window's open connection; its bare side keeps one as well.
    qen::Connection bareConn;
    qen::MainDatabase::openReadOnly(bareConn);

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
    const qen::bench::ColdTiming cold = qen::bench::timeCold(folder, openWindow, startBare);
    const auto start = qen::bench::timeAlternating(openWindow, startBare);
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
        [&] { leastFirstScreen(bareConn.handle(), range); });
    const int yearRows = form.gmcpDataset()->recordCount();
    windows.clear();

    // The program as the user starts it: a process of its own, until the listing is shown and
    // nothing is left to do; beside a process that only makes the bare reads above.
    const auto process = qen::bench::timeAlternating([&] { timeProcess(argv[0], "--window", folder); },
                                                     [&] { timeProcess(argv[0], "--bare", folder); }, 5);

    const QByteArray n = qen::bench::groupedCount(sizes.deals);
    qen::bench::printHeader();
    qen::bench::printBaseline("the file opened as Tallqin opens it, the product box's names, count(*), the keys of the first 40 deals in the list's "
                              "order off its index, their rows by key, and the window's two totals (same registered "
                              "functions; C API, same file)");
    qen::bench::printRow(("Tallqin start, deal list of " + n).constData(), start.suite, start.bare, 1.5);
    qen::bench::printBaseline("the same reads for this year's dates (the range off the date index; the first screen is the 40 lowest keys, the list being in the table's order)");
    qen::bench::printRow(("Tallqin 今年统计, " + n + " deals").constData(), yearClick.suite, yearClick.bare, 1.5);
    qen::bench::printBaseline("a process of its own (this program) that makes the bare reads of the start, until it is done");
    qen::bench::printRow(("Tallqin as a process, start to idle, " + n).constData(), process.suite, process.bare, 0);
    qen::bench::printColdBaseline("the bare reads of the start, as above");
    qen::bench::printColdRow(("Tallqin start, deal list of " + n).constData(), cold);
    std::printf("rows listed at start: %d (total %s); this year: %d\n", listed, qPrintable(totalsShown), yearRows);
    return 0;
}
