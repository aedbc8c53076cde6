// Customer summary benchmark: the busiest customer (most deals) of the shared generated folder
// (100,000 customers with every column filled, as many deals and visits, a tenth as many events;
// QEN_BENCH_CUSTOMERS for another size), with a few feedback rows, documents, contact methods and
// related customers of its own. Opening the summary is printed beside the least a correct
// summary needs from the bare SQLite C API, measured in the same run, the sides taking turns:
// warm, and once cold (the first summary of the process, the data files dropped from the page
// cache before each side).
#include "CustomerSummary.h"
#include "TForm3.h"
#include "TFormCh_in.h"
#include "TFormCh_info.h"
#include "data/TDATA1.h"
#include "gui/SharedDialogs.h"
#include "gui/SuiteApplication.h"
#include "install/ProgramInstaller.h"
#include "settings/ProgramFolder.h"
#include "store/Dataset.h"

#include "BenchStats.h"
#include "ColdCache.h"
#include "Generate.h"
#include "StagedFolder.h"
#include "SummaryBare.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kFew = 5;           // feedback, documents, contact methods, related customers

void exec(sqlite3 *db, const char *sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Inserts `count` rows for owner into table through one prepared statement whose first bound
// value is the owner key and the rest are filled with texts.
void rows(sqlite3 *db, const char *sql, int params, int owner, int count)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const QByteArray key = QByteArray::number(owner);
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        for (int p = 2; p <= params; ++p) {
            // Short texts: every column takes them (the deal quantity holds 8 characters).
            const QByteArray v = QByteArray("2024-") + QByteArray::number(1 + i % 9) + "-" + QByteArray::number(1 + i % 9);
            sqlite3_bind_text(st, p, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// The busiest customer (most deals) gets a few feedback rows, documents, contact methods and
// related customers of its own, once: a reused folder has them already.
qint64 prepareBusiest(const QString &folder)
{
    sqlite3 *main = nullptr;
    sqlite3_open((folder + QStringLiteral("/data/qendata.mdb")).toUtf8().constData(), &main);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(main, "select cast(cid as integer) from gmcp group by cid order by count(*) desc, cid limit 1", -1, &st, nullptr);
    const qint64 busiest = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 1;
    sqlite3_finalize(st);
    sqlite3_prepare_v2(main, "select count(*) from fk where cid=?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, QByteArray::number(busiest).constData(), -1, SQLITE_TRANSIENT);
    const bool hasFew = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) >= kFew;
    sqlite3_finalize(st);
    if (!hasFew) {
        exec(main, "begin");
        rows(main, "insert into fk (cid, fkdate, fkr, manyi, fkxx) values (?,?,?,?,?)", 5, int(busiest), kFew);
        rows(main, "insert into file (cid, filename, filedir, bz) values (?,?,?,?)", 4, int(busiest), kFew);
        rows(main, "insert into newlxfs (cid, lxfs, lr) values (?,?,?)", 3, int(busiest), kFew);
        rows(main, "insert into xggh (zid, cid, xggh, bz) values (?,?,?,?)", 4, int(busiest), kFew);
        exec(main, "commit");
    }
    sqlite3_close(main);
    return busiest;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qen::SuiteApplication app(argc, argv);
    QTemporaryDir dir;
    const auto sizes = qen::bench::DataSizes::forCustomers(qen::bench::benchCustomers());
    double generated = 0;
    const QString folder = qen::bench::stagedProgramFolder(dir, sizes, &generated);
    const qint64 shown = prepareBusiest(folder);
    std::printf("customer summary: customer %lld, the busiest among %s (generated in %.1f s)\n", shown,
                qen::bench::groupedCount(sizes.customers).constData(), generated);

    sqlite3 *mainDb = nullptr, *tixingDb = nullptr;
    sqlite3_open_v2((folder + QStringLiteral("/data/qendata.mdb")).toUtf8().constData(), &mainDb, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2((folder + QStringLiteral("/data/tixing.mdb")).toUtf8().constData(), &tixingDb, SQLITE_OPEN_READONLY, nullptr);

    auto *data = new TDATA1;
    qen::createSharedDialogs();
    auto *profile = new TFormCh_info;
    auto *picker = new TForm3;
    auto *summary = new TFormCh_in;
    const QString byKey = QStringLiteral("select * from customer where qenid=?");

    // Opening, as a click on the customer's card does: the customer's row read by key, the
    // header, the seven lists re-read, the window shown and closed (closing puts the data
    // module's visits on today's). The bare statements: the customer's row, each list's keys and
    // first rows, and today's visits.
    const auto openSummary = [&] {
        data->custom->reopen(byKey, {QString::number(shown)});
        QTimer::singleShot(0, summary, [summary] {
            summary->repaint();
            summary->Button17->click();
        });
        ShowCustomerSummary();
    };
    const QString key = QString::number(shown);
    const auto openBare = [&] {
        qen::bench::bareRead(mainDb, byKey, {key});
        qen::bench::bareSummary(mainDb, tixingDb, key);
    };
    // Cold first: the first summary of a fresh process with the files out of the page cache.
    const qen::bench::ColdTiming cold = qen::bench::timeCold(folder, openSummary, openBare);
    const qen::bench::PairTiming open = qen::bench::timeAlternating(openSummary, openBare);
    qen::bench::printHeader();
    qen::bench::printBaseline("the customer's row by key, per list count(*) and the first 20 rows of the same "
                              "statement, and today's visits (same files, C API)");
    // Warm, the reads take about a millisecond, while showing and painting the window of seven
    // grids and its fields takes a few whatever the data: no ratio to the reads alone can hold
    // (runs gave 2.7 to 7), so the ratio is shown for scale and the goal is the wait, warm and cold.
    qen::bench::printRow("open the summary of the busiest customer", open.suite, open.bare, 0);
    qen::bench::printRowWithin("  the same, within", open.suite, open.bare, 100);
    qen::bench::printColdBaseline("the same bare statements");
    qen::bench::printColdRow("open the summary of the busiest customer", cold, 1000);

    std::printf("%-44s %d deals, %d visits, %d events\n", "rows listed", summary->gmcp->recordCount(),
                summary->bf->recordCount(), summary->sj1->recordCount());

    delete summary;
    delete picker;
    delete profile;
    qen::destroySharedDialogs();
    delete data;
    sqlite3_close(mainDb);
    sqlite3_close(tixingDb);
    return 0;
}
