#include "DocumentStore.h"

#include "files/NewFile.h"
#include "gui/DesktopOpener.h"
#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qen {
namespace {
const QString kFolder = QStringLiteral("Documents");

bool inside(const QString &path, const QString &folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

// filedir holds 255 characters, "Documents\" included.
constexpr int kMaxNameLength = 255 - 10;

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

QString whyNotStorable(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("不是有效的文件名");
    if (name.front().isSpace() || name.back().isSpace())
        return QStringLiteral("文件名的开头或结尾有空格");
    for (const QChar c : name) {
        if (isControl(c))
            return QStringLiteral("文件名中有换行符或其他控制字符");
        if (c == QLatin1Char('\\') || c == QLatin1Char('/'))
            return QStringLiteral("文件名中不能有“\\”");
    }
    // Bytes on disk that are no text come back as U+FFFD and name no file.
    if (name.contains(QChar::ReplacementCharacter) || !name.isValidUtf16())
        return QStringLiteral("文件名中有无法识别的字符");
    if (name.size() > kMaxNameLength)
        return QStringLiteral("文件名太长（最多%1个字符）").arg(kMaxNameLength);
    return QString();
}

// The name as a message shows it: a control character as "?".
QString shownName(QString name)
{
    for (QChar &c : name)
        if (isControl(c))
            c = QLatin1Char('?');
    return name;
}
} // namespace

QString DocumentStore::folder()
{
    return ProgramFolder::path() + QLatin1Char('/') + kFolder;
}

QString DocumentStore::storedLocation(const QString &fileName)
{
    return kFolder + QLatin1Char('\\') + fileName;
}

QString DocumentStore::fileNamePart(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

QString DocumentStore::nameRefusal(const QString &fileName)
{
    const QString why = whyNotStorable(fileName);
    if (why.isEmpty())
        return QString();
    return QStringLiteral("不能添加文件“%1”：%2。请先给文件改名，再选择它。").arg(shownName(fileName), why);
}

QString DocumentStore::resolve(const QString &stored)
{
    // Never trimmed: "report.doc " and "report.doc" are two files.
    QString rel = stored;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.isEmpty() || QDir::isAbsolutePath(rel))
        return {};
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "Documents/.../name": no "." or ".." anywhere, so the lexical path cannot climb out.
    if (parts.size() < 2 || parts.first().compare(kFolder, Qt::CaseInsensitive) != 0)
        return {};
    for (const QString &p : parts)
        if (p == QLatin1String(".") || p == QLatin1String(".."))
            return {};

    // Below the folder itself a stored name means the one file of exactly that name: one of
    // another letter case belongs to another row.
    QDir dir(folder());
    for (int i = 1; i < parts.size() - 1; ++i)
        if (!dir.cd(parts[i]))
            return {};
    const QString path = dir.filePath(parts.last());
    // A link inside the folder must not lead out of it.
    const QString root = QFileInfo(folder()).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || (!real.isEmpty() && !inside(real, root)))
        return {};
    return path;
}

DocumentStore::Copy DocumentStore::copyIn(const QString &source, QString *stored, QString *failure)
{
    const QString name = QFileInfo(source).fileName();
    if (!whyNotStorable(name).isEmpty())
        return Copy::BadName;
    const QString root = QFileInfo(folder()).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(source).isFile())
        return Copy::Failed;
    const QString target = root + QLatin1Char('/') + name;
    // An existing name, also a dangling link that a copy would write through, is never replaced.
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() || targetInfo.isSymLink())
        return Copy::Failed;
    bool taken = false;
    const QString problem = NewFile::copyIn(source, root, name, &taken);
    if (!problem.isEmpty() || taken) {
        if (failure)
            *failure = problem;
        return Copy::Failed;
    }
    if (stored)
        *stored = storedLocation(name);
    return Copy::Copied;
}

bool DocumentStore::open(const QString &stored)
{
    const QString path = resolve(stored);
    return !path.isEmpty() && DesktopOpener::openFile(path);
}

bool DocumentStore::remove(const QString &stored)
{
    const QString path = resolve(stored);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile() && !info.isSymLink())
        return false;
    return QFile::remove(path);
}

} // namespace qen
