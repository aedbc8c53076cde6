/*
 * Paints the customer desktop's pictures in code from a Palette: a header strip, an empty-list
 * notice and the two layers of a customer card. Each method makes its own canvas and QPainter,
 * draws back to front and returns the image. Calls are therefore independent and share only
 * PhotoPlace and the card size. selectedCard is a frame meant to lie over cardBackground, and both
 * outline PhotoPlace at slightly different offsets.
 */
#include "CustomerDeskPictures.h"

#include "Glyphs.h"
#include "PaintKit.h"

#include <QPainter>

namespace qen::skingen {
namespace {

// The photo box inside a card: (123 − 100) / 2 = 11.5 centres it across the card, leaving 143 −
// 108 = 35 pixels below it for the name.
constexpr QRectF PhotoPlace(11.5, 8, 100, 100);

} // namespace

QImage CustomerDeskPictures::header(const Palette &pal)
{
    QImage image = PaintKit::canvas(896, 68, pal.deep);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(0, 0, 896, 68);
    // Gradient first, decor over it, then badge and text, so the text stays above the decor.
    PaintKit::fillHorizontal(p, all, pal.deep, pal.light);
    PaintKit::paintDecor(p, all, pal);
    Glyphs::drawBadge(p, Glyphs::Glyph::Cards, QRectF(18, 12, 44, 44), PaintKit::withAlpha(Qt::white, 60));
    PaintKit::drawShadowedText(p, QRectF(76, 8, 400, 32), QStringLiteral("客情桌面"), PaintKit::font(25, true),
                               Qt::white);
    PaintKit::drawText(p, QRectF(78, 38, 500, 22), QStringLiteral("客户资料一览 · 照片卡片与表格两种查看方式"),
                       PaintKit::font(13), PaintKit::withAlpha(Qt::white, 220));
    // Accent line on the bottom two rows, 66 and 67.
    p.fillRect(QRectF(0, 66, 896, 2), pal.accent);
    return image;
}

QImage CustomerDeskPictures::emptyNotice(const Palette &pal)
{
    constexpr int width = 200;
    constexpr int height = 150;
    QImage image = PaintKit::canvas(width, height, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(pal.light, 2, Qt::DashLine));
    p.setBrush(pal.pale);
    // Inset by 3 so the 2-pixel dashed pen lies wholly inside the 200 x 150 image.
    p.drawRoundedRect(QRectF(3, 3, width - 6, height - 6), 12, 12);

    // An empty customer card with a badge that says "add".
    const QRectF card(64, 18, 72, 84);
    // The card spans x 64 to 136, centring its 72-pixel width in the 200-pixel image.
    p.setPen(QPen(pal.primary, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 8, 8);
    Glyphs::draw(p, Glyphs::Glyph::Person, QRectF(78, 26, 44, 44), PaintKit::mix(pal.light, Qt::white, 0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(PaintKit::mix(pal.light, Qt::white, 0.5));
    p.drawRoundedRect(QRectF(76, 80, 48, 6), 3, 3);
    // The badge box (118 to 148, 76 to 106) overhangs the card's lower-right corner at (136, 102).
    Glyphs::drawBadge(p, Glyphs::Glyph::Plus, QRectF(118, 76, 30, 30), pal.accent);

    PaintKit::drawText(p, QRectF(0, 110, width, 28), QStringLiteral("点击这里录入新客户"), PaintKit::font(14, true),
                       pal.primary, Qt::AlignCenter);
    return image;
}

QImage CustomerDeskPictures::selectedCard(const Palette &pal)
{
    QImage image = PaintKit::canvas(CardWidth, CardHeight, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(0, 0, CardWidth, CardHeight);
    PaintKit::fillVertical(p, all, PaintKit::mix(pal.light, Qt::white, 0.55), PaintKit::mix(pal.light, Qt::white, 0.25));
    p.setPen(QPen(pal.primary, 3));
    p.setBrush(Qt::NoBrush);
    // The 3-pixel pen is centred on the path, so an inset of 1.5 puts its outer edge exactly on
    // the image border.
    p.drawRoundedRect(all.adjusted(1.5, 1.5, -1.5, -1.5), 7, 7);
    p.setPen(QPen(Qt::white, 2));
    // Drawn 2 pixels outside PhotoPlace so the white rim sits just around the photo box.
    p.drawRect(PhotoPlace.adjusted(-2, -2, 2, 2));
    p.fillRect(QRectF(20, CardHeight - 6, CardWidth - 40, 3), pal.accent);
    return image;
}

QImage CustomerDeskPictures::cardBackground(const Palette &pal)
{
    QImage image = PaintKit::canvas(CardWidth, CardHeight, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, CardWidth, CardHeight);
    PaintKit::fillVertical(p, all, Qt::white, pal.pale);
    p.setPen(QPen(PaintKit::mix(pal.light, Qt::white, 0.45), 1));
    p.setBrush(Qt::NoBrush);
    // A half-pixel inset puts the 1-pixel pen on whole pixels, so the border is crisp.
    p.drawRoundedRect(all.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    p.setPen(QPen(PaintKit::mix(pal.light, Qt::white, 0.6), 1));
    p.setBrush(pal.pale);
    // The pale filled box marks where the photo goes; the 1.5 outset keeps its outline just
    // outside the 100 x 100 area.
    p.drawRect(PhotoPlace.adjusted(-1.5, -1.5, 1.5, 1.5));
    // The name line.
    p.fillRect(QRectF(14, CardHeight - 26, CardWidth - 28, 1), PaintKit::mix(pal.light, Qt::white, 0.5));
    return image;
}

} // namespace qen::skingen
