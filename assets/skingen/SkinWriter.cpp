/*
 * Turns palettes into image files under one program folder. writeSkin draws each picture of a skin
 * and saves it as PNG in the skin's red folder; writeDefaultPhotos saves the two photos as JPG.
 * Every file goes through save, which builds the full path, creates the folder, drops the alpha
 * channel and writes atomically. A failed file is recorded in m_errors and the rest still go
 * ahead, so a caller reads errors() only after all writes.
 */
#include "SkinWriter.h"

#include "CustomerDeskPictures.h"
#include "DefaultPhotos.h"
#include "DesktopPictures.h"
#include "StartupPictures.h"
#include "WindowBanners.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace qen::skingen {

SkinWriter::SkinWriter(const QString &programFolder)
    : m_folder(programFolder)
{
}

void SkinWriter::writeSkin(const Palette &pal)
{
    using G = Glyphs::Glyph;
    // For the folder "Ocean" this is "QenSkin/Ocean/red/"; save puts the program folder in front
    // of it.
    const QString red = QStringLiteral("QenSkin/") + pal.folder + QStringLiteral("/red/");
    // Every skin picture is PNG with the default quality, so only the drawing and file name differ
    // per line.
    const auto png = [&](const QImage &image, const char *name) {
        save(image, red + QString::fromLatin1(name), "PNG");
    };
    png(StartupPictures::splash(pal), "LoadLogo.png");
    png(StartupPictures::loginHeader(pal), "Quenvar.png");
    png(DesktopPictures::functionMap(pal), "Form1.png");
    png(DesktopPictures::banner(pal), "Top.png");
    png(DesktopPictures::heading(pal, G::Calendar, QStringLiteral("今日拜访计划")), "now_03.png");
    png(DesktopPictures::heading(pal, G::Gift, QStringLiteral("今日客户事件")), "now_06.png");
    png(DesktopPictures::heading(pal, G::Clock, QStringLiteral("今日日程提醒")), "now_08.png");
    png(WindowBanners::motivation(pal), "Jl.png");
    png(WindowBanners::goals(pal), "Mb.png");
    png(CustomerDeskPictures::header(pal), "TopLoGo.png");
    png(CustomerDeskPictures::emptyNotice(pal), "Lr.png");
    png(CustomerDeskPictures::selectedCard(pal), "Topimage.png");
    png(CustomerDeskPictures::cardBackground(pal), "Downimage.png");
}

void SkinWriter::writeDefaultPhotos()
{
    // Quality 92 applies to both photos; the skin PNGs use -1, the format's default.
    save(DefaultPhotos::male(), QStringLiteral("Image/QvLogoB.jpg"), "JPG", 92);
    save(DefaultPhotos::female(), QStringLiteral("Image/QvLogoG.jpg"), "JPG", 92);
}

void SkinWriter::save(const QImage &image, const QString &relativePath, const char *format, int quality)
{
    const QString path = m_folder + QLatin1Char('/') + relativePath;
    // mkpath creates any missing parents; on failure this one file is skipped and recorded.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        m_errors << QStringLiteral("cannot create the folder of ") + path;
        return;
    }
    // Every picture is opaque; without an alpha channel the files are smaller.
    const QImage out = image.convertToFormat(QImage::Format_RGB32);
    // Written whole and renamed, so an interrupted build never leaves half a picture behind.
    QSaveFile file(path);
    // Short-circuit order: if open fails nothing is written, and if save fails commit is never
    // called, so QSaveFile drops its temporary file.
    if (!file.open(QIODevice::WriteOnly) || !out.save(&file, format, quality) || !file.commit())
        m_errors << QStringLiteral("cannot write ") + path;
}

} // namespace qen::skingen
