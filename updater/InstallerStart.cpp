/*
 * Decides whether a downloaded installer may be started and starts it detached, unless a
 * process-wide hook set by tests records the start instead. check() needs a complete file first,
 * then a digest match when one is listed, and then an https origin.
 */
#include "InstallerStart.h"

#include "ListedFiles.h"
#include "PartialDownloadRecord.h"
#include "settings/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace qen::updater {
namespace {
// A function-local static, so the hook exists on first use; an empty hook means a real start.
InstallerStart::StartHook &hook()
{
    static InstallerStart::StartHook h;
    return h;
}
} // namespace

void InstallerStart::setStartHook(StartHook h)
{
    hook() = std::move(h);
}

InstallerStart::Check InstallerStart::check(const QString &localPath, const QString &version, const QString &sha256,
                                            bool listOverHttps)
{
    if (!PartialDownloadRecord::isComplete(localPath, version))
        return Check::Incomplete;
    // The listed digest is trimmed and lowercased; an empty one skips the digest test.
    const QString wanted = sha256.trimmed().toLower();
    if (!wanted.isEmpty()) {
        if (fileSha256(localPath) != wanted)
            return Check::DigestMismatch;
        // A match against a list fetched over https is enough; otherwise the file's own record
        // decides.
        if (listOverHttps)
            return Check::Verified;
    }
    return PartialDownloadRecord::read(localPath).overHttps ? Check::Verified : Check::Unverified;
}

bool InstallerStart::start(const QString &localPath)
{
    const QFileInfo info(localPath);
    if (!info.isFile())
        return false;
    const QString program = info.absoluteFilePath();
    // Owner read and execute bits are added to the existing permissions.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    const QString workingDir = ProgramFolder::path();
    if (hook()) {
        hook()(program, workingDir);
        return true;
    }
    return QProcess::startDetached(program, {}, workingDir);
}

} // namespace qen::updater
