#include "TemplateFiles.h"

#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qen::templates {
namespace {
bool inside(const QString &folder, const QString &path)
{
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    return path.startsWith(root) && path.size() > root.size();
}
} // namespace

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
    QString relative = storedDir.trimmed();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return QString();
    const QString path = QDir::cleanPath(ProgramFolder::path() + QLatin1Char('/') + relative);
    // Only a file directly in the folder: no sub-folders, no way out by "..".
    if (!inside(folder(), path) || QFileInfo(path).absolutePath() != folder())
        return QString();
    const QString name = QFileInfo(path).fileName();
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    const QString found = existingFile(name);
    // A link could still lead elsewhere.
    const QFileInfo info(found);
    if (info.isSymLink() && !inside(folder(), QFileInfo(info.symLinkTarget()).absoluteFilePath()))
        return QString();
    return found;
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
    const QString blank = blankPath();
    if (!QFileInfo(blank).isFile()) {
        *error = QStringLiteral("找不到空白模板“%1”").arg(QDir::toNativeSeparators(blank));
        return CopyResult::Failed;
    }
    QFile source(blank);
    if (!source.copy(target)) {
        *error = source.errorString();
        return CopyResult::Failed;
    }
    return CopyResult::Copied;
}

bool TemplateFiles::overwriteWithBlank(const QString &name, QString *error)
{
    if (const QString problem = nameProblem(name, 0); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    const QString target = existingFile(name + extension());
    const QString blank = blankPath();
    if (isBlank(target)) {
        *error = QStringLiteral("不能覆盖空白模板");
        return false;
    }
    if (!QFileInfo(blank).isFile()) {
        *error = QStringLiteral("找不到空白模板“%1”").arg(QDir::toNativeSeparators(blank));
        return false;
    }
    QFile old(target);
    if (old.exists() && !old.remove()) {
        *error = old.errorString();
        return false;
    }
    QFile source(blank);
    if (!source.copy(target)) {
        *error = source.errorString();
        return false;
    }
    return true;
}

bool TemplateFiles::removeStored(const QString &storedDir)
{
    const QString path = resolve(storedDir);
    if (path.isEmpty() || isBlank(path))
        return false;
    return QFile::remove(path);
}

} // namespace qen::templates
