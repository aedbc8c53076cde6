/*
 * Wraps FreeXL to open a .xls workbook, list its sheet names, select one by name and return each
 * cell as UTF-8 bytes. The constructor opens the file and collects the names. selectSheet has to
 * succeed before cell, rowCount or columnCount mean anything, since it makes the sheet active in
 * FreeXL and records its size. Each FreeXL failure checked here becomes an XlsError with a user
 * message, and numbers and dates become text through numberText and dateText.
 */
#include "XlsSheetReader.h"

#include "data/DateText.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <cmath>

namespace qen {

XlsSheetReader::XlsSheetReader(const QString &path)
    : m_path(path)
{
    const QString shown = QFileInfo(path).fileName();
    // Checked first so a missing path or a folder gets its own message before FreeXL is tried.
    if (!QFileInfo(path).isFile())
        throw XlsError(QStringLiteral("找不到文件“%1”。").arg(shown));
    const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
    if (rc != FREEXL_OK) {
        freexl_close(m_handle);
        // Nulled so the destructor does not close the handle a second time.
        m_handle = nullptr;
        if (rc == FREEXL_FILE_NOT_FOUND)
            throw XlsError(QStringLiteral("无法读取文件“%1”。").arg(shown));
        throw XlsError(QStringLiteral("文件“%1”不是 Excel 97-2003 工作簿（.xls），或者已经损坏。").arg(shown));
    }
    unsigned int info = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        throw XlsError(QStringLiteral("工作簿“%1”设有密码保护，无法读取。").arg(shown));
    unsigned int count = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        throw XlsError(QStringLiteral("文件“%1”不是 Excel 97-2003 工作簿（.xls），或者已经损坏。").arg(shown));
    for (unsigned int i = 0; i < count; ++i) {
        const char *name = nullptr;
        freexl_get_worksheet_name(m_handle, (unsigned short)i, &name);
        // A sheet whose name FreeXL cannot give is listed as an empty string, so list indexes stay
        // equal to FreeXL's sheet numbers.
        m_sheets << QString::fromUtf8(name ? name : "");
    }
}

XlsSheetReader::~XlsSheetReader()
{
    if (m_handle)
        freexl_close(m_handle);
}

bool XlsSheetReader::selectSheet(const QString &name)
{
    for (int i = 0; i < m_sheets.size(); ++i) {
        // The first name that matches regardless of case wins; its list index is the FreeXL sheet
        // number.
        if (m_sheets.at(i).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (freexl_select_active_worksheet(m_handle, (unsigned short)i) != FREEXL_OK)
            throw XlsError(QStringLiteral("无法读取工作表“%1”。").arg(m_sheets.at(i)));
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
            throw XlsError(QStringLiteral("无法读取工作表“%1”。").arg(m_sheets.at(i)));
        // Stored as counts: valid cell indexes run from 0 to m_rows - 1 and from 0 to m_columns -
        // 1.
        m_rows = int(rows);
        m_columns = int(columns);
        return true;
    }
    return false;
}

namespace {
// Whole values under 1e15 in magnitude print as integers, so 12345678901.0 gives "12345678901"
// instead of an exponent form; other values get 15 significant digits, so 0.1 stays "0.1".
QByteArray numberText(double v)
{
    // Phone numbers and other whole numbers keep all their digits.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QByteArray::number(qint64(v));
    return QByteArray::number(v, 'g', 15);
}

QByteArray dateText(const char *text)
{
    // FreeXL gives "YYYY-MM-DD" and "YYYY-MM-DD hh:mm:ss"; the suite writes dates without zeros.
    const QByteArray t(text);
    // Only the first ten characters are parsed; a datetime's " hh:mm:ss" tail is appended
    // unchanged after the reformatted date.
    const QDate d = DateText::parse(QString::fromLatin1(t.left(10)));
    // Text that does not parse as a date is returned as FreeXL gave it.
    if (!d.isValid())
        return t;
    QByteArray out = DateText::format(d).toLatin1();
    if (t.size() > 10)
        out += t.mid(10);
    return out;
}
} // namespace

QByteArray XlsSheetReader::cell(int row, int column) const
{
    FreeXL_CellValue v;
    // Positions in the message are one-based with column letters, so row 0, column 2 reads as row
    // 1, column C.
    if (freexl_get_cell_value(m_handle, (unsigned int)row, (unsigned short)column, &v) != FREEXL_OK)
        throw XlsError(QStringLiteral("无法读取第 %1 行 %2 列的单元格。").arg(row + 1).arg(columnLetters(column)));
    switch (v.type) {
    case FREEXL_CELL_INT:
        return QByteArray::number(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numberText(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
        // An empty text comes back as a null array, the same as an empty cell.
        if (!v.value.text_value || !*v.value.text_value)
            return QByteArray();
        return QByteArray(v.value.text_value);
    }
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return dateText(v.value.text_value);
    case FREEXL_CELL_TIME:
        return QByteArray(v.value.text_value);
    // Any other cell type, empty cells included, yields a null array.
    default:
        return QByteArray();
    }
}

QString XlsSheetReader::columnLetters(int column)
{
    QString letters;
    // Bijective base 26: column 26 gives n = 27, first 'A' + 0, then n = 26 / 26 = 1 and another
    // 'A', so "AA"; column 0 gives just "A".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

} // namespace qen
