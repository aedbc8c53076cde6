/*
 * Decides where filled documents are written and writes each one as a new file. The output folder
 * can be overridden by tests. Each file is named after the template's base name and the current
 * time. write gives the writer a temporary file, then publishes it under the first free name, and
 * throws TemplateError when either step fails.
 */
#include "FilledCopy.h"

#include "docx/TemplateError.h"
#include "files/FileProblem.h"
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
    // A function-local static, so the override exists before any caller uses it and is shared by
    // outputFolder and setOutputFolder.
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
    // The temporary-folder fallback is returned without being created here.
    return QDir::tempPath() + QLatin1Char('/') + kFolderName;
}

QString FilledCopy::write(const QString &templatePath, const Writer &writer)
{
    const QString folder = outputFolder();
    // completeBaseName keeps inner dots: "offer.v2.docx" gives "offer.v2", followed by
    // "_yyyyMMdd_hhmmss".
    const QString base = QFileInfo(templatePath).completeBaseName()
        + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_hhmmss"));
    const QString intended = QDir(folder).filePath(base + QStringLiteral(".docx"));
    // Errors name the intended path, not the temporary one, so the user sees the file they
    // expected.
    const auto failed = [&](int error) {
        return TemplateError(FileProblem::message(QStringLiteral("无法生成文档"), FileProblem::diagnose(intended, error, true), intended));
    };
    NewFile file;
    if (!file.create(folder, base, QStringLiteral(".docx")))
        throw failed(file.lastError());
    writer(file.temporaryPath(), intended);
    // Two programs printing at the same second never share a name.
    const QString written = file.publish([&](int n) {
        // Tries base.docx first, then base_2.docx, base_3.docx and so on, up to 999 candidates; an
        // empty result means none could be taken.
        return (n == 1 ? base : base + QStringLiteral("_%1").arg(n)) + QStringLiteral(".docx");
    }, 999);
    if (written.isEmpty())
        throw failed(file.lastError());
    return written;
}

} // namespace qen::templates
