// The deal export of 100,000 deals (a million in the large tier) as the user meets it (the list is open, its rows not yet read)
// beside the least work it takes with the bare libraries in the same run: sqlite3 reads the same
// columns, each cell is typed as the export types it, libxlsxwriter writes it with the same
// formats and widths. The sides alternate; every suite run reopens the list first, untimed, so
// each export reads its rows anew.
#include "DealFill.h"

#include "MainDatabase.h"
#include "SalesQuery.h"
#include "export/DealWorkbook.h"
#include "export/SheetCell.h"
#include "install/DatabaseFiles.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include "BenchStats.h"
#include "Generate.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Cell {
    qen::SheetCell typed;
    std::string utf8;
};

void bareReadAndWrite(const QString &database, const QStringList &headers, const char *path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = "select " + qen::DealWorkbook::columns().join(QStringLiteral(", ")).toUtf8() + " from gmcp";
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    const int ncols = sqlite3_column_count(stmt);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(path, &options);
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *header = workbook_add_format(wb);
    format_set_font_name(header, "宋体");
    format_set_font_size(header, 9);
    format_set_bold(header);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_align(header, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format *text = workbook_add_format(wb);
    format_set_font_name(text, "宋体");
    format_set_font_size(text, 9);
    format_set_border(text, LXW_BORDER_THIN);
    lxw_format *date = workbook_add_format(wb);
    format_set_font_name(date, "宋体");
    format_set_font_size(date, 9);
    format_set_border(date, LXW_BORDER_THIN);
    format_set_num_format(date, "yyyy-m-d");
    for (int c = 0; c < headers.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), headers.at(c).toUtf8().constData(), header);
    lxw_row_t r = 1;
    Cell cell;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < ncols; ++c) {
            cell.utf8.assign(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)), size_t(sqlite3_column_bytes(stmt, c)));
            cell.typed = qen::SheetCell::fromText(QString::fromStdString(cell.utf8));
            switch (cell.typed.kind) {
            case qen::SheetCell::Kind::Blank: worksheet_write_blank(ws, r, lxw_col_t(c), text); break;
            case qen::SheetCell::Kind::Number: worksheet_write_number(ws, r, lxw_col_t(c), cell.typed.number, text); break;
            case qen::SheetCell::Kind::Date: {
                lxw_datetime dt{cell.typed.year, cell.typed.month, cell.typed.day, 0, 0, 0};
                worksheet_write_datetime(ws, r, lxw_col_t(c), &dt, date);
                break;
            }
            case qen::SheetCell::Kind::Text: worksheet_write_string(ws, r, lxw_col_t(c), cell.utf8.c_str(), text); break;
            }
        }
        ++r;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    for (int c = 0; c < 7; ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 12, nullptr);
    workbook_close(wb);
}

// The export beside the bare read and write, in turns; the list is reopened, untimed, before
// each export of ours, as the user's list is open but its rows are not yet read.
qen::bench::PairTiming exportRuns(qen::Dataset &ds, const std::function<void()> &reopen, const QString &path,
                                  const std::function<void()> &bare, int rounds)
{
    std::vector<double> ours, base;
    for (int round = 0; round < rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const bool oursNow = (round % 2 == 0) == (side == 0);
            if (oursNow)
                reopen();
            QElapsedTimer t;
            t.start();
            if (oursNow)
                qen::DealWorkbook::write(ds, path);
            else
                bare();
            (oursNow ? ours : base).push_back(t.nsecsElapsed() / 1e6);
        }
    }
    return {qen::bench::fromSamples(ours), qen::bench::fromSamples(base)};
}

qen::bench::Timing readTexts(qen::Dataset &ds)
{
    const QStringList columns = qen::DealWorkbook::columns();
    return qen::bench::timeRuns([&] {
        size_t n = 0;
        for (int r = 0; r < ds.recordCount(); ++r)
            for (const QString &c : columns)
                n += size_t(ds.text(r, ds.columnIndex(c)).size());
        if (n == 0)
            std::printf("-");
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // As many deals as the shared folder's customers: a million in the large tier.
    const int deals = argc > 1 ? std::atoi(argv[1]) : qen::bench::benchCustomers();
    QTemporaryDir dir;
    qen::ProgramFolder::setPath(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    const QString path = dir.filePath(qen::MainDatabase::path());
    qen::DatabaseFiles::create(path, QStringLiteral("qendata"));
    {
        qen::Connection writer;
        writer.open(path);
        fillDeals(writer.handle(), deals, 200);
    }

    // Tallqin's road: its read-only connection and its listing of all products.
    qen::Connection statConn;
    qen::MainDatabase::openReadOnly(statConn);
    qen::Dataset statDeals(&statConn, QStringLiteral("gmcp"));
    const qen::SalesQuery all = qen::SalesQuery::allProducts();
    // The deal list's road: a plain store connection, deals by their date key.
    qen::Connection listConn;
    listConn.open(path);
    qen::Dataset listDeals(&listConn, QStringLiteral("gmcp"));

    const QString ours = dir.filePath(QStringLiteral("ours.xlsx"));
    const QByteArray bare = dir.filePath(QStringLiteral("bare.xlsx")).toUtf8();
    const auto bareRun = [&] { bareReadAndWrite(path, qen::DealWorkbook::headers(), bare.constData()); };
    // A million deals take seconds a side: the fewest rounds a median needs.
    const int rounds = deals > 100000 ? 5 : 7;
    const qen::bench::PairTiming tStat = exportRuns(
        statDeals, [&] { statDeals.reopen(all.listingSql(), all.values()); }, ours, bareRun, rounds);
    const qen::bench::PairTiming tList = exportRuns(
        listDeals, [&] { listDeals.reopen(QStringLiteral("select * from gmcp order by datekey(cjdate) desc")); }, ours, bareRun, rounds);
    std::printf("export of %d deals (%.1f MB vs %.1f MB)\n", deals, QFileInfo(ours).size() / 1e6,
                QFileInfo(QString::fromUtf8(bare)).size() / 1e6);
    qen::bench::printHeader();
    qen::bench::printBaseline("bare sqlite3 reads the same columns (table order), the cells typed alike, bare libxlsxwriter writes them");
    // The export cannot take under a second at a million deals (the bare libraries alone take
    // seconds); it shows its progress instead, and stays within the lists' 1.5 of the bare work.
    qen::bench::printRow("export, Tallqin (rows read by the export)", tStat.suite, tStat.bare, 1.5);
    qen::bench::printRow("export, plain store (rows read by the export)", tList.suite, tList.bare, 1.5);
    const qen::bench::Timing readStat = readTexts(statDeals), readList = readTexts(listDeals);
    std::printf("  of which reading the texts from the dataset: Tallqin %.1f (%.1f-%.1f) ms, plain store %.1f (%.1f-%.1f) ms\n",
                readStat.median, readStat.low, readStat.high, readList.median, readList.low, readList.high);
    return 0;
}
