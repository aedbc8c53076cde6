#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

namespace qen::test {

// Something other than a plain file at path, in place of what was there: "pipe", "folder" or
// "loop" (a symbolic link that leads back to itself). False when the system refused.
inline bool putInPlaceOfFile(const QString &path, const QString &what)
{
    QFile::remove(path);
    if (what == QLatin1String("pipe"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (what == QLatin1String("folder"))
        return QDir().mkdir(path);
    if (what == QLatin1String("loop"))
        return QFile::link(path, path);
    return false;
}

// What stands at path, in the words of putInPlaceOfFile(); "file" for a plain file, "" for nothing.
inline QString whatStandsAt(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return info.symLinkTarget() == info.absoluteFilePath() ? QStringLiteral("loop") : QStringLiteral("link");
    if (info.isDir())
        return QStringLiteral("folder");
    if (info.isFile())
        return QStringLiteral("file");
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode))
        return QStringLiteral("pipe");
    return QString();
}

} // namespace qen::test
