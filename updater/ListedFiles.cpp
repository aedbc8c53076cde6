/*
 * Checks and reads what the update list says about each file: whether a listed name may be stored
 * under the update folder, the listed change time, a local file's change time cut to whole
 * seconds, and a file's SHA-256. Each helper stands alone and reports failure by an empty or false
 * result rather than by an error.
 */
#include "ListedFiles.h"

#include "PartialDownloadRecord.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qen::updater {
namespace {
// Strips from the end only, and keeps going until neither is left: "a. ." becomes "a", while "..."
// or " " becomes empty.
QString withoutTrailingDotsAndBlanks(QString part)
{
    while (!part.isEmpty() && (part.endsWith(QLatin1Char('.')) || part.endsWith(QLatin1Char(' '))))
        part.chop(1);
    return part;
}
} // namespace

ListedName checkListedName(const QString &name, const QString &updateDir)
{
    ListedName result;
    QString rel = name;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.isEmpty() || rel.startsWith(QLatin1Char('/')))
        return result;
    // A letter followed by a colon, as in "C:x" or "c:/x", names a drive, whether or not a
    // separator follows.
    if (rel.size() >= 2 && rel[1] == QLatin1Char(':') && rel[0].isLetter())
        return result;
    for (const QChar c : rel)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return result;
    // Splitting keeps empty parts, so "a//b" and a trailing "/" are refused by the loop below as
    // well.
    const QStringList parts = rel.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        // ".. " or ". ." is ".." or "." where trailing dots and blanks are dropped.
        if (withoutTrailingDotsAndBlanks(part).isEmpty())
            return result;
    }
    const QString last = withoutTrailingDotsAndBlanks(parts.last());
    // pathFor and partPathFor of an empty name give just the suffixes, so a name ending in either
    // side-file suffix is refused.
    if (last.endsWith(PartialDownloadRecord::pathFor(QString()), Qt::CaseInsensitive)
        || last.endsWith(PartialDownloadRecord::partPathFor(QString()), Qt::CaseInsensitive))
        return result;
    // Downloaded over the list, the file would decide the rest of the run and the finish.
    if (parts.size() == 1 && last.compare(QString::fromUtf16(kListFileName), Qt::CaseInsensitive) == 0)
        return result;
    // A second guard after the part checks: the cleaned path must lie strictly under the update
    // folder. For example, updateDir "C:/app/update" and "bin/x.dll" give
    // "C:/app/update/bin/x.dll".
    const QString base = QDir::cleanPath(updateDir);
    const QString local = QDir::cleanPath(base + QLatin1Char('/') + rel);
    if (!local.startsWith(base + QLatin1Char('/')))
        return result;
    result.ok = true;
    result.relative = rel;
    result.localPath = local;
    return result;
}

std::optional<QDateTime> parseListedTime(const QString &text)
{
    const QString t = text.simplified();
    // The formats are tried from the longest down. Single-letter fields also take unpadded
    // numbers, and simplified() collapses repeated blanks between the date and the time.
    for (const char *format : {"yyyy-M-d H:m:s", "yyyy-M-d H:m", "yyyy-M-d"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    return std::nullopt;
}

bool LocalFileTime(const QString &path, QDateTime *time)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    QDateTime t = info.lastModified();
    if (!t.isValid())
        return false;
    // Milliseconds are dropped so that the local time has the same whole-second precision as the
    // listed time.
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    *time = t;
    return true;
}

QString fileSha256(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the whole file through the device. A read error gives an empty result, just
    // like an open failure.
    if (!hash.addData(&f))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace qen::updater
