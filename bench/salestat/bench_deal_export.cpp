// The deal export of 100,000 deals beside a bare libxlsxwriter loop that writes the same cells
// (same types, formats and widths, texts ready in memory) in the same run.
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

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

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

void bareWrite(const std::vector<std::vector<Cell>> &rows, const QStringList &headers, const char *path)
{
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
    for (const auto &row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            const Cell &cell = row[c];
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
    for (int c = 0; c < 7; ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 12, nullptr);
    workbook_close(wb);
}

qen::bench::Timing exportRuns(qen::Dataset &ds, const QString &path)
{
    return qen::bench::timeRuns([&] { qen::DealWorkbook::write(ds, path); });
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
    const int deals = argc > 1 ? std::atoi(argv[1]) : 100000;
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
    statDeals.reopen(all.listingSql(), all.values());
    // The deal list's road: a plain store connection, deals by their date key.
    qen::Connection listConn;
    listConn.open(path);
    qen::Dataset listDeals(&listConn, QStringLiteral("gmcp"));
    listDeals.reopen(QStringLiteral("select * from gmcp order by datekey(cjdate) desc"));

    // The bare loop's cells: the same texts in the same order, typed beforehand.
    std::vector<std::vector<Cell>> rows;
    rows.reserve(size_t(statDeals.recordCount()));
    const QStringList columns = qen::DealWorkbook::columns();
    for (int r = 0; r < statDeals.recordCount(); ++r) {
        std::vector<Cell> row;
        for (const QString &c : columns) {
            const QString t = statDeals.text(r, statDeals.columnIndex(c));
            row.push_back({qen::SheetCell::fromText(t), t.toStdString()});
        }
        rows.push_back(std::move(row));
    }

    const QString ours = dir.filePath(QStringLiteral("ours.xlsx"));
    const QByteArray bare = dir.filePath(QStringLiteral("bare.xlsx")).toUtf8();
    const qen::bench::Timing tBare = qen::bench::timeRuns([&] { bareWrite(rows, qen::DealWorkbook::headers(), bare.constData()); });
    const qen::bench::Timing tStat = exportRuns(statDeals, ours);
    const qen::bench::Timing tList = exportRuns(listDeals, ours);
    std::printf("export of %d deals (%.1f MB vs %.1f MB)\n", deals, QFileInfo(ours).size() / 1e6,
                QFileInfo(QString::fromUtf8(bare)).size() / 1e6);
    qen::bench::printHeader();
    qen::bench::printBaseline("the same typed cells written by bare libxlsxwriter");
    qen::bench::printRow("export, Tallqin", tStat, tBare, 0);
    qen::bench::printRow("export, plain store", tList, tBare, 0);
    const qen::bench::Timing readStat = readTexts(statDeals), readList = readTexts(listDeals);
    std::printf("  of which reading the texts from the dataset: Tallqin %.1f (%.1f-%.1f) ms, plain store %.1f (%.1f-%.1f) ms\n",
                readStat.median, readStat.low, readStat.high, readList.median, readList.low, readList.high);
    return 0;
}
