/*
 * Draws the two default customer portraits as flat silhouettes on a square canvas of Size pixels.
 * Both share the gradient background and the shoulders path and differ in colours, proportions and
 * hair. Every coordinate is a fraction of S, so changing Size scales the whole picture.
 */
#include "DefaultPhotos.h"

#include "PaintKit.h"

#include <QPainter>
#include <QPainterPath>

namespace qen::skingen {
namespace {

// S is 200, so S * 0.4 below means 80 pixels.
constexpr qreal S = DefaultPhotos::Size;

void background(QPainter &p, const QColor &top, const QColor &bottom)
{
    PaintKit::fillVertical(p, QRectF(0, 0, S, S), top, bottom);
}

// A closed bell shape from the bottom corners up to a peak at (S/2, 0.64 S); a width of 0.78 S
// spans x 22 to 178.
QPainterPath shoulders(qreal width)
{
    QPainterPath body;
    body.moveTo(S / 2 - width / 2, S);
    body.cubicTo(S / 2 - width / 2, S * 0.7, S / 2 - width * 0.22, S * 0.64, S / 2, S * 0.64);
    body.cubicTo(S / 2 + width * 0.22, S * 0.64, S / 2 + width / 2, S * 0.7, S / 2 + width / 2, S);
    body.closeSubpath();
    return body;
}

} // namespace

QImage DefaultPhotos::male()
{
    QImage image = PaintKit::canvas(Size, Size, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    background(p, QColor(0xe6, 0xef, 0xfa), QColor(0xbf, 0xd4, 0xee));
    const QColor figure(0x6d, 0x8c, 0xb8);
    p.fillPath(shoulders(S * 0.78), figure);
    p.setPen(Qt::NoPen);
    p.setBrush(figure);
    // The neck runs from y 104 to 132, past the shoulder peak at 128, so head and body join
    // without a gap.
    p.drawRect(QRectF(S * 0.44, S * 0.52, S * 0.12, S * 0.14)); // neck
    p.drawEllipse(QPointF(S / 2, S * 0.4), S * 0.17, S * 0.19);
    // Short hair: a cap over the top of the head.
    QPainterPath hair;
    hair.moveTo(S * 0.32, S * 0.4);
    hair.cubicTo(S * 0.3, S * 0.16, S * 0.7, S * 0.16, S * 0.68, S * 0.4);
    hair.cubicTo(S * 0.62, S * 0.3, S * 0.4, S * 0.28, S * 0.32, S * 0.4);
    // Painted after the head so the cap covers its top; darker(130) gives a deeper shade of the
    // figure colour.
    p.fillPath(hair, figure.darker(130));
    return image;
}

QImage DefaultPhotos::female()
{
    QImage image = PaintKit::canvas(Size, Size, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    background(p, QColor(0xfb, 0xea, 0xef), QColor(0xf1, 0xc6, 0xd3));
    const QColor figure(0xc0, 0x7a, 0x92);
    // Long hair falls behind the head down to the shoulders.
    QPainterPath hair;
    // Drawn first so head and shoulders are painted over it, leaving hair visible only around
    // them.
    hair.moveTo(S * 0.28, S * 0.72);
    hair.cubicTo(S * 0.2, S * 0.4, S * 0.28, S * 0.16, S / 2, S * 0.17);
    hair.cubicTo(S * 0.72, S * 0.16, S * 0.8, S * 0.4, S * 0.72, S * 0.72);
    hair.closeSubpath();
    p.fillPath(hair, figure.darker(135));
    p.fillPath(shoulders(S * 0.7), figure);
    p.setPen(Qt::NoPen);
    p.setBrush(figure);
    p.drawRect(QRectF(S * 0.45, S * 0.52, S * 0.1, S * 0.14)); // neck
    p.drawEllipse(QPointF(S / 2, S * 0.41), S * 0.155, S * 0.185);
    // Fringe across the forehead.
    QPainterPath fringe;
    fringe.moveTo(S * 0.34, S * 0.4);
    fringe.cubicTo(S * 0.34, S * 0.2, S * 0.66, S * 0.2, S * 0.66, S * 0.4);
    fringe.cubicTo(S * 0.56, S * 0.3, S * 0.44, S * 0.28, S * 0.34, S * 0.4);
    // Painted last, over the head.
    p.fillPath(fringe, figure.darker(135));
    return image;
}

} // namespace qen::skingen
