#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace qen {

class Dataset;

// A failed export: the workbook could not be written or the deals could not be read.
class ExportError : public std::runtime_error
{
public:
    explicit ExportError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The deals of a list as a simple table in an .xlsx workbook: header row "购买人", "成交时间",
// "购买产品", "数量", "单价", "成交价格", "附加信息" (bold, centred), one row per deal, 宋体 9,
// thin lines on every cell of the deal block and column widths fitted to the texts. The
// currency is not exported. Cells take the type a spreadsheet gives the stored text (SheetCell).
class DealWorkbook final
{
public:
    // Called now and then while rows are written, with every row done while the file is packed,
    // and once at the end: rows done, rows in all. Always in the calling thread.
    using Progress = std::function<void(int done, int total)>;

    // The deal columns in sheet order and their header texts.
    static QStringList columns();
    static QStringList headers();

    // Walks deals from its first row to its end, in its order, and writes them to path
    // (replacing whatever file is there). The dataset is left at its end, as after any walk
    // through the list. On failure the file is removed and ExportError is thrown.
    static void write(Dataset &deals, const QString &path, const Progress &progress = {});
};

} // namespace qen
