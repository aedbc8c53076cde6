#include "FilledCopy.h"

#include "docx/TemplateError.h"
#include "files/NewFile.h"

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

QString FilledCopy::write(const QString &templatePath, const std::function<void(const QString &path)> &writer)
{
    const QString folder = outputFolder();
    if (!QDir().mkpath(folder))
        throw TemplateError(QStringLiteral("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(folder)));
    const QString base = QFileInfo(templatePath).completeBaseName()
        + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_hhmmss"));
    NewFile file;
    // Leftovers of a killed fill carry some template's name and a time: ".报价单_20261213_101500.…".
    if (!file.create(folder, base, QStringLiteral(".docx"), QStringLiteral(".+_\\d{8}_\\d{6}")))
        throw TemplateError(QStringLiteral("无法在“%1”中建立文件").arg(QDir::toNativeSeparators(folder)));
    writer(file.temporaryPath());
    // Two programs printing at the same second never share a name.
    const QString written = file.publish([&](int n) {
        return (n == 1 ? base : base + QStringLiteral("_%1").arg(n)) + QStringLiteral(".docx");
    }, 999);
    if (written.isEmpty())
        throw TemplateError(QStringLiteral("无法在“%1”中建立文件").arg(QDir::toNativeSeparators(folder)));
    return written;
}

} // namespace qen::templates
