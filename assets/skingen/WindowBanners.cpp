/*
 * Draws the two list-window banners through one private layout. motivation and goals pass only
 * their glyph, title and subtitle to banner, which draws the gradient, decor, an accent badge and
 * two lines of text at fixed positions on a Width x Height canvas.
 */
#include "WindowBanners.h"

#include "PaintKit.h"

#include <QPainter>

namespace qen::skingen {

QImage WindowBanners::motivation(const Palette &pal)
{
    return banner(pal, Glyphs::Glyph::Star, QStringLiteral("自我激励系统"),
                  QStringLiteral("写给自己的激励话语，会轮流出现在首页"));
}

QImage WindowBanners::goals(const Palette &pal)
{
    return banner(pal, Glyphs::Glyph::Target, QStringLiteral("目标系统"),
                  QStringLiteral("设定客户数、销售额与订单目标，随时查看完成情况"));
}

QImage WindowBanners::banner(const Palette &pal, Glyphs::Glyph glyph, const QString &title, const QString &subtitle)
{
    // The picture is already 637 x 70, the size both windows stretch it to.
    QImage image = PaintKit::canvas(Width, Height, pal.deep);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(0, 0, Width, Height);
    PaintKit::fillHorizontal(p, all, pal.primary, pal.light);
    PaintKit::paintDecor(p, all, pal);
    // The 46-px badge at y = 12 is centred vertically: 12 + 46 + 12 = 70.
    Glyphs::drawBadge(p, glyph, QRectF(18, 12, 46, 46), pal.accent);
    PaintKit::drawShadowedText(p, QRectF(78, 8, 400, 32), title, PaintKit::font(24, true), Qt::white);
    PaintKit::drawText(p, QRectF(80, 40, 540, 22), subtitle, PaintKit::font(13), PaintKit::withAlpha(Qt::white, 225));
    return image;
}

} // namespace qen::skingen
