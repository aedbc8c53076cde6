#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace qen {

class Connection;

// A failed import, with what went wrong and where, for the user.
class CustomerImportError : public std::runtime_error
{
public:
    explicit CustomerImportError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Adds customers from the sheet "sheet1" of an .xls workbook to the table Customer. The first
// row holds the headings; the eight known headings are found in any column order (other columns
// are ignored) and every further row becomes one customer. All rows go in one transaction:
// any failure imports nothing and throws CustomerImportError naming the row, column and reason.
class CustomerSheetImport final
{
public:
    struct Heading {
        QString caption;   // as the sheet carries it
        QString column;    // the Customer column it fills
    };
    static const QList<Heading> &headings();
    static QString sheetName() { return QStringLiteral("sheet1"); }

    explicit CustomerSheetImport(Connection &connection);

    // Called now and then with the work done so far and the whole work (reading and writing
    // every row); long imports show it and keep the window painted.
    using Progress = std::function<void(int done, int total)>;
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Returns the number of customers added.
    int run(const QString &path);

private:
    Connection &m_conn;
    Progress m_progress;
};

} // namespace qen
