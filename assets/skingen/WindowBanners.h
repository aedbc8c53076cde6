#pragma once

#include "Glyphs.h"
#include "Palette.h"

#include <QImage>

namespace qen::skingen {

// Banners across the head of two list windows; both windows stretch them to 637 x 70.
class WindowBanners final
{
public:
    static QImage motivation(const Palette &pal); // "Jl.png"
    static QImage goals(const Palette &pal);      // "Mb.png"

    static constexpr int Width = 637;
    static constexpr int Height = 70;

private:
    static QImage banner(const Palette &pal, Glyphs::Glyph glyph, const QString &title, const QString &subtitle);
};

} // namespace qen::skingen
