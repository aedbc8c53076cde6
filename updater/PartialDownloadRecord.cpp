/*
 * Stores and reads the small side record of a downloaded file as three text lines: the version,
 * the total length (empty when unknown) and "https" or "http". isComplete compares that record
 * with the file's actual size.
 */
#include "PartialDownloadRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qen::updater {

QString PartialDownloadRecord::pathFor(const QString &localPath)
{
    return localPath + QStringLiteral(".dlinfo");
}

QString PartialDownloadRecord::partPathFor(const QString &localPath)
{
    return localPath + QStringLiteral(".part");
}

// A missing or unreadable record gives the defaults: empty version, total -1 and overHttps false.
// With total -1, isComplete is false.
PartialDownloadRecord PartialDownloadRecord::read(const QString &localPath)
{
    PartialDownloadRecord r;
    QFile f(pathFor(localPath));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QStringList lines = QString::fromUtf8(f.read(4096)).split(QLatin1Char('\n'));
    r.version = lines.value(0);
    bool ok = false;
    const qint64 total = lines.value(1).toLongLong(&ok);
    // A negative or non-numeric second line means unknown: "-5" and "" both give -1.
    r.total = ok && total >= 0 ? total : -1;
    r.overHttps = lines.value(2) == QLatin1String("https");
    return r;
}

bool PartialDownloadRecord::write(const QString &localPath) const
{
    // QSaveFile replaces the old record only at commit, so a write that fails leaves the previous
    // record whole.
    QSaveFile f(pathFor(localPath));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((version + QLatin1Char('\n') + (total >= 0 ? QString::number(total) : QString()) + QLatin1Char('\n')
             + (overHttps ? QStringLiteral("https") : QStringLiteral("http")) + QLatin1Char('\n'))
                .toUtf8());
    return f.commit();
}

bool PartialDownloadRecord::isComplete(const QString &localPath, const QString &version)
{
    const QFileInfo info(localPath);
    if (!info.isFile())
        return false;
    const PartialDownloadRecord r = read(localPath);
    // For example, a record with total 1000 and a 1000-byte file of the same version is complete.
    // A 999-byte file, or a total of -1, is not.
    return r.version == version && r.total >= 0 && info.size() == r.total;
}

} // namespace qen::updater
