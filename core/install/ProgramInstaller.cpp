/*
 * Lays out a program folder by copying the built programs and then the staged shipped files into a
 * destination. A file already there survives only when it is a user file. The database versions in
 * dest/data are read before anything is copied, and the standard folders are made afterwards.
 * Those versions are then handed to the database upgrade, so it compares against what the folder
 * held before this run.
 */
#include "ProgramInstaller.h"
#include "DatabaseFiles.h"

#include "store/DbError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace qen {

ProgramInstaller::ProgramInstaller(const QString &programsDir, const QString &stageDir)
    : m_programs(programsDir), m_stage(stageDir)
{
}

// Folders match by prefix and files match by the whole relative path, both ignoring case:
// "DATA/a.db" counts as a user file, but "sub/setup.ini" and "database.db" do not. The path must
// use "/" separators, which relativeFilePath returns.
bool ProgramInstaller::isUserFile(const QString &relativePath)
{
    static const QStringList userFolders = {QStringLiteral("data/"), QStringLiteral("Image/"),
                                            QStringLiteral("Documents/"), QStringLiteral("template/"),
                                            QStringLiteral("update/")};
    static const QStringList userFiles = {QStringLiteral("setup.ini"), QStringLiteral("chis.ini"),
                                          QStringLiteral("QenSkin/skin.ini")};
    for (const QString &f : userFolders)
        if (relativePath.startsWith(f, Qt::CaseInsensitive))
            return true;
    for (const QString &f : userFiles)
        if (relativePath.compare(f, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void ProgramInstaller::copyTree(const QString &from, const QString &to, const QString &relBase) const
{
    // Hidden entries are copied too. Folders are visited as well, so empty source folders still
    // appear in the destination.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = relBase + QDir(from).relativeFilePath(src);
        const QString dst = to + QLatin1Char('/') + rel;
        if (it.fileInfo().isDir()) {
            QDir().mkpath(dst);
            continue;
        }
        // QFile::copy will not overwrite, so a replaceable file is removed first. Because the
        // programs tree is copied before the stage, a user file first placed by the programs tree
        // in this run is then kept over the staged one.
        if (QFileInfo::exists(dst)) {
            if (isUserFile(rel))
                continue;
            QFile::remove(dst);
        }
        QDir().mkpath(QFileInfo(dst).absolutePath());
        // A failed copy stops the whole install, and files already copied stay in place.
        if (!QFile::copy(src, dst))
            throw DbError(QStringLiteral("无法复制 \"%1\" 到 \"%2\"").arg(src, dst));
        // setup.ini will hold the remembered login: its owner alone reads it.
        if (rel.compare(QLatin1String("setup.ini"), Qt::CaseInsensitive) == 0)
            QFile(dst).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        else
            QFile(dst).setPermissions(QFile(src).permissions() | QFileDevice::WriteOwner);
    }
}

void ProgramInstaller::installTo(const QString &dest) const
{
    // A database this installer refuses (a newer installation's, a foreign file) stops it before
    // the programs that would refuse it too are put in place.
    const QString data = dest + QStringLiteral("/data");
    const QHash<QString, int> before = DatabaseFiles::versions(data);
    QDir().mkpath(dest);
    if (!m_programs.isEmpty() && QFileInfo(m_programs).isDir())
        copyTree(m_programs, dest, QString());
    if (QFileInfo(m_stage).isDir())
        copyTree(m_stage, dest, QString());
    // These folders are made even when neither tree has them, so an install from empty sources
    // still yields the full layout.
    for (const char *folder : {"data", "Image", "Documents", "template", "update", "QenSkin"})
        QDir().mkpath(dest + QLatin1Char('/') + QLatin1String(folder));
    DatabaseFiles::upgrade(data, before);
}

} // namespace qen
