/*
 * Draws the two start pictures at fixed pixel sizes from one palette. Each fills a canvas with a
 * palette colour, covers it with a gradient and the skin's decor, then places the logo mark, two
 * shadowed title lines, a thin accent rule and a small caption at fixed coordinates. The splash
 * keeps a dark translucent band along its bottom for the progress text; the login header runs its
 * gradient left to right and ends in an accent strip on its lower edge. All coordinates assume the
 * canvas sizes given here, so changing a size means moving every rectangle.
 */
#include "StartupPictures.h"

#include "PaintKit.h"

#include <QPainter>

namespace qen::skingen {

QImage StartupPictures::splash(const Palette &pal)
{
    // The fill colour is fully covered by the gradient drawn next.
    QImage image = PaintKit::canvas(579, 295, pal.deep);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(0, 0, 579, 295);
    // Top to bottom from primary to deep, so the lower part, where the band sits, is already the
    // darkest.
    PaintKit::fillVertical(p, all, pal.primary, pal.deep);
    // Strength 1.2 makes the ornament stronger than the default 1.0 used on the login header.
    PaintKit::paintDecor(p, all, pal, 1.2);

    PaintKit::drawLogoMark(p, QRectF(44, 58, 78, 78), pal);
    PaintKit::drawShadowedText(p, QRectF(142, 48, 420, 56), QStringLiteral("Quenvar 9.1"),
                               PaintKit::font(46, true), Qt::white);
    PaintKit::drawShadowedText(p, QRectF(144, 104, 420, 40), QStringLiteral("客情管理系统"),
                               PaintKit::font(30), Qt::white);
    // The 64 x 3 rule starts at x = 146, the same left edge as the caption below it.
    p.fillRect(QRectF(146, 152, 64, 3), pal.accent);
    PaintKit::drawText(p, QRectF(146, 164, 420, 24), QStringLiteral("客户资料 · 拜访计划 · 成交记录 · 销售目标"),
                       PaintKit::font(15), PaintKit::withAlpha(Qt::white, 215));

    // The band under the splash's own progress text.
    p.fillRect(QRectF(0, 232, 579, 63), PaintKit::withAlpha(pal.deep.darker(150), 190));
    // A one-pixel translucent white line along the band's top edge at y = 232; the band itself
    // runs to the bottom, 232 + 63 = 295.
    p.fillRect(QRectF(0, 232, 579, 1), PaintKit::withAlpha(Qt::white, 60));
    // Right-aligned in a box ending at x = 564, leaving 15 px to the right edge of the 579-px
    // picture.
    PaintKit::drawText(p, QRectF(300, 262, 264, 24), QStringLiteral("版本 9.1"), PaintKit::font(12),
                       PaintKit::withAlpha(Qt::white, 170), Qt::AlignRight | Qt::AlignVCenter);
    return image;
}

QImage StartupPictures::loginHeader(const Palette &pal)
{
    QImage image = PaintKit::canvas(426, 161, pal.primary);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(0, 0, 426, 161);
    // Darkest at the left, behind the logo and the white titles, lightening toward the right.
    PaintKit::fillHorizontal(p, all, pal.deep, pal.light);
    PaintKit::paintDecor(p, all, pal);

    PaintKit::drawLogoMark(p, QRectF(30, 42, 62, 62), pal);
    PaintKit::drawShadowedText(p, QRectF(108, 34, 300, 44), QStringLiteral("Quenvar 9.1"),
                               PaintKit::font(34, true), Qt::white);
    PaintKit::drawShadowedText(p, QRectF(110, 78, 300, 30), QStringLiteral("客情管理系统"),
                               PaintKit::font(21), Qt::white);
    // A 3-px accent strip on the last rows, y 158 to 161.
    p.fillRect(QRectF(0, 158, 426, 3), pal.accent);
    // The 412-px box right-aligned leaves a 14-px margin from the 426-px edge.
    PaintKit::drawText(p, QRectF(0, 128, 412, 24), QStringLiteral("用户登录"), PaintKit::font(13),
                       PaintKit::withAlpha(Qt::white, 220), Qt::AlignRight | Qt::AlignVCenter);
    return image;
}

} // namespace qen::skingen
