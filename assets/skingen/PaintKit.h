#pragma once

#include "Palette.h"

#include <QFont>
#include <QImage>
#include <QRectF>

class QPainter;

namespace qen::skingen {

// Drawing pieces shared by all skin pictures.
class PaintKit final
{
public:
    static constexpr const char *FontFamily = "WenQuanYi Zen Hei";

    static QImage canvas(int width, int height, const QColor &fill);
    static QFont font(int pixelSize, bool bold = false);
    static void fillVertical(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom);
    static void fillHorizontal(QPainter &p, const QRectF &r, const QColor &left, const QColor &right);
    // The skin's own ornament (arcs or waves) in translucent white over r; strength scales it.
    static void paintDecor(QPainter &p, const QRectF &r, const Palette &pal, qreal strength = 1.0);
    // The product mark: a rounded square holding a ring with a tail.
    static void drawLogoMark(QPainter &p, const QRectF &r, const Palette &pal);
    static void drawText(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
                         const QColor &color, int flags = Qt::AlignLeft | Qt::AlignVCenter);
    // Banner text with a soft dark shadow under it, for light text on gradients.
    static void drawShadowedText(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
                                 const QColor &color, int flags = Qt::AlignLeft | Qt::AlignVCenter);
    static QColor withAlpha(QColor c, int alpha);
    static QColor mix(const QColor &a, const QColor &b, qreal t);

private:
    static void paintArcs(QPainter &p, const QRectF &r, qreal strength);
    static void paintWaves(QPainter &p, const QRectF &r, qreal strength);
};

} // namespace qen::skingen
