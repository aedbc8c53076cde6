// Ledger benchmark: 100,000 entries in the generated program folder (QEN_BENCH_DATA reuses one).
// Opening the main window cold and warm, opening the entry list, Ctrl+End in it and a date-range
// filter with its totals, each beside the least a correct list needs from the bare SQLite C API
// in the same run; drawing the cash-flow chart, against its 200 ms goal.
#include "LedgerProgram.h"
#include "LedgerQueries.h"
#include "TDM4.h"
#include "TFormCW2.h"
#include "TFormCWSZFX.h"
#include "gui/DataGrid.h"
#include "gui/SuiteApplication.h"
#include "data/DateText.h"
#include "store/Connection.h"

#include "BareRead.h"
#include "BenchStats.h"
#include "ColdCache.h"
#include "StagedFolder.h"

#include <QChartView>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPixmap>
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

// The date key the file's order index holds (the date datekey reads, in the engine's own
// functions): the bare side reads the list's order and range off that index.
const QString &dayKey()
{
    static const QString key = qen::DateText::sortKey(QStringLiteral("时间"));
    return key;
}

// The days of a filter, as the bare side's condition; empty for every entry.
ledger::Statement bareRange(const ledger::EntryFilter &f)
{
    if (!f.hasRange)
        return {};
    return {QStringLiteral(" where ") + dayKey() + QStringLiteral(" >= ? and ") + dayKey() + QStringLiteral(" <= ?"),
            {f.from.toString(QStringLiteral("yyyy-MM-dd")), f.to.toString(QStringLiteral("yyyy-MM-dd"))}};
}

// The first screen of the list in an order: the keys of its first rows off the index of that
// order, then those rows whole, by key.
void bareScreen(sqlite3 *db, const ledger::EntryFilter &f, const QString &order)
{
    const ledger::Statement range = bareRange(f);
    qen::bench::bareKeysThenRows(db, QStringLiteral("select 编号 from 收支表") + range.sql + QStringLiteral(" order by ") + order
                                         + QStringLiteral(" limit ") + QString::number(ScreenRows),
                                 range.values, "select * from 收支表 where 编号 = ?");
}

// The count of a list's entries and its first screen, newest first.
void bareList(sqlite3 *db, const ledger::EntryFilter &f)
{
    const ledger::Statement range = bareRange(f);
    bareWalk(db, {QStringLiteral("select count(*) from 收支表") + range.sql, range.values});
    bareScreen(db, f, dayKey() + QStringLiteral(" desc, 编号 desc"));
}

// The least a correct ledger list needs: how many entries, the first screen in the list's order
// and both totals.
void bareListAndTotals(sqlite3 *db, const ledger::EntryFilter &f)
{
    bareList(db, f);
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
    const auto sizes = qen::bench::DataSizes::forCustomers(qen::bench::benchCustomers());
    QTemporaryDir dir;
    double generated = 0;
    const QString folder = qen::bench::stagedProgramFolder(dir, sizes, &generated);
    const int entries = sizes.ledgerEntries;
    std::printf("ledger: %s entries; generated in %.1f s\n", qen::bench::groupedCount(entries).constData(), generated);
    // The bare side's connection of its own, which has read nothing before the cold run.
    qen::Connection conn;
    conn.open(QStringLiteral("data/szdata.mdb"));
    sqlite3 *db = conn.handle();
    const auto openProgram = [] {
        ledger::LedgerProgram program;
        program.show();
        settle();
    };
    const auto openBare = [db] {
        bareListAndTotals(db, {});
        bareWalk(db, {QStringLiteral("select * from fl"), {}});
    };
    const qen::bench::ColdTiming cold = qen::bench::timeCold(folder, openProgram, openBare, QStringLiteral("szdata.mdb"));

    using qen::bench::Timing;
    struct Row { const char *what; Timing ours; Timing bare; double goal; };
    std::vector<Row> rows;

    // Opening: every window created, the main window shown with all entries and both totals.
    const auto open = qen::bench::timeAlternating(openProgram, openBare);
    rows.push_back({"open the main window", open.suite, open.bare, 1.5});

    ledger::LedgerProgram program;
    program.show();
    settle();
    // The entry list alone, as "全部" opens it: set and opened, then the texts of its first screen
    // read as the grid reads them; and the same with the screen painted, for scale (painting
    // costs the same for any number of entries).
    const ledger::Statement all = ledger::listStatement({});
    const auto readScreen = [] {
        const QAbstractItemModel *model = FormCW2->DBGrid1->model();
        for (int r = 0; r < std::min(ScreenRows, model->rowCount()); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                model->index(r, c).data();
    };
    const auto list = qen::bench::timeAlternating(
        [&all, &readScreen] {
            DM4->AQCW1->reopen(all.sql, all.values);
            readScreen();
        },
        [db] { bareList(db, {}); });
    rows.push_back({"open the entry list, first screen read", list.suite, list.bare, 1.5});
    const auto painted = qen::bench::timeAlternating(
        [&all] {
            DM4->AQCW1->reopen(all.sql, all.values);
            FormCW2->DBGrid1->viewport()->repaint();
        },
        [db] { bareList(db, {}); });
    rows.push_back({"  the same, first screen painted", painted.suite, painted.bare, -1});
    // Ctrl+End in the list just opened (the open untimed): its last screen.
    std::vector<double> end;
    for (int i = 0; i < 5; ++i) {
        DM4->AQCW1->reopen(all.sql, all.values);
        FormCW2->DBGrid1->setFocus();
        settle();
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::sendEvent(FormCW2->DBGrid1, &press);
        FormCW2->DBGrid1->viewport()->repaint();
        end.push_back(t.nsecsElapsed() / 1e6);
    }
    const Timing endBare = qen::bench::timeRuns([db] { bareScreen(db, {}, dayKey() + QStringLiteral(" asc, 编号 asc")); });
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

    std::printf("\n%s entries", qen::bench::groupedCount(entries).constData());
    qen::bench::printHeader();
    qen::bench::printBaseline("count(*), the keys of the first 40 entries newest first off the date order's index and "
                              "their rows by key, and both totals (same file, a connection of its own, C API); the "
                              "list alone: count(*) and the first 40; for the chart, the bare read of its statement, "
                              "for scale");
    for (const Row &r : rows) {
        if (r.goal != 0)   // below 0: a ratio shown for scale, no goal
            qen::bench::printRow(r.what, r.ours, r.bare, std::max(r.goal, 0.0));
        else
            std::printf("%-44s %.1f (%.1f-%.1f) ms, goal < 200 ms: %s\n", r.what, r.ours.median, r.ours.low, r.ours.high,
                        r.ours.median < 200 ? "ok" : "MISSED");
    }
    qen::bench::printBaseline("the last 40 entries of the same order, read as the first of the reversed order "
                              "(keys off the index, then rows by key)");
    qen::bench::printRowWithin("entry list Ctrl+End", qen::bench::fromSamples(end), endBare, 20);
    qen::bench::printColdBaseline("count(*), the first 40 entries and both totals, as above");
    qen::bench::printColdRow("open the main window", cold);
    return picture.isNull() ? 1 : 0;
}
