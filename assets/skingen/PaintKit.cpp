/*
 * Shared drawing helpers for the skin pictures: canvas creation, fonts, gradient fills, colour
 * arithmetic, the palette-dependent decoration, the logo mark and text with an optional shadow.
 * Helpers that change painter state wrap it in save and restore, so callers can mix them freely
 * with their own drawing. paintDecor picks paintWaves or paintArcs from the palette's decor kind
 * and clips the result to the given rectangle. Both paint only translucent white, so they tint
 * whatever background lies below and need it drawn first.
 */
#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace qen::skingen {

QImage PaintKit::canvas(int width, int height, const QColor &fill)
{
    // Premultiplied ARGB keeps an alpha channel, which the translucent decor and the DestinationIn
    // fade in the banner rely on.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QFont PaintKit::font(int pixelSize, bool bold)
{
    // FontFamily is read as Latin-1 text. Sizes are set in pixels, so text has the same size in
    // the image whatever the screen's DPI.
    QFont f(QString::fromLatin1(FontFamily));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void PaintKit::fillVertical(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom)
{
    // The gradient runs from r's top edge to its bottom edge, so it follows r wherever it lies
    // rather than the whole image.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

void PaintKit::fillHorizontal(QPainter &p, const QRectF &r, const QColor &left, const QColor &right)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, left);
    g.setColorAt(1, right);
    p.fillRect(r, g);
}

QColor PaintKit::withAlpha(QColor c, int alpha)
{
    // c is taken by value, so the caller's colour is unchanged.
    c.setAlpha(alpha);
    return c;
}

QColor PaintKit::mix(const QColor &a, const QColor &b, qreal t)
{
    // Linear blend per channel: t of 0 gives a, t of 1 gives b, and mix(light, white, 0.3) moves
    // light 30% of the way to white. Alpha is not blended; the result is opaque.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

void PaintKit::paintDecor(QPainter &p, const QRectF &r, const Palette &pal, qreal strength)
{
    p.save();
    // Clipped so rings and waves reaching past r do not spill onto the rest of the picture.
    p.setClipRect(r);
    p.setRenderHint(QPainter::Antialiasing);
    if (pal.decor == Palette::Decor::Waves)
        paintWaves(p, r, strength);
    else
        paintArcs(p, r, strength);
    p.restore();
}

void PaintKit::paintArcs(QPainter &p, const QRectF &r, qreal strength)
{
    // Concentric rings rising from the lower right, and one soft diagonal beam.
    const QPointF centre(r.right() - r.height() * 0.6, r.bottom() + r.height() * 0.15);
    // For a 68-pixel-high strip, base is 68 and the radii run 30.6, 52.4, 74.1, 95.9 and 117.6;
    // the floor of 40 keeps rings visible on thin strips.
    const qreal base = std::max(r.height(), 40.0);
    for (int i = 0; i < 5; ++i) {
        const qreal radius = base * (0.45 + 0.32 * i);
        // Ring outlines fade outward: at strength 1 the first ring's alpha is 46 and the fifth's
        // is 46 / 2.6 ≈ 17. The faint fills overlap, so the area nearest the centre is brightest.
        p.setPen(QPen(QColor(255, 255, 255, int(46 * strength / (1 + i * 0.4))), std::max(1.0, base / 40)));
        p.setBrush(QColor(255, 255, 255, int(10 * strength)));
        p.drawEllipse(centre, radius, radius);
    }
    QPainterPath beam;
    const qreal w = r.height() * 0.9;
    // A slanted band that starts at 52% of the width on the top edge and leans left toward the
    // bottom.
    beam.moveTo(r.left() + r.width() * 0.52, r.top());
    beam.lineTo(r.left() + r.width() * 0.52 + w, r.top());
    beam.lineTo(r.left() + r.width() * 0.52 + w * 0.4, r.bottom());
    beam.lineTo(r.left() + r.width() * 0.52 - w * 0.6, r.bottom());
    beam.closeSubpath();
    p.fillPath(beam, QColor(255, 255, 255, int(16 * strength)));
}

void PaintKit::paintWaves(QPainter &p, const QRectF &r, qreal strength)
{
    // Three layered swells along the lower edge, and a few rising bubbles.
    const qreal h = r.height();
    // The wave length is a third of the width but at least 160; each further layer stretches it by
    // another 30%.
    const qreal waveLength = std::max(r.width() / 3.0, 160.0);
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath wave;
        // Layer 0 sits 38% of the height above the bottom and layer 2 only 18%; later layers are
        // lower, more opaque and painted on top.
        const qreal level = r.bottom() - h * (0.38 - layer * 0.1);
        const qreal amplitude = h * (0.07 + layer * 0.015);
        const qreal phase = layer * 1.7;
        wave.moveTo(r.left(), r.bottom());
        // Sampled every 4 pixels and run one step past the right edge so the curve reaches it; the
        // clip trims the excess.
        for (qreal x = r.left(); x <= r.right() + 4; x += 4)
            wave.lineTo(x, level + amplitude * qSin(phase + 2 * M_PI * (x - r.left()) / (waveLength * (1 + layer * 0.3))));
        wave.lineTo(r.right(), r.bottom());
        wave.closeSubpath();
        p.fillPath(wave, QColor(255, 255, 255, int((20 + layer * 8) * strength)));
    }
    p.setPen(QPen(QColor(255, 255, 255, int(70 * strength)), std::max(1.0, h / 60)));
    p.setBrush(QColor(255, 255, 255, int(18 * strength)));
    // Kept to the right end, where pictures put no text.
    const qreal bubbles[][3] = {{0.76, 0.34, 0.05}, {0.82, 0.58, 0.03}, {0.87, 0.2, 0.045},
                                {0.92, 0.5, 0.028}, {0.96, 0.26, 0.04}};
    for (const auto &b : bubbles) {
        // Positions and radii are fractions of r; a radius never drops below 2 pixels.
        const qreal radius = std::max(2.0, h * b[2]);
        p.drawEllipse(QPointF(r.left() + r.width() * b[0], r.top() + h * b[1]), radius, radius);
    }
}

void PaintKit::drawLogoMark(QPainter &p, const QRectF &r, const Palette &pal)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Squares r the same way Glyphs::draw does.
    const qreal s = std::min(r.width(), r.height());
    const QRectF box(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, mix(Qt::white, pal.light, 0.35));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(box, s * 0.22, s * 0.22);

    // The ring sits slightly up and to the left of the tile's centre.
    const QPointF c = box.center() - QPointF(s * 0.03, s * 0.03);
    const qreal ring = s * 0.27;
    p.setPen(QPen(pal.primary, s * 0.11, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, ring, ring);
    p.setPen(QPen(pal.accent, s * 0.11, Qt::SolidLine, Qt::RoundCap));
    // The handle begins inside the ring, at about 0.64 of its radius along the diagonal, and ends
    // about 1.63 radii out.
    p.drawLine(c + QPointF(ring * 0.45, ring * 0.45), c + QPointF(ring * 1.15, ring * 1.15));
    p.restore();
}

void PaintKit::drawText(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
                        const QColor &color, int flags)
{
    // Saved so the font and pen set here do not change the caller's painter.
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, flags, text);
    p.restore();
}

void PaintKit::drawShadowedText(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
                                const QColor &color, int flags)
{
    // The shadow offset grows with the font: a 27-pixel font gives 1.5, and anything 18 pixels or
    // smaller gives 1. A font sized in points reports a pixelSize of −1 and also gets 1.
    const qreal offset = std::max(1.0, font.pixelSize() / 18.0);
    // The shadow is drawn first, so the text covers it except along the offset edge.
    drawText(p, r.translated(offset, offset), text, font, QColor(0, 0, 0, 70), flags);
    drawText(p, r, text, font, color, flags);
}

} // namespace qen::skingen
