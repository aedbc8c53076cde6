#include "NewFile.h"
#include "FileProblem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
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

// The hidden folder beside the files, where temporaries are written: everything in it is some
// program's unfinished file, so its leftovers can be cleared without guessing from names.
const QString kOwnFolder = QStringLiteral(".quenvar-unfinished");

// A program writing a temporary file holds a shared lock on the hidden folder, at a byte that
// stands for the file's tag (the part of its name before the first "."): the lock follows the
// name and the files a writer puts beside it, whatever the writer does with them, and the system
// drops it when the program ends, killed or not. Two tags may share a byte; then a leftover
// merely waits for a later clean-up.
QString tagOf(const QString &name)
{
    return name.section(QLatin1Char('.'), 0, 0);
}

off_t tagSlot(const QString &tag)
{
    quint32 h = 2166136261u;
    for (const char c : tag.toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return off_t(h & 0x7fffffff);
}

bool lockSlot(int folderFd, off_t slot, short type, int command)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = slot;
    lock.l_len = 1;
    return ::fcntl(folderFd, command, &lock) == 0;
}

bool heldByARunningProgram(int folderFd, const QString &name)
{
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = tagSlot(tagOf(name));
    probe.l_len = 1;
    // When the question cannot be asked, the file counts as held: it stays.
    return ::fcntl(folderFd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
}

QString randomTag()
{
    static const char chars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(chars[QRandomGenerator::global()->bounded(int(sizeof chars) - 1)]);
    return tag;
}

} // namespace

NewFile::~NewFile()
{
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
    if (m_ownFolderFd >= 0) {
        ::close(m_ownFolderFd);   // drops the lock on the name
        removeOwnFolderWhenEmpty();
    }
}

bool NewFile::openOwnFolder()
{
    // Another program may remove the hidden folder, empty, between our making and opening it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (::mkdir(QFile::encodeName(m_ownFolder).constData(), 0777) != 0 && errno != EEXIST) {
            m_lastError = errno;
            return false;
        }
        m_ownFolderFd = ::open(QFile::encodeName(m_ownFolder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_ownFolderFd >= 0)
            return true;
        m_lastError = errno;
        if (m_lastError != ENOENT)
            return false;
    }
    return false;
}

bool NewFile::create(const QString &folder, const QString &stem, const QString &suffix)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        m_lastError = errno ? errno : EACCES;
        return false;
    }
    m_folder = dir.absolutePath();
    m_ownFolder = m_folder + QLatin1Char('/') + kOwnFolder;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (m_ownFolderFd < 0 && !openOwnFolder())
            return false;
        if (attempt == 0)
            removeLeftovers();
        const QString tag = randomTag();
        const QString name = tag + QLatin1Char('.') + stem + suffix;
        const off_t slot = tagSlot(tag);
        // The name is held before the file exists, so no clean-up can take it in between.
        if (!lockSlot(m_ownFolderFd, slot, F_RDLCK, F_OFD_SETLK)) {
            m_lastError = errno;
            return false;
        }
        const int fd = ::openat(m_ownFolderFd, QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            m_temporary = m_ownFolder + QLatin1Char('/') + name;
            return true;
        }
        m_lastError = errno;
        lockSlot(m_ownFolderFd, slot, F_UNLCK, F_OFD_SETLK);
        if (m_lastError == ENOENT) {
            // The hidden folder went, empty, under us: make it again.
            ::close(m_ownFolderFd);
            m_ownFolderFd = -1;
            continue;
        }
        if (m_lastError != EEXIST)
            return false;
    }
    return false;
}

void NewFile::removeLeftovers()
{
    const QDir dir(m_ownFolder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!heldByARunningProgram(m_ownFolderFd, name))
            ::unlinkat(m_ownFolderFd, QFile::encodeName(name).constData(), 0);
    }
}

void NewFile::removeOwnFolderWhenEmpty()
{
    // Fails while any program's file is in it, which is as it should be.
    ::rmdir(QFile::encodeName(m_ownFolder).constData());
}

QString NewFile::publish(const std::function<QString(int attempt)> &nameFor, int tries)
{
    if (m_temporary.isEmpty())
        return QString();
    const QByteArray from = QFile::encodeName(m_temporary);
    if (!syncToDisk(from)) {
        m_lastError = errno;
        return QString();
    }
    for (int n = 1; n <= tries; ++n) {
        const QString target = m_folder + QLatin1Char('/') + nameFor(n);
        const int error = renameNoReplace(from, QFile::encodeName(target));
        if (error == 0) {
            m_temporary.clear();
            return target;
        }
        m_lastError = error;
        if (error != EEXIST)
            break;
    }
    return QString();
}

QString NewFile::numberedName(const QString &base, int n, const QString &suffix)
{
    return n == 1 ? base + suffix : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
}

QString NewFile::copyIn(const QString &source, const QString &folder, const QString &name, bool *taken)
{
    *taken = false;
    const QString target = QDir(folder).absoluteFilePath(name);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        const int error = errno;
        return FileProblem::message(QStringLiteral("无法读取要复制的文件"), FileProblem::diagnose(source, error, false), source,
                                    in.errorString());
    }
    const auto failedWriting = [&](int error) {
        return FileProblem::message(QStringLiteral("复制没有完成，什么也没有添加"), FileProblem::diagnose(target, error, true), target,
                                    QString::fromLocal8Bit(::strerror(error)));
    };
    NewFile copy;
    // The temporary name must fit where the final one just fits.
    if (!copy.create(folder, name.left(60), QString()))
        return failedWriting(copy.lastError());
    const int out = ::open(QFile::encodeName(copy.temporaryPath()).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (out < 0)
        return failedWriting(errno);
    int error = 0;
    QByteArray block;
    while (error == 0 && !(block = in.read(1 << 16)).isEmpty()) {
        for (qsizetype done = 0; done < block.size();) {
            const ssize_t n = ::write(out, block.constData() + done, size_t(block.size() - done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            done += n;
        }
    }
    if (error == 0 && in.error() != QFileDevice::NoError) {
        ::close(out);
        return FileProblem::message(QStringLiteral("无法读取要复制的文件"), FileProblem::diagnose(source, EIO, false), source,
                                    in.errorString());
    }
    // The copy keeps the source's permissions, as a copy in the file manager does.
    struct stat sourceStat {};
    if (::fstat(in.handle(), &sourceStat) == 0)
        ::fchmod(out, sourceStat.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID));
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return failedWriting(error);
    if (copy.publish([&](int) { return name; }, 1).isEmpty()) {
        if (copy.lastError() == EEXIST) {
            *taken = true;
            return QString();
        }
        return failedWriting(copy.lastError());
    }
    return QString();
}

} // namespace qen
