/*
 * Holds an optional folder override in a function-local static. When it is empty, the executable's
 * folder is used. file builds paths inside whichever folder path returns.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace qen {
namespace {
QString &overridden()
{
    static QString path;
    return path;
}
} // namespace

QString ProgramFolder::path()
{
    if (!overridden().isEmpty())
        return overridden();
    return QCoreApplication::applicationDirPath();
}

void ProgramFolder::setPath(const QString &path)
{
    overridden() = QDir::cleanPath(QDir(path).absolutePath());
}

QString ProgramFolder::file(const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An absolute path such as "/srv/a.ini" is returned unchanged apart from its separators.
    if (QDir::isAbsolutePath(rel))
        return rel;
    return path() + QLatin1Char('/') + rel;
}

} // namespace qen
