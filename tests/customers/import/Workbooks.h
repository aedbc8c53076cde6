#pragma once

#include <QJsonArray>
#include <QString>

// Workbooks for the import tests, written by python3-xlwt. A sheet is a name and its rows; a
// row is a JSON array of texts, numbers, nulls (empty cells) and {"date": "yyyy-MM-dd"}.
namespace workbooks {

struct Sheet {
    QString name;
    QJsonArray rows;
};

// Writes the workbook to path (folders are made); fails the test when python cannot.
void write(const QString &path, const QList<Sheet> &sheets);

// The eight headings in the order of the picture in the import window.
QJsonArray standardHeadings();

// A customer row in that order.
QJsonArray row(const QString &company, const QString &name, const QString &title = {},
               const QJsonValue &phone = {}, const QJsonValue &mobile = {}, const QJsonValue &fax = {},
               const QString &email = {}, const QString &address = {});

} // namespace workbooks
