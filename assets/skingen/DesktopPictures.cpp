/*
 * Paints the home desktop's pictures: a wide banner, the function-map background and the section
 * headings. Each method owns its canvas and painter and draws back to front. functionMap works in
 * two coordinate systems. Group edges and the icon row positions are in the map's icon
 * coordinates, and groupArea and the arrow code subtract MapOrigin to turn them into picture
 * pixels. Moving the picture on the map therefore only means changing MapOrigin.
 */
#include "DesktopPictures.h"

#include "PaintKit.h"

#include <QPainter>
#include <QPainterPath>

namespace qen::skingen {
namespace {

// Where the map lays the picture; icon places below are the map's own, so subtract this.
constexpr QPointF MapOrigin(33, 8);
// Size of one map icon; with CaptionHeight it sets how far the group panels reach below the lowest
// icon.
constexpr qreal IconSize = 64;
constexpr qreal CaptionHeight = 22;

// A panel behind one column of icons; left and right are icon left edges, so the panel's width
// adds IconSize plus margins.
struct Group
{
    QString title;
    qreal left;  // left edge of the leftmost icon, in map coordinates
    qreal right; // left edge of the rightmost icon
};

QRectF groupArea(const Group &g)
{
    // Example for the first group (64, 145): top 100 − 8 − 44 = 48, bottom 313 − 8 + 64 + 22 + 10
    // = 401, left 64 − 33 − 22 = 9, right 145 − 33 + 64 + 22 = 198. Every group gets the same
    // height and only its width differs.
    const qreal top = 100 - MapOrigin.y() - 44;
    const qreal bottom = 313 - MapOrigin.y() + IconSize + CaptionHeight + 10;
    return QRectF(QPointF(g.left - MapOrigin.x() - 22, top),
                  QPointF(g.right - MapOrigin.x() + IconSize + 22, bottom));
}

void drawArrow(QPainter &p, const QPointF &from, const QPointF &to, const QColor &c)
{
    // The line stops 4 pixels short of the tip so its round cap stays hidden under the head.
    p.setPen(QPen(c, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to - QPointF(4, 0));
    QPainterPath head;
    head.moveTo(to);
    // A triangle 11 pixels long and 16 tall with its point at to.
    head.lineTo(to + QPointF(-11, -8));
    head.lineTo(to + QPointF(-11, 8));
    head.closeSubpath();
    p.fillPath(head, c);
}

} // namespace

QImage DesktopPictures::banner(const Palette &pal)
{
    QImage image = PaintKit::canvas(BannerWidth, BannerHeight, pal.deep);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(0, 0, BannerWidth, BannerHeight);
    PaintKit::fillHorizontal(p, all, pal.deep, pal.primary);
    // The decoration stays within the width of a small desktop so every screen shows it whole,
    // and fades out to the right instead of ending at an edge.
    constexpr int decorWidth = 1200;
    // A separate transparent layer, so the DestinationIn fade below cuts only the decor and never
    // the banner gradient.
    QImage decor(decorWidth, BannerHeight, QImage::Format_ARGB32_Premultiplied);
    decor.fill(Qt::transparent);
    {
        // The inner scope ends this painter, so all painting on decor is finished before it is
        // drawn onto the banner.
        QPainter d(&decor);
        PaintKit::paintDecor(d, QRectF(0, 0, decorWidth, BannerHeight), pal);
        // DestinationIn keeps the decor only where the gradient is opaque: full strength up to x
        // 940, fading to nothing at 1200.
        d.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient fade(decorWidth - 260, 0, decorWidth, 0);
        fade.setColorAt(0, Qt::black);
        fade.setColorAt(1, Qt::transparent);
        d.fillRect(QRectF(0, 0, decorWidth, BannerHeight), fade);
    }
    p.drawImage(0, 0, decor);

    PaintKit::drawLogoMark(p, QRectF(16, 14, 50, 50), pal);
    PaintKit::drawShadowedText(p, QRectF(80, 10, 300, 34), QStringLiteral("Quenvar 9.1"),
                               PaintKit::font(27, true), Qt::white);
    PaintKit::drawText(p, QRectF(82, 44, 300, 24), QStringLiteral("客情管理系统"), PaintKit::font(16),
                       PaintKit::withAlpha(Qt::white, 230));
    // A faint 1-pixel divider at x 262 between the product name and the slogan.
    p.fillRect(QRectF(262, 22, 1, 38), PaintKit::withAlpha(Qt::white, 90));
    PaintKit::drawText(p, QRectF(280, 22, 400, 38), QStringLiteral("用心经营每一位客户"), PaintKit::font(17),
                       PaintKit::withAlpha(Qt::white, 200));
    // Accent stripe on the bottom three rows, 78 to 80.
    p.fillRect(QRectF(0, BannerHeight - 3, BannerWidth, 3), pal.accent);
    return image;
}

QImage DesktopPictures::functionMap(const Palette &pal)
{
    constexpr int width = 680;
    constexpr int height = 420;
    QImage image = PaintKit::canvas(width, height, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintKit::fillVertical(p, QRectF(0, 0, width, height), pal.pale, Qt::white);

    PaintKit::drawText(p, QRectF(14, 6, 300, 34), QStringLiteral("功能导航"), PaintKit::font(22, true), pal.primary);
    PaintKit::drawText(p, QRectF(120, 10, 400, 30), QStringLiteral("点击图标，进入相应的功能"), PaintKit::font(13),
                       PaintKit::mix(pal.ink, Qt::white, 0.4));

    // Edges are in map coordinates; groupArea turns them into panels spanning 9 to 198, 234 to 422
    // and 471 to 661 inside the 680-pixel picture.
    const Group groups[] = {
        {QStringLiteral("客户与资料"), 64, 145},
        {QStringLiteral("销售行动"), 289, 369},
        {QStringLiteral("成交与回顾"), 526, 608},
    };
    for (const Group &g : groups) {
        const QRectF area = groupArea(g);
        p.setPen(QPen(PaintKit::mix(pal.light, Qt::white, 0.35), 1.5));
        p.setBrush(Qt::white);
        // Each panel's white body and outline come first; the title band painted next covers the
        // top of the outline.
        p.drawRoundedRect(area, 10, 10);
        // Rounded above, square where it meets the body.
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(area.left(), area.top(), area.width(), 32), 10, 10);
        QPainterPath square;
        // The square lower half of the band cancels the rounded corners where the band meets the
        // body.
        square.addRect(QRectF(area.left(), area.top() + 16, area.width(), 16));
        p.fillPath(rounded.united(square), pal.primary);
        PaintKit::drawText(p, QRectF(area.left(), area.top(), area.width(), 32), g.title,
                           PaintKit::font(15, true), Qt::white, Qt::AlignCenter);
    }
    // The map's work flows from the customers to the sales work to its results.
    for (int i = 0; i < 2; ++i) {
        // Arrows join neighbouring panels with 4 pixels clear on each side, e.g. 202 to 230
        // between the first two. y = 211 − 8 + 32 = 235 is the middle of an icon whose top is at
        // map y 211.
        const qreal from = groupArea(groups[i]).right() + 4;
        const qreal to = groupArea(groups[i + 1]).left() - 4;
        const qreal y = 211 - MapOrigin.y() + IconSize / 2;
        drawArrow(p, QPointF(from, y), QPointF(to, y), pal.accent);
    }
    p.setPen(QPen(PaintKit::mix(pal.light, Qt::white, 0.5), 1));
    p.setBrush(Qt::NoBrush);
    // Inset by half a pixel so the 1-pixel border lands on whole pixels at the image edge.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 8, 8);
    return image;
}

QImage DesktopPictures::heading(const Palette &pal, Glyphs::Glyph glyph, const QString &title)
{
    QImage image = PaintKit::canvas(HeadingWidth, HeadingHeight, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintKit::fillHorizontal(p, QRectF(0, 0, HeadingWidth, HeadingHeight), pal.pale, Qt::white);
    // A tab that runs 44 pixels and then comes to a point at x 54, halfway down the 38-pixel
    // height.
    QPainterPath tab;
    tab.moveTo(0, 0);
    tab.lineTo(44, 0);
    tab.lineTo(54, HeadingHeight / 2.0);
    tab.lineTo(44, HeadingHeight);
    tab.lineTo(0, HeadingHeight);
    tab.closeSubpath();
    QLinearGradient g(0, 0, 0, HeadingHeight);
    g.setColorAt(0, pal.light);
    g.setColorAt(1, pal.primary);
    p.fillPath(tab, g);
    // The 24-pixel glyph placed at y 7 is centred on y 19, level with the tab's point.
    Glyphs::draw(p, glyph, QRectF(10, 7, 24, 24), Qt::white);
    PaintKit::drawText(p, QRectF(64, 0, HeadingWidth - 68, HeadingHeight), title, PaintKit::font(17, true), pal.ink);
    // The underline starts at the tab's point and runs to the right edge on the last two rows.
    p.fillRect(QRectF(54, HeadingHeight - 2, HeadingWidth - 54, 2), pal.primary);
    return image;
}

} // namespace qen::skingen
