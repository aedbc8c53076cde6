// Store benchmark: 100,000 customers in every column. Each measurement stands beside the same
// work through the bare SQLite C API in the same run, as a ratio of medians.
#include "BenchStats.h"
#include "Generate.h"

#include "install/DatabaseFiles.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/JetFunctions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <vector>

using namespace qen::bench;

namespace {

// Rows read for a first screen; the same limit serves the bare and the dataset side.
constexpr int ScreenRows = 40;

const QString All = QStringLiteral("select * from customer");
// Six columns each matched with like '%' || ? || '%', so the statement has six placeholders and
// every one needs a value.
const QString Search = QStringLiteral(
    "select * from customer where name like '%' || ? || '%' or phonehome like '%' || ? || '%'"
    " or phoneoffice like '%' || ? || '%' or sj like '%' || ? || '%' or Email like '%' || ? || '%'"
    " or compname like '%' || ? || '%'");

// Opened read-write with SQLITE_OPEN_NOMUTEX; a negative cache_size counts kibibytes, here 16384
// KiB. The qen::jet functions are registered on this handle as well.
sqlite3 *bareOpen(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    qen::jet::registerFunctions(db);
    return db;
}

// How a screen's cells are taken: their bytes, or a QString each as a grid shows them.
enum class Cells { Bytes, Strings };

// Steps a statement, taking every column's text of at most `limit` rows; returns what was taken.
size_t bareRead(sqlite3 *db, const QString &sql, const QVariantList &values, size_t limit = SIZE_MAX,
                Cells cells = Cells::Bytes)
{
    // Prepare and bind results are not checked; values go through qen::Connection::bind.
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    qen::Connection::bind(stmt, values);
    const int n = sqlite3_column_count(stmt);
    size_t rows = 0, taken = 0;
    // Stops at the limit or at the first step result other than SQLITE_ROW, so done and error both
    // end the loop.
    while (rows < limit && sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            const int bytes = sqlite3_column_bytes(stmt, i);
            taken += cells == Cells::Bytes ? size_t(bytes) : size_t(QString::fromUtf8(text, bytes).size());
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    // taken & 0 is always zero, so the value returned is the row count alone.
    return rows + (taken & 0);
}

// What a grid needs before its first screen: how many rows, and the rows it shows.
void bareFirstScreen(sqlite3 *db, const QString &sql, const QVariantList &values, Cells cells = Cells::Bytes)
{
    // Everything from " from " on, e.g. " from customer" for All; for Search it keeps the where
    // clause, so the count takes the same six values.
    QString where = sql.mid(sql.indexOf(QStringLiteral(" from ")));
    // No limit here; a count(*) statement yields one row.
    bareRead(db, QStringLiteral("select count(*)") + where, values);
    bareRead(db, sql, values, ScreenRows, cells);
}

// What a caller that compares or copies a cell does with its bytes: both sides do it.
void copyCell(std::vector<char> &into, const char *bytes, size_t size)
{
    // The buffer only grows, so after the widest cell no more allocation takes place.
    if (into.size() < size)
        into.resize(size);
    // A NULL cell gives a null text pointer and zero bytes; memcpy is skipped then.
    if (size)
        std::memcpy(into.data(), bytes, size);
}

size_t bareWalkCopying(sqlite3 *db)
{
    // thread_local keeps the buffer across timed runs, as copyCell reuses it.
    thread_local std::vector<char> copy;
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, All.toUtf8().constData(), -1, &stmt, nullptr);
    const int n = sqlite3_column_count(stmt);
    size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < n; ++i) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            const auto size = size_t(sqlite3_column_bytes(stmt, i));
            copyCell(copy, text, size);
            bytes += size;
        }
    sqlite3_finalize(stmt);
    return bytes;
}

size_t bareWalkToQString(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, All.toUtf8().constData(), -1, &stmt, nullptr);
    const int n = sqlite3_column_count(stmt);
    size_t chars = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < n; ++i)
            chars += size_t(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                              sqlite3_column_bytes(stmt, i)).size());
    sqlite3_finalize(stmt);
    return chars;
}

// Returns recordCount plus the cell lengths of the rows shown, in bytes or in QString units by
// cells.
size_t datasetFirstScreen(qen::Connection &conn, const QString &sql, const QVariantList &values,
                          Cells cells = Cells::Bytes)
{
    qen::Dataset ds(&conn, QStringLiteral("custom"));
    ds.reopen(sql, values);
    size_t taken = size_t(ds.recordCount());
    // std::min covers results shorter than a screen, e.g. a rare search with 3 rows reads 3.
    for (int r = 0; r < std::min(ScreenRows, ds.recordCount()); ++r)
        for (int c = 0; c < ds.columnCount(); ++c)
            taken += cells == Cells::Bytes ? size_t(ds.textView(r, c).size()) : size_t(ds.text(r, c).size());
    return taken;
}

size_t datasetWalk(qen::Dataset &ds)
{
    size_t chars = 0;
    const int n = ds.columnCount();
    // recNo is one-based, so the current row index is recNo() - 1.
    for (ds.first(); !ds.eof(); ds.next())
        for (int c = 0; c < n; ++c)
            chars += size_t(ds.text(ds.recNo() - 1, c).size());
    return chars;
}

size_t datasetWalkCopying(qen::Dataset &ds)
{
    thread_local std::vector<char> copy;
    size_t bytes = 0;
    const int n = ds.columnCount();
    for (ds.first(); !ds.eof(); ds.next()) {
        const int row = ds.recNo() - 1;
        for (int c = 0; c < n; ++c) {
            // The UTF-8 view of the cell, with no QString made, so its byte count matches
            // bareWalkCopying's.
            const QUtf8StringView text = ds.textView(row, c);
            copyCell(copy, text.data(), size_t(text.size()));
            bytes += size_t(text.size());
        }
    }
    return bytes;
}

// What one open customer dataset adds to a fresh process, however much of it is walked.
int memoryChild(const QString &path)
{
    // before is read after the connection is open, so only the dataset's growth is measured.
    qen::Connection conn;
    conn.open(path);
    const double before = residentMiB();
    qen::Dataset held(&conn, QStringLiteral("custom"));
    held.reopen(All);
    datasetWalk(held);
    double most = residentMiB() - before;
    // After moving to the middle row the whole walk runs again; the larger of the two growths is
    // printed.
    held.setRecNo(held.recordCount() / 2);
    datasetWalk(held);
    most = std::max(most, residentMiB() - before);
    std::printf("%.1f\n", most);
    return 0;
}

// A fresh process opening the customer list, the wait a user sees after starting the program.
int firstOpenChild(const QString &mode, const QString &path)
{
    // The time includes opening the file, as a user's first open does.
    QElapsedTimer t;
    t.start();
    if (mode == QLatin1String("suite")) {
        qen::Connection conn;
        conn.open(path);
        datasetFirstScreen(conn, All, {});
    } else {
        sqlite3 *db = bareOpen(path);
        bareFirstScreen(db, All, {});
        sqlite3_close(db);
    }
    std::printf("%.3f\n", t.nsecsElapsed() / 1e6);
    return 0;
}

Timing firstOpenInFreshProcesses(const QString &mode, const QString &path, int runs)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-open"), mode, path});
        p.waitForFinished(-1);
        // Output that is not a number reads as 0 in the samples.
        samples.push_back(p.readAllStandardOutput().trimmed().toDouble());
    }
    return fromSamples(samples);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The same executable runs as the child for --first-open and --memory, and as the benchmark
    // otherwise.
    if (args.size() == 4 && args[1] == QLatin1String("--first-open"))
        return firstOpenChild(args[2], args[3]);
    if (args.size() == 3 && args[1] == QLatin1String("--memory"))
        return memoryChild(args[2]);
    // Without an argument 100,000 customers are generated; a non-numeric argument gives 0.
    const int customers = args.size() > 1 ? args[1].toInt() : 100000;

    QTemporaryDir dir;
    // QEN_BENCH_KEEP=1 keeps the generated database for profiling.
    if (qEnvironmentVariableIsSet("QEN_BENCH_KEEP")) {
        dir.setAutoRemove(false);
        std::printf("database kept in %s\n", qPrintable(dir.path()));
    }
    qen::ProgramFolder::setPath(dir.path());
    const QString path = dir.filePath(QStringLiteral("qendata.mdb"));
    qen::DatabaseFiles::create(path, QStringLiteral("qendata"));
    qen::Connection conn;
    conn.open(path);
    QElapsedTimer fill;
    fill.start();
    generateCustomers(conn, customers);
    std::printf("generated %d customers with %d columns in %.1f s (file %.1f MB)\n", customers,
                int(conn.columns(QStringLiteral("Customer")).size()), fill.elapsed() / 1000.0,
                QFileInfo(path).size() / 1048576.0);
    // The bare handle opens the same file conn has open, so both sides read the same rows.
    sqlite3 *bare = bareOpen(path);

    printHeader();
    printBaseline("lists: count(*) and the first 40 rows of the same statement, every cell's bytes taken "
                  "(same file, C API)");
    printRow("open customers + first screen (40 rows)", timeRuns([&] { datasetFirstScreen(conn, All, {}); }),
             timeRuns([&] { bareFirstScreen(bare, All, {}); }), 2.0);
    printRow("  the same, first open in a fresh process", firstOpenInFreshProcesses(QStringLiteral("suite"), path, 5),
             firstOpenInFreshProcesses(QStringLiteral("bare"), path, 5), 2.0);
    printRow("  the same, a QString per cell on both sides",
             timeRuns([&] { datasetFirstScreen(conn, All, {}, Cells::Strings); }),
             timeRuns([&] { bareFirstScreen(bare, All, {}, Cells::Strings); }), 2.0);
    // One needle found in most rows, one in few, to time both ends of the search.
    for (const auto &[what, needle] : {std::pair{"quick search, common text (most rows)", QStringLiteral("有限公司")},
                                       std::pair{"quick search, rare text", QStringLiteral("张伟")}}) {
        // Six copies of the needle, one per placeholder in Search.
        const QVariantList values(6, needle);
        printRow(what, timeRuns([&] { datasetFirstScreen(conn, Search, values); }),
                 timeRuns([&] { bareFirstScreen(bare, Search, values); }), 1.3);
    }
    {
        qen::Dataset ds(&conn, QStringLiteral("custom"));
        ds.reopen(All);
        // Every cell's bytes copied out, as a caller that compares or copies does: through the
        // dataset's view of its row, and straight from the engine's buffer.
        size_t viaDataset = 0, viaEngine = 0;
        printRow("walk every row and column", timeRuns([&] { viaDataset = datasetWalkCopying(ds); }),
                 timeRuns([&] { viaEngine = bareWalkCopying(bare); }), 1.5);
        // Both walks copy every cell's bytes, so their totals should agree; a difference is
        // printed.
        if (viaDataset != viaEngine)
            std::printf("the two walks read different bytes: %zu and %zu\n", viaDataset, viaEngine);
        // Callers that show a cell take it as a QString; the same walk with that conversion on
        // both sides:
        printRow("  the same, a QString per cell on both sides", timeRuns([&] { datasetWalk(ds); }),
                 timeRuns([&] { bareWalkToQString(bare); }), 1.5);
    }

    // Run in a separate process so the memory this process already holds does not count.
    QProcess memory;
    memory.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), path});
    memory.waitForFinished(-1);
    std::printf("\nresident memory one open dataset of %d customers adds to a fresh process after walking it all: "
                "%s MiB (goal under 32)\n", customers, memory.readAllStandardOutput().trimmed().constData());
    // conn closes itself; the bare handle is closed by hand.
    sqlite3_close(bare);
    return 0;
}
