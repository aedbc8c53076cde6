#include "TemplateFiles.h"

#include "files/FileProblem.h"
#include "files/NewFile.h"
#include "files/StoredPath.h"
#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace qen::templates {
QString TemplateFiles::folder()
{
    return QDir::cleanPath(ProgramFolder::file(QStringLiteral("template")));
}

QString TemplateFiles::blankPath()
{
    return existingFile(blankName() + extension());
}

QString TemplateFiles::storedDir(const QString &name)
{
    return QStringLiteral("template/") + name + extension();
}

QString TemplateFiles::existingFile(const QString &fileName)
{
    // Exactly that name: a file of another letter case belongs to another row.
    return folder() + QLatin1Char('/') + fileName;
}

QString TemplateFiles::resolve(const QString &storedDir)
{
    // As stored: " offer.docx" and "offer.docx\t" are not "offer.docx". Only a file directly in
    // the folder, and only when every link on the way ends inside it.
    const QString name = StoredPath::below(QStringLiteral("template"), storedDir);
    return name.isEmpty() ? QString() : StoredPath::resolve(folder(), name, StoredPath::Depth::PlainName);
}

bool TemplateFiles::isBlank(const QString &path)
{
    return QFileInfo(path).fileName().compare(blankName() + extension(), Qt::CaseInsensitive) == 0
        && QFileInfo(path).absolutePath() == folder();
}

QString TemplateFiles::nameProblem(const QString &name, int maxLength)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("请输入文件名称");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("文件名不能是“.”或“..”");
    static const QString refused = QStringLiteral("\\/<>:\"|?*");
    for (const QChar c : name) {
        if (refused.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("文件名不能包含 \\ / : * ? \" < > | 等字符");
    }
    if (name.endsWith(QLatin1Char('.')) || name.back().isSpace() || name.front().isSpace())
        return QStringLiteral("文件名不能以空格开头或结尾，也不能以“.”结尾");
    if (maxLength > 0 && name.size() > maxLength)
        return QStringLiteral("文件名不能超过%1个字符").arg(maxLength);
    if (name.compare(blankName(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("“%1”是空白模板的名称，请换一个文件名").arg(name);
    return QString();
}

namespace {
// The blank template copied to fileName in the folder, never over a file; the message names the
// cause, a missing blank template in the words the user knows.
QString copyOfBlank(const QString &blank, const QString &fileName, bool *taken)
{
    struct stat st {};
    if (::stat(QFile::encodeName(blank).constData(), &st) != 0 && errno == ENOENT) {
        *taken = false;
        return QStringLiteral("找不到空白模板“%1”").arg(QDir::toNativeSeparators(blank));
    }
    return NewFile::copyIn(blank, TemplateFiles::folder(), fileName, taken);
}
} // namespace

TemplateFiles::CopyResult TemplateFiles::copyBlank(const QString &name, QString *error)
{
    // The name becomes a path: whatever the caller checked, only a plain name is used.
    if (const QString problem = nameProblem(name, 0); !problem.isEmpty()) {
        *error = problem;
        return CopyResult::Failed;
    }
    const QString target = existingFile(name + extension());
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return CopyResult::Exists;
    bool taken = false;
    *error = copyOfBlank(blankPath(), name + extension(), &taken);
    if (taken)
        return CopyResult::Exists;
    return error->isEmpty() ? CopyResult::Copied : CopyResult::Failed;
}

bool TemplateFiles::overwriteWithBlank(const QString &name, QString *error)
{
    if (const QString problem = nameProblem(name, 0); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    const QString target = existingFile(name + extension());
    if (isBlank(target)) {
        *error = QStringLiteral("不能覆盖空白模板");
        return false;
    }
    if (::unlink(QFile::encodeName(target).constData()) != 0 && errno != ENOENT) {
        const int why = errno;
        *error = FileProblem::message(QStringLiteral("无法覆盖模板文件"), FileProblem::diagnose(target, why, true), target);
        return false;
    }
    bool taken = false;
    *error = copyOfBlank(blankPath(), name + extension(), &taken);
    if (taken)
        *error = FileProblem::message(QStringLiteral("无法覆盖模板文件"), FileProblem::Cause::Unknown, target);
    return error->isEmpty();
}

bool TemplateFiles::removeStored(const QString &storedDir)
{
    const QString path = resolve(storedDir);
    if (path.isEmpty() || isBlank(path))
        return false;
    return QFile::remove(path);
}

} // namespace qen::templates
