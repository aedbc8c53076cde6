#include "CustomerPhotos.h"

#include "files/NewFile.h"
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
    // Exactly that name: a photo of another letter case is another customer's.
    const QString exact = folder() + name;
    return QFileInfo(exact).isFile() ? exact : QString();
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
    const QString name = QFileInfo(source).fileName();
    if (nameOut)
        *nameOut = name;
    if (!isPlainName(name) || !QDir(folder()).exists())
        return false;
    // A photo of that name is never replaced.
    if (!path(name).isEmpty())
        return false;
    bool taken = false;
    const QString problem = NewFile::copyIn(source, folder(), name, &taken);
    if (failure)
        *failure = problem;
    return problem.isEmpty() && !taken;
}

} // namespace qen
