#pragma once

#include "Palette.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace qen::skingen {

// Writes the pictures of the skins and the default photos into a program folder.
class SkinWriter final
{
public:
    explicit SkinWriter(const QString &programFolder);

    // Every picture of the skin into QenSkin/<folder>/red/.
    void writeSkin(const Palette &pal);
    // QvLogoB.jpg and QvLogoG.jpg into Image/.
    void writeDefaultPhotos();
    // One line per file that could not be written; empty when all went well.
    QStringList errors() const { return m_errors; }

private:
    void save(const QImage &image, const QString &relativePath, const char *format, int quality = -1);

    QString m_folder;
    QStringList m_errors;
};

} // namespace qen::skingen
