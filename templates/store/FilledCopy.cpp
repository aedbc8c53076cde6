#include "FilledCopy.h"

#include "docx/TemplateError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qen::templates {
namespace {
QString &configured()
{
    static QString folder;
    return folder;
}

const QString kFolderName = QStringLiteral("Quenvar打印文档");
} // namespace

void FilledCopy::setOutputFolder(const QString &folder)
{
    configured() = folder;
}

QString FilledCopy::outputFolder()
{
    if (!configured().isEmpty())
        return configured();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents + QLatin1Char('/') + kFolderName))
        return documents + QLatin1Char('/') + kFolderName;
    return QDir::tempPath() + QLatin1Char('/') + kFolderName;
}

QString FilledCopy::reserve(const QString &templatePath)
{
    const QString folder = outputFolder();
    if (!QDir().mkpath(folder))
        throw TemplateError(QStringLiteral("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(folder)));
    const QString base = QFileInfo(templatePath).completeBaseName()
        + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_hhmmss"));
    QString lastError;
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? base : base + QStringLiteral("_%1").arg(n);
        QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".docx"));
        // NewOnly: two programs printing at the same second never share a file.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.close();
            return file.fileName();
        }
        lastError = file.errorString();
        if (!file.exists())
            break;
    }
    throw TemplateError(QStringLiteral("无法在“%1”中建立文件：%2").arg(QDir::toNativeSeparators(folder), lastError));
}

} // namespace qen::templates
