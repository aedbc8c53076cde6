#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace qen::skingen {

// Small flat symbols for headings and banners, drawn in one colour inside a square.
class Glyphs final
{
public:
    enum class Glyph { Person, Calendar, Clock, Gift, Star, Target, Cards, Plus };

    static void draw(QPainter &p, Glyph glyph, const QRectF &box, const QColor &color);
    // The glyph in white on a filled disc.
    static void drawBadge(QPainter &p, Glyph glyph, const QRectF &box, const QColor &disc);

private:
    static void person(QPainter &p, const QRectF &b, const QColor &c);
    static void calendar(QPainter &p, const QRectF &b, const QColor &c);
    static void clock(QPainter &p, const QRectF &b, const QColor &c);
    static void gift(QPainter &p, const QRectF &b, const QColor &c);
    static void star(QPainter &p, const QRectF &b, const QColor &c);
    static void target(QPainter &p, const QRectF &b, const QColor &c);
    static void cards(QPainter &p, const QRectF &b, const QColor &c);
    static void plus(QPainter &p, const QRectF &b, const QColor &c);
};

} // namespace qen::skingen
