/*
 * Builds the installed skins as plain value tables: each Palette fills its folder, chooser
 * caption, six colours and decor style. The list order matters because callers take the first
 * entry as the default skin, and main writes every entry in this order.
 */
#include "Palette.h"

namespace qen::skingen {

QList<Palette> Palette::installed()
{
    Palette classic;
    classic.folder = QStringLiteral("Default");
    classic.caption = QStringLiteral("经典蓝");
    classic.deep = QColor(0x16, 0x3d, 0x7a);
    classic.primary = QColor(0x2f, 0x6f, 0xc0);
    classic.light = QColor(0x6f, 0xa3, 0xe6);
    classic.pale = QColor(0xe9, 0xf1, 0xfc);
    classic.accent = QColor(0xf5, 0xa6, 0x23);
    classic.ink = QColor(0x1d, 0x2b, 0x3a);
    classic.decor = Decor::Arcs;

    Palette ocean;
    ocean.folder = QStringLiteral("Ocean");
    ocean.caption = QStringLiteral("海洋");
    ocean.deep = QColor(0x05, 0x4a, 0x58);
    ocean.primary = QColor(0x0c, 0x86, 0x94);
    ocean.light = QColor(0x4c, 0xc3, 0xc9);
    ocean.pale = QColor(0xe3, 0xf6, 0xf4);
    ocean.accent = QColor(0xf4, 0xc9, 0x5d);
    ocean.ink = QColor(0x12, 0x32, 0x3a);
    ocean.decor = Decor::Waves;

    // Copies of both palettes are returned, with the default skin first.
    return {classic, ocean};
}

} // namespace qen::skingen
