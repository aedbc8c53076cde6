/*
 * Paints the window's pictures in code: small state icons for the rows of the file table, and a
 * tall gradient picture with an arrow into a tray for the left side of the window.
 */
#include "RowPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qen::updater {

QIcon rowPicture(int picture)
{
    // The pixmap starts transparent, so an unknown picture number gives an empty 16 x 16 icon.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case Hourglass: {
        p.setPen(QPen(QColor(90, 60, 20), 1.2));
        p.setBrush(QColor(240, 200, 90));
        QPainterPath glass;
        // Two triangles meeting at (8, 8) are drawn as one closed path. The two lines after it cap
        // the glass, one pixel wider on each side than the path.
        glass.moveTo(4, 2);
        glass.lineTo(12, 2);
        glass.lineTo(8, 8);
        glass.lineTo(12, 14);
        glass.lineTo(4, 14);
        glass.lineTo(8, 8);
        glass.closeSubpath();
        p.drawPath(glass);
        p.drawLine(QPointF(3, 2), QPointF(13, 2));
        p.drawLine(QPointF(3, 14), QPointF(13, 14));
        break;
    }
    case Tick:
        p.setPen(QPen(QColor(0, 150, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    case Cross:
        p.setPen(QPen(QColor(210, 0, 0), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Balloon:
        p.setPen(QPen(QColor(30, 80, 170), 1));
        p.setBrush(QColor(235, 242, 255));
        // The bubble fills most of the square and the triangle below it is its tail. The dot above
        // the short line is drawn with the thicker pen.
        p.drawEllipse(QRectF(1.5, 1.5, 13, 11));
        p.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(4, 15), QPointF(8, 12)}));
        p.setPen(QPen(QColor(30, 80, 170), 1.8));
        p.drawPoint(QPointF(8, 4.5));
        p.drawLine(QPointF(8, 6.5), QPointF(8, 10));
        break;
    default:
        break;
    }
    return QIcon(pm);
}

QPixmap sidePicture(int width, int height)
{
    QPixmap pm(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The vertical gradient covers every pixel, so the pixmap needs no fill first.
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(24, 72, 140));
    g.setColorAt(1, QColor(120, 176, 228));
    p.fillRect(pm.rect(), g);
    // A downward arrow into a tray: fetching.
    const qreal cx = width / 2.0;
    // Every shape hangs from cx and from 30 % of the height. For the 132 x 438 side picture, cx is
    // 66 and top is 131.4, so the shaft ends at 181.4, the arrowhead tip at 215.4, and the tray
    // floor lies at 235.4, spanning x 26 to 106.
    const qreal top = height * 0.3;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawRect(QRectF(cx - 10, top, 20, 50));
    p.drawPolygon(QPolygonF({QPointF(cx - 28, top + 50), QPointF(cx + 28, top + 50), QPointF(cx, top + 84)}));
    p.setPen(QPen(QColor(255, 255, 255, 210), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(cx - 40, top + 80), QPointF(cx - 40, top + 104), QPointF(cx + 40, top + 104),
                              QPointF(cx + 40, top + 80)}));
    return pm;
}

} // namespace qen::updater
