/*
 * Draws small one-colour symbols with QPainter. draw squares the requested box, saves the painter
 * state and dispatches on the Glyph value to one private routine. Each routine places its shapes
 * with at and part as fractions of that square, so a glyph scales to any size. drawBadge paints a
 * disc and then calls draw with a smaller white glyph inside it. Cut-outs are made by subtracting
 * paths rather than by painting a second colour, so each glyph uses only the colour passed in.
 */
#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace qen::skingen {
namespace {

// A point of the unit square mapped into the glyph's box.
QPointF at(const QRectF &b, qreal x, qreal y)
{
    return {b.left() + b.width() * x, b.top() + b.height() * y};
}

// Like at, but for a rectangle: origin and size are both fractions of the box. For example,
// part(b, 0.1, 0.18, 0.8, 0.2) of a 40-pixel box is 32 x 8 at (4, 7.2) from its corner.
QRectF part(const QRectF &b, qreal x, qreal y, qreal w, qreal h)
{
    return {at(b, x, y), QSizeF(b.width() * w, b.height() * h)};
}

} // namespace

void Glyphs::draw(QPainter &p, Glyph glyph, const QRectF &box, const QColor &color)
{
    // Saved so pens, brushes and hints set by the routines below do not leak to the caller.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A 44 x 30 box gives s = 30 and a 30 x 30 square centred in it, so glyphs never stretch.
    const qreal s = std::min(box.width(), box.height());
    const QRectF b(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    switch (glyph) {
    case Glyph::Person: person(p, b, color); break;
    case Glyph::Calendar: calendar(p, b, color); break;
    case Glyph::Clock: clock(p, b, color); break;
    case Glyph::Gift: gift(p, b, color); break;
    case Glyph::Star: star(p, b, color); break;
    case Glyph::Target: target(p, b, color); break;
    case Glyph::Cards: cards(p, b, color); break;
    case Glyph::Plus: plus(p, b, color); break;
    }
    p.restore();
}

void Glyphs::drawBadge(QPainter &p, Glyph glyph, const QRectF &box, const QColor &disc)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(box);
    p.restore();
    // The inset comes from the width only: a 44-pixel badge gets 8.8 on each side, leaving a
    // 26.4-pixel glyph box. The disc follows the box itself, so a non-square box gives an ellipse.
    const qreal inset = box.width() * 0.2;
    draw(p, glyph, box.adjusted(inset, inset, -inset, -inset), Qt::white);
}

void Glyphs::person(QPainter &p, const QRectF &b, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at(b, 0.5, 0.3), b.width() * 0.19, b.height() * 0.19);
    QPainterPath body;
    body.moveTo(at(b, 0.12, 0.95));
    // The shoulders are a single cubic closed along its base, running from 0.12 to 0.88 of the
    // width.
    body.cubicTo(at(b, 0.12, 0.58), at(b, 0.88, 0.58), at(b, 0.88, 0.95));
    body.closeSubpath();
    p.drawPath(body);
}

void Glyphs::calendar(QPainter &p, const QRectF &b, const QColor &c)
{
    const qreal line = b.width() * 0.08;
    p.setPen(QPen(c, line));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(part(b, 0.1, 0.18, 0.8, 0.74), b.width() * 0.08, b.width() * 0.08);
    // The top band of the frame is filled solid as the header; the two ring stems drawn next rise
    // from above it.
    p.fillRect(part(b, 0.1, 0.18, 0.8, 0.2), c);
    p.setPen(QPen(c, line, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(b, 0.32, 0.06), at(b, 0.32, 0.26));
    p.drawLine(at(b, 0.68, 0.06), at(b, 0.68, 0.26));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Six day cells in 2 rows of 3, at x 0.22, 0.42 and 0.62 of the box.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(part(b, 0.22 + col * 0.2, 0.5 + row * 0.2, 0.14, 0.12));
}

void Glyphs::clock(QPainter &p, const QRectF &b, const QColor &c)
{
    p.setPen(QPen(c, b.width() * 0.1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(part(b, 0.08, 0.08, 0.84, 0.84));
    p.setPen(QPen(c, b.width() * 0.09, Qt::SolidLine, Qt::RoundCap));
    // One hand points straight up, the other down to the right.
    p.drawLine(at(b, 0.5, 0.5), at(b, 0.5, 0.24));
    p.drawLine(at(b, 0.5, 0.5), at(b, 0.7, 0.62));
}

void Glyphs::gift(QPainter &p, const QRectF &b, const QColor &c)
{
    QPainterPath box;
    box.addRect(part(b, 0.14, 0.46, 0.72, 0.48));
    box.addRect(part(b, 0.08, 0.3, 0.84, 0.14));
    QPainterPath ribbon;
    ribbon.addRect(part(b, 0.46, 0.3, 0.08, 0.64));
    // The ribbon is a gap through box and lid, so the glyph stays one colour on any ground.
    p.fillPath(box.subtracted(ribbon), c);
    p.setPen(QPen(c, b.width() * 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(part(b, 0.24, 0.08, 0.24, 0.2));
    // Two loops of the bow above the lid.
    p.drawEllipse(part(b, 0.52, 0.08, 0.24, 0.2));
}

void Glyphs::star(QPainter &p, const QRectF &b, const QColor &c)
{
    QPolygonF points;
    // Ten points alternate between outer radius 0.48 and inner radius 0.2, 36 degrees apart,
    // starting straight up. The centre sits at y 0.54, so the top tip is at 0.06 and the lower
    // tips at about 0.93.
    for (int i = 0; i < 10; ++i) {
        const qreal radius = (i % 2 == 0) ? 0.48 : 0.2;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        points << at(b, 0.5 + radius * qCos(angle), 0.54 + radius * qSin(angle));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(points);
}

void Glyphs::target(QPainter &p, const QRectF &b, const QColor &c)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, b.width() * 0.08));
    // The rings share the centre (0.45, 0.55), and the outer one spans x 0.05 to 0.85; the arrow
    // runs from that centre to the upper-right corner at (0.88, 0.12).
    p.drawEllipse(at(b, 0.45, 0.55), b.width() * 0.4, b.width() * 0.4);
    p.drawEllipse(at(b, 0.45, 0.55), b.width() * 0.24, b.width() * 0.24);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at(b, 0.45, 0.55), b.width() * 0.08, b.width() * 0.08);
    p.setPen(QPen(c, b.width() * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(b, 0.45, 0.55), at(b, 0.88, 0.12));
    // Two short strokes from the tip form the arrowhead.
    p.drawLine(at(b, 0.88, 0.12), at(b, 0.72, 0.12));
    p.drawLine(at(b, 0.88, 0.12), at(b, 0.88, 0.28));
}

void Glyphs::cards(QPainter &p, const QRectF &b, const QColor &c)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, b.width() * 0.07));
    // The back card is only outlined; the front card is filled and covers part of it.
    p.drawRoundedRect(part(b, 0.06, 0.06, 0.6, 0.7), b.width() * 0.06, b.width() * 0.06);
    const QRectF front = part(b, 0.32, 0.26, 0.62, 0.7);
    QPainterPath card;
    card.addRoundedRect(front, b.width() * 0.06, b.width() * 0.06);
    QPainterPath portrait;
    portrait.addEllipse(at(front, 0.5, 0.36), front.width() * 0.16, front.width() * 0.16);
    portrait.addRect(part(front, 0.22, 0.66, 0.56, 0.1));
    // Head and name bar are cut out of the front card so the ground shows through them.
    p.fillPath(card.subtracted(portrait), c);
}

void Glyphs::plus(QPainter &p, const QRectF &b, const QColor &c)
{
    // A pen 0.2 of the box wide, with round caps.
    p.setPen(QPen(c, b.width() * 0.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(b, 0.5, 0.16), at(b, 0.5, 0.84));
    p.drawLine(at(b, 0.16, 0.5), at(b, 0.84, 0.5));
}

} // namespace qen::skingen
