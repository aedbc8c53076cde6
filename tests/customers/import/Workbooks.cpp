/*
 * Builds .xls test workbooks by writing the sheets as a temporary JSON spec and running a python3
 * script on it, and makes customer rows in heading order.
 */
#include "Workbooks.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>
#include <QtTest>

namespace workbooks {

void write(const QString &path, const QList<Sheet> &sheets)
{
    QJsonArray list;
    for (const Sheet &s : sheets)
        list.append(QJsonObject{{"name", s.name}, {"rows", s.rows}});
    // The spec file lives until the function returns, after python has finished with it.
    QTemporaryFile spec;
    QVERIFY(spec.open());
    spec.write(QJsonDocument(QJsonObject{{"sheets", list}}).toJson());
    spec.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(QEN_WORKBOOK_SCRIPT), path, spec.fileName()});
    QVERIFY(python.waitForFinished(60000));
    // A non-zero exit fails the test and shows python's standard error.
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    QVERIFY(QFileInfo::exists(path));
}

QJsonArray standardHeadings()
{
    return {"公司名称", "姓名", "职位", "电话", "手机", "传真", "Email", "地址"};
}

QJsonArray row(const QString &company, const QString &name, const QString &title, const QJsonValue &phone,
               const QJsonValue &mobile, const QJsonValue &fax, const QString &email, const QString &address)
{
    // Empty texts become JSON null, which marks an empty cell.
    const auto text = [](const QString &s) { return s.isEmpty() ? QJsonValue() : QJsonValue(s); };
    return {text(company), text(name), text(title), phone, mobile, fax, text(email), text(address)};
}

} // namespace workbooks
