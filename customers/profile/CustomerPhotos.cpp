#include "CustomerPhotos.h"

#include "files/FileProblem.h"
#include "files/NewFile.h"
#include "files/StoredPath.h"
#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>

namespace qen {
namespace {

// A stored name is a bare file name; anything that points elsewhere is not a photo of ours.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

bool sameBytes(const QString &a, const QString &b)
{
    QFile first(a), second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    while (!first.atEnd())
        if (first.read(1 << 16) != second.read(1 << 16))
            return false;
    return true;
}

} // namespace

QString CustomerPhotos::folder()
{
    return ProgramFolder::file(QStringLiteral("Image/"));
}

QString CustomerPhotos::defaultName(bool male)
{
    return male ? QStringLiteral("QvLogoB.jpg") : QStringLiteral("QvLogoG.jpg");
}

QString CustomerPhotos::path(const QString &name)
{
    // Exactly that name: a photo of another letter case is another customer's.
    const QString exact = StoredPath::resolve(folder(), name, StoredPath::Depth::PlainName);
    return !exact.isEmpty() && QFileInfo(exact).isFile() ? exact : QString();
}

QPixmap CustomerPhotos::loadExact(const QString &name)
{
    const QString file = path(name);
    if (file.isEmpty())
        return {};
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    return QPixmap::fromImage(reader.read());
}

QPixmap CustomerPhotos::load(const QString &name, bool male)
{
    QPixmap pixmap = loadExact(name);
    if (pixmap.isNull())
        pixmap = loadExact(defaultName(male));
    return pixmap;
}

bool CustomerPhotos::copyIn(const QString &source, QString *nameOut, QString *failure)
{
    const QFileInfo chosen(source);
    const QString name = chosen.fileName();
    if (!isPlainName(name))
        return false;
    if (!QDir(folder()).exists()) {
        if (failure)
            *failure = FileProblem::message(QStringLiteral("复制没有完成，什么也没有添加"), FileProblem::Cause::FolderMissing,
                                            folder() + name);
        return false;
    }
    const QString suffix = chosen.suffix().isEmpty() ? QString() : QLatin1Char('.') + chosen.suffix();
    const QString base = name.left(name.size() - suffix.size());
    // The same picture chosen again keeps the name it was given, "p.jpg" or "p (2).jpg".
    const QRegularExpression series(QStringLiteral("^%1( \\(\\d+\\))?%2$")
                                        .arg(QRegularExpression::escape(base), QRegularExpression::escape(suffix)),
                                    QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder());
    QSet<QString> taken;
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (series.match(entry).hasMatch() && sameBytes(dir.filePath(entry), source)) {
            *nameOut = entry;
            return true;
        }
        taken.insert(entry.toLower());
    }
    // Another customer's photo may hold the name: this one takes the next free one. Windows names
    // ignore case, so "A.jpg" beside "a.jpg" counts as taken.
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = NewFile::numberedName(base, n, suffix);
        if (taken.contains(candidate.toLower()))
            continue;
        bool nameTaken = false;
        const QString problem = NewFile::copyIn(source, folder(), candidate, &nameTaken);
        if (!problem.isEmpty()) {
            if (failure)
                *failure = problem;
            return false;
        }
        if (!nameTaken) {
            *nameOut = candidate;
            return true;
        }
    }
    return false;
}

} // namespace qen
