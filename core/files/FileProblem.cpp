/*
 * Turns a failed file operation into a Cause, and a Cause into a message for the user. diagnose
 * reads an errno value first and, when it has none or the value settles nothing, inspects the path
 * with stat, statvfs and access; fromEngine maps SQLite extended codes and hands open and I/O
 * failures to diagnose. whyRefused splits a permission refusal into a read-only file, a read-only
 * folder or missing rights. message wraps sentence with an optional prefix, a closing full stop
 * and optional detail in full-width brackets.
 */
#include "FileProblem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace qen::FileProblem {
namespace {

QString folderOf(const QString &path)
{
    // Gives the containing folder as an absolute path, even when path is relative.
    return QFileInfo(path).absolutePath();
}

bool onReadOnlyFileSystem(const QString &path)
{
    struct statvfs fs {};
    // A folder that cannot be queried counts as not read-only.
    return ::statvfs(QFile::encodeName(folderOf(path)).constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY);
}

bool fileSystemFull(const QString &path)
{
    struct statvfs fs {};
    // A failed query counts as not full, so diagnose goes on to the next check.
    if (::statvfs(QFile::encodeName(folderOf(path)).constData(), &fs) != 0)
        return false;
    // Less than a few pages left: what a write needs is not there.
    return qulonglong(fs.f_bavail) * fs.f_frsize < 64 * 1024;
}

bool folderWritable(const QString &path)
{
    return ::access(QFile::encodeName(folderOf(path)).constData(), W_OK) == 0;
}

// A folder the user cannot even look into is no read-only folder: the user has no rights there.
bool folderOpenToUser(const QString &path)
{
    return ::access(QFile::encodeName(folderOf(path)).constData(), R_OK | X_OK) == 0;
}

// Permission refused: the file's own mode, else its folder's (a file is written whole beside
// itself and renamed, a database writes its journal there), else the user's rights.
Cause whyRefused(const QString &path, bool writing)
{
    const QByteArray file = QFile::encodeName(path);
    struct stat st {};
    const bool exists = ::stat(file.constData(), &st) == 0;
    // A file with no write bit for owner, group or others is read-only in itself; a missing file
    // skips this test.
    if (writing && exists && !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return Cause::ReadOnlyFile;
    // A read-only folder only when the file is absent or writable, the folder refuses writes, yet
    // the user can list and enter it.
    if (writing && (!exists || ::access(file.constData(), W_OK) == 0) && !folderWritable(path) && folderOpenToUser(path))
        return Cause::ReadOnlyFolder;
    return Cause::NoPermission;
}

// What sits at path, in words, for a path that is no plain file.
QString kindOf(const QString &path)
{
    struct stat st {};
    // A path that cannot be stat'ed is still called a special file.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("是一个特殊文件");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("是一个文件夹");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("是一个管道");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("是一个套接字");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("是一个设备");
    return QStringLiteral("是一个特殊文件");
}

} // namespace

Cause irregular(const QString &path)
{
    struct stat st {};
    // A symlink loop is reported; any other stat failure, a missing path included, gives Unknown,
    // as does a regular file.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ELOOP ? Cause::LinkLoop : Cause::Unknown;
    return S_ISREG(st.st_mode) ? Cause::Unknown : Cause::NotAFile;
}

Cause diagnose(const QString &path, int systemError, bool writing)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Cause::DiskFull;
    case EROFS:
        return Cause::ReadOnlyFolder;
    case EACCES:
    case EPERM:
        return whyRefused(path, writing);
    // Reading a missing file is Missing outright.
    case ENOENT:
        // A write that found no file meant to make one: only a missing folder is missing.
        if (!writing)
            return Cause::Missing;
        if (!QFileInfo::exists(folderOf(path)))
            return Cause::FolderMissing;
        // Writing with the folder present: falls through to the inspection below.
        break;
    case EIO:
        return Cause::Damaged;
    case ENAMETOOLONG:
        return Cause::NameTooLong;
    case ENOTDIR:
        return Cause::NotAFolder;
    case ELOOP:
        return Cause::LinkLoop;
    case EISDIR:
    case ENXIO:
        return Cause::NotAFile;
    default:
        break;
    }
    // No system error to go by (a library that keeps only its own text): look at the place.
    if (!writing && !QFileInfo::exists(path))
        return Cause::Missing;
    if (writing && !QFileInfo::exists(folderOf(path)))
        return Cause::FolderMissing;
    if (writing && onReadOnlyFileSystem(path))
        return Cause::ReadOnlyFolder;
    if (writing && fileSystemFull(path))
        return Cause::DiskFull;
    const QByteArray file = QFile::encodeName(path);
    // An existing file lacking the access the operation needs is sorted out by whyRefused.
    if (QFileInfo::exists(path) && ::access(file.constData(), writing ? W_OK : R_OK) != 0)
        return whyRefused(path, writing);
    if (writing && !folderWritable(path))
        return folderOpenToUser(path) ? Cause::ReadOnlyFolder : Cause::NoPermission;
    // Unknown lets the caller fall back to its own message.
    return Cause::Unknown;
}

Cause fromEngine(int extendedCode, int systemError, const QString &path, bool writing)
{
    // The low byte is the primary code, so SQLITE_READONLY_DBMOVED lands in the SQLITE_READONLY
    // case and is then matched in full.
    switch (extendedCode & 0xff) {
    case SQLITE_FULL:
        return Cause::DiskFull;
    case SQLITE_READONLY: {
        if (extendedCode == SQLITE_READONLY_DBMOVED)
            return Cause::MovedAway;
        if (onReadOnlyFileSystem(path))
            return Cause::ReadOnlyFolder;
        // A read-only engine error concerns writing whatever the caller passed.
        return whyRefused(path, true);
    }
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Cause::Damaged;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Cause::NoPermission;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: {
        const Cause cause = diagnose(path, systemError, writing);
        // An I/O error with no file cause is taken as damage; an open failure stays Unknown.
        return cause == Cause::Unknown && (extendedCode & 0xff) == SQLITE_IOERR ? Cause::Damaged : cause;
    }
    default:
        return Cause::Unknown;
    }
}

QString sentence(Cause cause, const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString folder = QDir::toNativeSeparators(folderOf(path));
    switch (cause) {
    case Cause::DiskFull:
        return QStringLiteral("磁盘空间已满，文件 \"%1\" 写不下了。请腾出磁盘空间后再试").arg(file);
    case Cause::ReadOnlyFile:
        return QStringLiteral("文件 \"%1\" 是只读的。请去掉它的只读属性后再试").arg(file);
    case Cause::ReadOnlyFolder:
        return QStringLiteral("文件 \"%1\" 所在的文件夹 \"%2\" 是只读的。请让这个文件夹可以写入后再试").arg(file, folder);
    case Cause::NoPermission:
        return QStringLiteral("当前用户没有权限读写文件 \"%1\"。请让当前用户可以读写它后再试").arg(file);
    case Cause::Missing:
        return QStringLiteral("找不到文件 \"%1\"").arg(file);
    case Cause::Damaged:
        return QStringLiteral("文件 \"%1\" 已损坏或无法读出。请从备份还原这个文件").arg(file);
    case Cause::NameTooLong:
        return QStringLiteral("文件名 \"%1\" 太长，系统无法保存这个文件").arg(file);
    case Cause::NotAFolder:
        return QStringLiteral("文件 \"%1\" 的路径中有一部分是文件而不是文件夹。请移走那个同名的文件后再试").arg(file);
    case Cause::FolderMissing:
        return QStringLiteral("文件 \"%1\" 要放入的文件夹 \"%2\" 不存在。请建立这个文件夹或重新安装程序后再试").arg(file, folder);
    case Cause::MovedAway:
        return QStringLiteral("文件 \"%1\" 在程序运行时被移动、删除或替换了，修改没有保存。请把文件放回原处后重新启动程序").arg(file);
    case Cause::NotAFile:
        return QStringLiteral("\"%1\" %2，不是普通文件，程序没有读写它。请在这个位置放一个普通文件或删除它").arg(file, kindOf(path));
    case Cause::LinkLoop:
        return QStringLiteral("\"%1\" 是一个绕回自身的符号链接，指不到任何文件。请删除这个链接或让它指向一个真正的文件").arg(file);
    case Cause::Unknown:
        break;
    }
    // Unknown gets the generic sentence.
    return QStringLiteral("文件 \"%1\" 无法读写").arg(file);
}

QString message(const QString &what, Cause cause, const QString &path, const QString &detail)
{
    // With what "成交记录没有导出", the result reads what, "：", the sentence, "。", then "（detail）" when
    // detail is given.
    QString text = what.isEmpty() ? sentence(cause, path) : what + QStringLiteral("：") + sentence(cause, path);
    text += QStringLiteral("。");
    if (!detail.isEmpty())
        text += QStringLiteral("（%1）").arg(detail);
    return text;
}

} // namespace qen::FileProblem
