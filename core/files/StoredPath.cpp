/*
 * Turns names stored in rows into paths inside a store's folder, refusing any that would lead out.
 * partsOf splits a name on either separator, dropping empty parts, and resolve compares canonical
 * paths against the canonical root.
 */
#include "StoredPath.h"

#include <QDir>
#include <QFileInfo>

namespace qen::StoredPath {
namespace {

bool within(const QString &path, const QString &root)
{
    // The added "/" keeps "/s/store2" out of "/s/store", and root itself never counts as within.
    return path.startsWith(root + QLatin1Char('/'));
}

QStringList partsOf(const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(rel))
        return {};
    return rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

QString resolve(const QString &root, const QString &relative, Depth depth)
{
    const QStringList parts = partsOf(relative);
    if (parts.isEmpty() || (depth == Depth::PlainName && parts.size() != 1))
        return {};
    for (const QString &p : parts)
        if (p == QLatin1String(".") || p == QLatin1String(".."))
            return {};
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    if (realRoot.isEmpty())
        return {};
    const QString path = QDir::cleanPath(root) + QLatin1Char('/') + parts.join(QLatin1Char('/'));
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty())
        return within(real, realRoot) ? path : QString();
    // A link that leads nowhere has no canonical path, and a write through it would land wherever
    // it points.
    if (info.isSymLink())
        return {};
    // A name that is not there yet is judged by its folder, which may be root itself.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder == realRoot || within(folder, realRoot) ? path : QString();
}

QString below(const QString &folderName, const QString &stored)
{
    const QStringList parts = partsOf(stored);
    if (parts.size() < 2 || parts.first().compare(folderName, Qt::CaseInsensitive) != 0)
        return {};
    return parts.mid(1).join(QLatin1Char('/'));
}

} // namespace qen::StoredPath
