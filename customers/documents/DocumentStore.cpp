#include "DocumentStore.h"

#include "gui/DesktopOpener.h"
#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qen {
namespace {
const QString kFolder = QStringLiteral("Documents");

// The entry of dir whose name equals name without regard to case, or name itself.
QString findIgnoringCase(const QDir &dir, const QString &name)
{
    if (dir.exists(name))
        return name;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return name;
}

bool inside(const QString &path, const QString &folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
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

QString DocumentStore::resolve(const QString &stored)
{
    QString rel = stored.trimmed();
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

    QDir dir(folder());
    for (int i = 1; i < parts.size() - 1; ++i) {
        const QString sub = findIgnoringCase(dir, parts[i]);
        if (!dir.cd(sub))
            return {};
    }
    const QString path = dir.filePath(findIgnoringCase(dir, parts.last()));
    // A link inside the folder must not lead out of it.
    const QString root = QFileInfo(folder()).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || (!real.isEmpty() && !inside(real, root)))
        return {};
    return path;
}

DocumentStore::Copy DocumentStore::copyIn(const QString &source, QString *stored)
{
    const QString name = QFileInfo(source).fileName();
    if (name.isEmpty() || name.contains(QLatin1Char('\\')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return Copy::BadName;
    const QString root = QFileInfo(folder()).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(source).isFile())
        return Copy::Failed;
    const QString target = root + QLatin1Char('/') + name;
    // An existing name, also a dangling link that a copy would write through, is never replaced.
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() || targetInfo.isSymLink())
        return Copy::Failed;
    if (!QFile::copy(source, target))
        return Copy::Failed;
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
