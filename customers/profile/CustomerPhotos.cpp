#include "CustomerPhotos.h"

#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace qen {
namespace {

// A stored name is a bare file name; anything that points elsewhere is not a photo of ours.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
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
    if (!isPlainName(name))
        return {};
    const QString exact = folder() + name;
    if (QFileInfo(exact).isFile())
        return exact;
    // Photos copied from the other platform may differ in letter case.
    const QDir dir(folder());
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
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

bool CustomerPhotos::copyIn(const QString &source, QString *nameOut)
{
    const QString name = QFileInfo(source).fileName();
    if (nameOut)
        *nameOut = name;
    if (!isPlainName(name) || !QDir(folder()).exists())
        return false;
    // Windows names ignore case: "A.jpg" beside "a.jpg" is the same file there.
    if (!path(name).isEmpty())
        return false;
    // QFile::copy refuses an existing target, as the photo button must.
    return QFile::copy(source, folder() + name);
}

} // namespace qen
