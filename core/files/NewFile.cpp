#include "NewFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qen {
namespace {

// Renames from to to unless to exists, in one step, so two programs can never take one name.
// 0 on success, else the errno (EEXIST: the name is taken).
int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // A file system without that rename: a second hard link fails on a taken name too.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    // Nor hard links (some removable media): look, then rename.
    if (QFile::exists(QFile::decodeName(to)))
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

bool syncToDisk(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

NewFile::~NewFile()
{
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
}

bool NewFile::create(const QString &folder, const QString &stem, const QString &suffix)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    QTemporaryFile file(dir.absoluteFilePath(QLatin1Char('.') + stem + QStringLiteral(".XXXXXX") + suffix + QStringLiteral(".part")));
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    m_folder = dir.absolutePath();
    m_temporary = file.fileName();
    return true;
}

QString NewFile::publish(const std::function<QString(int attempt)> &nameFor, int tries)
{
    if (m_temporary.isEmpty())
        return QString();
    const QByteArray from = QFile::encodeName(m_temporary);
    if (!syncToDisk(from))
        return QString();
    for (int n = 1; n <= tries; ++n) {
        const QString target = m_folder + QLatin1Char('/') + nameFor(n);
        const int error = renameNoReplace(from, QFile::encodeName(target));
        if (error == 0) {
            m_temporary.clear();
            return target;
        }
        if (error != EEXIST)
            break;
    }
    return QString();
}

QString NewFile::numberedName(const QString &base, int n, const QString &suffix)
{
    return n == 1 ? base + suffix : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
}

} // namespace qen
