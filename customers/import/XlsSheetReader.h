#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace qen {

// A failure to read a workbook, with a message for the user.
class XlsError : public std::runtime_error
{
public:
    explicit XlsError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Reads the cells of an Excel 97-2003 workbook (.xls) as texts, the way the customer import
// has always taken them: whole numbers without ".0" or an exponent, dates as "yyyy-M-d", empty
// cells as null.
class XlsSheetReader final
{
public:
    // Throws XlsError when the file is missing or is no readable .xls workbook.
    explicit XlsSheetReader(const QString &path);
    ~XlsSheetReader();
    XlsSheetReader(const XlsSheetReader &) = delete;
    XlsSheetReader &operator=(const XlsSheetReader &) = delete;

    QStringList sheetNames() const { return m_sheets; }
    // Makes the sheet of that name (any letter case) current; false when there is none.
    bool selectSheet(const QString &name);

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    // UTF-8 text of a cell of the current sheet; a null array for an empty cell.
    QByteArray cell(int row, int column) const;

    // "A", "B", ..., "Z", "AA": the column's letters as the spreadsheet shows them.
    static QString columnLetters(int column);

private:
    const void *m_handle = nullptr;
    QString m_path;
    QStringList m_sheets;
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace qen
