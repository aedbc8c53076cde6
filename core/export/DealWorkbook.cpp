#include "DealWorkbook.h"

#include "SheetCell.h"
#include "store/Dataset.h"

#include <QFile>
#include <QThread>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

namespace qen {
namespace {

constexpr int kColumns = 7;
const char *const kColumnNames[kColumns] = {"name", "cjdate", "gmcp", "sl", "cjjg", "zjg", "fjxx"};
const char *const kHeaders[kColumns] = {"购买人", "成交时间", "购买产品", "数量", "单价", "成交价格", "附加信息"};
const char *const kFont = "宋体";
constexpr double kFontSize = 9;
// A sheet holds 1,048,576 rows, the header included.
constexpr int kMaxDeals = 1048575;

// Width of a text in half-width character units: CJK and full-width characters take two.
int textUnits(QStringView text)
{
    int units = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            units += 2;
            ++i;
        } else if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3)
                   || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
                   || (c >= 0xFFE0 && c <= 0xFFE6)) {
            units += 2;
        } else {
            units += 1;
        }
    }
    return units;
}

// Closes the workbook on every road out, so no temporary file of the library stays behind.
class Workbook final
{
public:
    explicit Workbook(const QString &path)
    {
        lxw_workbook_options options{};
        // Rows go out to the file as they are written: memory stays flat for long lists.
        options.constant_memory = LXW_TRUE;
        const QByteArray file = QFile::encodeName(path);
        m_book = workbook_new_opt(file.constData(), &options);
        if (!m_book)
            throw ExportError(QStringLiteral("无法创建工作簿"));
        m_sheet = workbook_add_worksheet(m_book, nullptr);
    }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    // Packing the written rows into the file takes seconds for a long list: it runs on a thread
    // of its own, which touches nothing but the workbook, while the caller is told now and then.
    void close(const std::function<void()> &whileWaiting)
    {
        lxw_workbook *book = m_book;
        m_book = nullptr;
        lxw_error err = LXW_NO_ERROR;
        const std::unique_ptr<QThread> closer(QThread::create([book, &err] { err = workbook_close(book); }));
        closer->start();
        try {
            while (!closer->wait(QDeadlineTimer(20)))
                if (whileWaiting)
                    whileWaiting();
        } catch (...) {
            closer->wait();
            throw;
        }
        check(err);
    }
    static void check(lxw_error err)
    {
        if (err != LXW_NO_ERROR)
            throw ExportError(QString::fromUtf8(lxw_strerror(err)));
    }

    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
};

lxw_format *dataFormat(lxw_workbook *book)
{
    lxw_format *f = workbook_add_format(book);
    format_set_font_name(f, kFont);
    format_set_font_size(f, kFontSize);
    format_set_border(f, LXW_BORDER_THIN);
    return f;
}

} // namespace

QStringList DealWorkbook::columns()
{
    QStringList list;
    for (const char *c : kColumnNames)
        list << QString::fromLatin1(c);
    return list;
}

QStringList DealWorkbook::headers()
{
    QStringList list;
    for (const char *h : kHeaders)
        list << QString::fromUtf8(h);
    return list;
}

void DealWorkbook::write(Dataset &deals, const QString &path, const Progress &progress)
{
    try {
        if (!deals.isActive())
            throw ExportError(QStringLiteral("成交记录未打开"));
        std::array<int, kColumns> source{};
        for (int c = 0; c < kColumns; ++c) {
            source[size_t(c)] = deals.columnIndex(QString::fromLatin1(kColumnNames[c]));
            if (source[size_t(c)] < 0)
                throw ExportError(QStringLiteral("成交记录缺少列 %1").arg(QString::fromLatin1(kColumnNames[c])));
        }
        deals.first();
        const int total = deals.recordCount();
        if (total > kMaxDeals)
            throw ExportError(QStringLiteral("成交记录超过 %1 条，一张工作表放不下").arg(kMaxDeals));

        Workbook book(path);
        lxw_workbook *wb = book.m_book;
        lxw_worksheet *ws = book.m_sheet;

        lxw_format *header = workbook_add_format(wb);
        format_set_font_name(header, kFont);
        format_set_font_size(header, kFontSize);
        format_set_bold(header);
        format_set_align(header, LXW_ALIGN_CENTER);
        format_set_align(header, LXW_ALIGN_VERTICAL_CENTER);
        lxw_format *text = dataFormat(wb);
        lxw_format *date = dataFormat(wb);
        format_set_num_format(date, "yyyy-m-d");

        // With no deal the bordered block "A2:G1" is rows 1 and 2 as a spreadsheet reads it:
        // the header row gets the lines and the data font too, above one empty bordered row.
        if (total == 0) {
            format_set_border(header, LXW_BORDER_THIN);
        }

        std::array<int, kColumns> units{};
        for (int c = 0; c < kColumns; ++c) {
            Workbook::check(worksheet_write_string(ws, 0, lxw_col_t(c), kHeaders[c], header));
            units[size_t(c)] = textUnits(QString::fromUtf8(kHeaders[c]));
        }

        // Rows are read by number, so a grid that follows the dataset's current row does not
        // repaint for every deal; afterwards the dataset stands past its last row, as a walk
        // with next() leaves it.
        lxw_row_t row = 1;
        int done = 0;
        for (int at = 0; at < total; ++at) {
            for (int c = 0; c < kColumns; ++c) {
                const QString value = deals.text(at, source[size_t(c)]);
                const SheetCell cell = SheetCell::fromText(value);
                const lxw_col_t col = lxw_col_t(c);
                lxw_error err = LXW_NO_ERROR;
                switch (cell.kind) {
                case SheetCell::Kind::Blank:
                    err = worksheet_write_blank(ws, row, col, text);
                    break;
                case SheetCell::Kind::Number:
                    err = worksheet_write_number(ws, row, col, cell.number, text);
                    break;
                case SheetCell::Kind::Date: {
                    lxw_datetime dt{cell.year, cell.month, cell.day, 0, 0, 0};
                    err = worksheet_write_datetime(ws, row, col, &dt, date);
                    break;
                }
                case SheetCell::Kind::Text:
                    // Always a string cell: a text starting with "=" is shown, never evaluated.
                    err = worksheet_write_string(ws, row, col, value.toUtf8().constData(), text);
                    break;
                }
                Workbook::check(err);
                // Numbers and dates show as their stored text (general and yyyy-m-d formats).
                units[size_t(c)] = std::max(units[size_t(c)], textUnits(value));
            }
            ++row;
            ++done;
            if (progress && (done & 1023) == 0)
                progress(done, total);
        }
        if (total > 0) {
            deals.last();
            deals.next();
        }
        if (total == 0) {
            for (int c = 0; c < kColumns; ++c)
                Workbook::check(worksheet_write_blank(ws, 1, lxw_col_t(c), text));
        }

        // Fitted widths: a 9-point character is about 6 of the 7 pixels a width unit counts.
        for (int c = 0; c < kColumns; ++c) {
            const double width = std::min(255.0, units[size_t(c)] * 6.0 / 7.0 + 1.5);
            Workbook::check(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), width, nullptr));
        }
        book.close([&] {
            if (progress)
                progress(done, total);
        });
        if (progress)
            progress(done, total);
    } catch (const ExportError &) {
        QFile::remove(path);
        throw;
    } catch (const std::exception &e) {
        QFile::remove(path);
        throw ExportError(QString::fromUtf8(e.what()));
    }
}

} // namespace qen
