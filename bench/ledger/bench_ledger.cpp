// Ledger benchmark: 100,000 entries. Opening the main window and a date-range filter with its
// totals, each beside the least a correct list needs from the bare SQLite C API in the same run;
// drawing the cash-flow chart, against its 200 ms goal.
#include "LedgerProgram.h"
#include "LedgerQueries.h"
#include "TDM4.h"
#include "TFormCW2.h"
#include "TFormCWSZFX.h"
#include "gui/SuiteApplication.h"
#include "install/DatabaseFiles.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"

#include "BenchStats.h"
#include "Generate.h"

#include <QChartView>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolButton>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {

size_t bareWalk(sqlite3 *db, const ledger::Statement &s)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, s.sql.toUtf8().constData(), -1, &stmt, nullptr);
    qen::Connection::bind(stmt, s.values);
    size_t bytes = 0;
    const int n = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < n; ++i) {
            sqlite3_column_text(stmt, i);
            bytes += size_t(sqlite3_column_bytes(stmt, i));
        }
    sqlite3_finalize(stmt);
    return bytes;
}

constexpr int ScreenRows = 40;

// The first screen of a statement: every column's text of its first rows.
void bareScreen(sqlite3 *db, const ledger::Statement &s)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, s.sql.toUtf8().constData(), -1, &stmt, nullptr);
    qen::Connection::bind(stmt, s.values);
    const int n = sqlite3_column_count(stmt);
    for (int rows = 0; rows < ScreenRows && sqlite3_step(stmt) == SQLITE_ROW; ++rows)
        for (int i = 0; i < n; ++i)
            sqlite3_column_text(stmt, i);
    sqlite3_finalize(stmt);
}

// The least a correct ledger list needs: how many entries, the first screen in the list's order
// (sorted by the same registered cdate function), and both totals.
void bareListAndTotals(sqlite3 *db, const ledger::EntryFilter &f)
{
    ledger::Statement list = ledger::listStatement(f);
    ledger::Statement count = list;
    count.sql = QStringLiteral("select count(*)") + list.sql.mid(list.sql.indexOf(QStringLiteral(" from ")));
    count.sql.truncate(count.sql.indexOf(QStringLiteral(" order by ")));
    bareWalk(db, count);
    bareScreen(db, list);
    bareWalk(db, ledger::totalStatement(f, QStringLiteral("流入")));
    bareWalk(db, ledger::totalStatement(f, QStringLiteral("流出")));
}

void settle()
{
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qen::SuiteApplication app(argc, argv);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    qen::ProgramFolder::setPath(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    const QString path = dir.filePath(QStringLiteral("data/szdata.mdb"));
    qen::DatabaseFiles::create(path, QStringLiteral("szdata"));

    qen::Connection conn;
    conn.open(path);
    const char *const kinds[] = {"工资", "奖金", "房租", "水电", "办公用品", "差旅", "货款", "利息"};
    const char *const parties[] = {"甲公司", "乙公司", "丙商行", "丁工作室", "戊银行"};
    {
        QRandomGenerator rng(7);
        qen::Transaction tx(conn);
        for (int i = 1; i <= 8; ++i)
            conn.exec(QStringLiteral("insert into fl (fl) values (?)"), {QStringLiteral("分类%1").arg(i)});
        const QDate first(2019, 1, 1);
        for (int i = 0; i < entries; ++i) {
            const QDate d = first.addDays(rng.bounded(5 * 365));
            const int k = rng.bounded(8);
            const bool in = rng.bounded(2) == 0;
            const QVariant amount = double(rng.bounded(1000000)) / 100.0;
            qen::bench::Rng words{uint64_t(i)};
            conn.exec(QStringLiteral("insert into 收支表 (时间, 活动类型, 往来单位, 帐户, 经办人, 流入, 流出, 说明, fl)"
                                     " values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day()), QString::fromUtf8(kinds[k]),
                       QString::fromUtf8(parties[rng.bounded(5)]), QStringLiteral("现金"), QStringLiteral("张三"),
                       in ? amount : QVariant(), in ? QVariant() : amount, QString::fromUtf8(qen::bench::chineseText(words, 4 + words.bounded(30))),
                       QString::number(k + 1)});
        }
        tx.commit();
    }
    sqlite3 *db = conn.handle();

    using qen::bench::Timing;
    struct Row { const char *what; Timing ours; Timing bare; double goal; };
    std::vector<Row> rows;

    // Opening: every window created, the main window shown with all entries and both totals.
    const Timing open = qen::bench::timeRuns([] {
        ledger::LedgerProgram program;
        program.show();
        settle();
    });
    const Timing openBare = qen::bench::timeRuns([db] {
        bareListAndTotals(db, {});
        bareWalk(db, {QStringLiteral("select * from fl"), {}});
    });
    rows.push_back({"open the main window", open, openBare, 1.5});

    ledger::LedgerProgram program;
    program.show();
    settle();
    ledger::EntryFilter year;
    year.hasRange = true;
    year.from = QDate(2021, 1, 1);
    year.to = QDate(2021, 12, 31);
    FormCW2->datet1->setDate(year.from);
    FormCW2->datet2->setDate(year.to);
    const Timing range = qen::bench::timeRuns([] {
        FormCW2->SpeedButton1->click();
        settle();
    });
    rows.push_back({"one year by \"Go\" + totals", range, qen::bench::timeRuns([db, year] { bareListAndTotals(db, year); }), 1.5});
    std::printf("the year lists %d entries\n", DM4->AQCW1->recordCount());

    // The chart has an absolute goal; the bare read of its statement is printed for scale.
    const Timing chartRead = qen::bench::timeRuns([db] { bareWalk(db, ledger::chartStatement()); }, 7);
    QPixmap picture;
    FormCWSZFX->resize(720, 480);
    const Timing chart = qen::bench::timeRuns([&picture] {
        FormCWSZFX->fillChart();
        picture = FormCWSZFX->DBChart1->grab();
    }, 7);
    const Timing chartFill = qen::bench::timeRuns([] { FormCWSZFX->fillChart(); }, 7);
    const Timing chartDraw = qen::bench::timeRuns([&picture] { picture = FormCWSZFX->DBChart1->grab(); }, 7);
    rows.push_back({"chart: read, fill and draw", chart, chartRead, 0});
    rows.push_back({"  of which read and fill", chartFill, chartRead, 0});
    rows.push_back({"  of which draw", chartDraw, chartRead, 0});

    std::printf("\n%d entries", entries);
    qen::bench::printHeader();
    qen::bench::printBaseline("count(*), the first 40 rows in the list's order and both totals (same file, C API); "
                              "for the chart, the bare read of its statement, for scale");
    for (const Row &r : rows) {
        if (r.goal > 0)
            qen::bench::printRow(r.what, r.ours, r.bare, r.goal);
        else
            std::printf("%-44s %.1f (%.1f-%.1f) ms, goal < 200 ms: %s\n", r.what, r.ours.median, r.ours.low, r.ours.high,
                        r.ours.median < 200 ? "ok" : "MISSED");
    }
    return picture.isNull() ? 1 : 0;
}
