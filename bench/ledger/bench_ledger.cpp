// Ledger benchmark: 100,000 entries. Opening the main window and a date-range filter with its
// totals, each beside the same statements walked through the bare SQLite C API in the same run;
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

void bareListAndTotals(sqlite3 *db, const ledger::EntryFilter &f)
{
    bareWalk(db, ledger::listStatement(f));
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
            conn.exec(QStringLiteral("insert into 收支表 (时间, 活动类型, 往来单位, 帐户, 经办人, 流入, 流出, 说明, fl)"
                                     " values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day()), QString::fromUtf8(kinds[k]),
                       QString::fromUtf8(parties[rng.bounded(5)]), QStringLiteral("现金"), QStringLiteral("张三"),
                       in ? amount : QVariant(), in ? QVariant() : amount, QStringLiteral("日常收支"),
                       QString::number(k + 1)});
        }
        tx.commit();
    }
    sqlite3 *db = conn.handle();

    struct Row { const char *what; double ours; double bare; double goal; };
    std::vector<Row> rows;

    // Opening: every window created, the main window shown with all entries and both totals.
    const double open = qen::bench::bestMs([] {
        ledger::LedgerProgram program;
        program.show();
        settle();
    });
    const double openBare = qen::bench::bestMs([db] {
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
    const double range = qen::bench::bestMs([] {
        FormCW2->SpeedButton1->click();
        settle();
    });
    rows.push_back({"one year by \"Go\" + totals", range, qen::bench::bestMs([db, year] { bareListAndTotals(db, year); }), 1.5});
    std::printf("the year lists %d entries\n", DM4->AQCW1->recordCount());

    // The chart has an absolute goal; the bare read of its statement is printed for scale. Each
    // figure is the median of seven runs, the first of them the first chart of this process.
    constexpr int kChartRuns = 7;
    QPixmap picture;
    FormCWSZFX->resize(720, 480);
    const qen::bench::Timing chart = qen::bench::timeRuns([&picture] {
        FormCWSZFX->fillChart();
        picture = FormCWSZFX->DBChart1->grab();
    }, kChartRuns);
    const qen::bench::Timing chartRead = qen::bench::timeRuns([db] { bareWalk(db, ledger::chartStatement()); }, kChartRuns);
    const qen::bench::Timing chartFill = qen::bench::timeRuns([] { FormCWSZFX->fillChart(); }, kChartRuns);
    const qen::bench::Timing chartDraw = qen::bench::timeRuns([&picture] { picture = FormCWSZFX->DBChart1->grab(); }, kChartRuns);

    std::printf("\n%d entries\n%-30s %10s %10s %8s %8s\n", entries, "measurement", "ledger ms", "bare ms", "ratio", "goal");
    for (const Row &r : rows) {
        if (r.goal > 0)
            std::printf("%-30s %10.1f %10.1f %8.2f %8.1f\n", r.what, r.ours, r.bare, r.ours / r.bare, r.goal);
    }
    std::printf("\n%-30s %22s %8s\n", "chart (median of runs, low-high)", "ledger ms", "goal");
    struct ChartRow { const char *what; qen::bench::Timing t; bool hasGoal; };
    for (const ChartRow &r : {ChartRow{"read, fill and draw", chart, true}, ChartRow{"  of which read and fill", chartFill, false},
                              ChartRow{"  of which draw", chartDraw, false},
                              ChartRow{"  bare read of its statement", chartRead, false}}) {
        char s[64];
        std::snprintf(s, sizeof s, "%.1f (%.1f-%.1f)", r.t.median, r.t.low, r.t.high);
        std::printf("%-30s %22s %8s %s\n", r.what, s, r.hasGoal ? "< 200" : "",
                    r.hasGoal ? (r.t.median < 200 ? "ok" : "MISSED") : "");
    }
    return picture.isNull() ? 1 : 0;
}
