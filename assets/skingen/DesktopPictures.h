#pragma once

#include "Glyphs.h"
#include "Palette.h"

#include <QImage>

namespace qen::skingen {

// The pictures of the home desktop.
class DesktopPictures final
{
public:
    // "Top.png": the banner along the desktop's 81-pixel head; wide enough for a maximised window.
    static QImage banner(const Palette &pal);
    // "Form1.png": the function map's picture, laid at (33, 8) of the map under its fourteen icons;
    // the three grouped areas sit under the icon positions the map uses.
    static QImage functionMap(const Palette &pal);
    // "now_03.png", "now_06.png", "now_08.png": headings above the three grids of the day.
    static QImage heading(const Palette &pal, Glyphs::Glyph glyph, const QString &title);

    static constexpr int BannerWidth = 1920;
    static constexpr int BannerHeight = 81;
    static constexpr int HeadingWidth = 238;
    static constexpr int HeadingHeight = 38;
};

} // namespace qen::skingen
