/*
 * Builds the month control's background image. paint fills it white and draws the frame and the
 * large year and month numbers. If a picture is given, paint positions it with layOut and mixes it
 * in with blend, optionally handing the positioned picture back to the caller.
 */
#include "CalendarBackground.h"

#include "gui/WindowsColor.h"

#include <QFont>
#include <QPainter>

namespace qen {

QImage CalendarBackground::layOut(const QImage &picture, const QSize &size, bool center, bool stretch)
{
    QImage out(size, QImage::Format_RGB32);
    // Uncovered area stays white, and this matters to blend's colour key.
    out.fill(Qt::white);
    QPainter p(&out);
    if (stretch) {
        const QSize fitted = picture.size().scaled(size, Qt::KeepAspectRatio);
        // For example, a 400×200 picture in a 300×300 size becomes 300×150 and, when centred, is
        // drawn at (0,75).
        const QPoint at = center ? QPoint((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2) : QPoint();
        p.drawImage(QRect(at, fitted), picture);
    } else if (center) {
        // A picture larger than `size` gets a negative offset and is cropped evenly on both sides.
        p.drawImage(QPoint((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2), picture);
    } else {
        p.drawImage(QPoint(0, 0), picture);
    }
    return out;
}

void CalendarBackground::blend(QImage &background, const QImage &picture, int alpha)
{
    // For example, alpha 30 gives (70·bg + 30·fg) / 100 per channel: bg 200 and fg 100 give 170.
    // An alpha of 100 gives a = 0 and leaves the background unchanged.
    const int a = alpha % 100;
    const QImage pic = picture.convertToFormat(QImage::Format_RGB32);
    if (background.format() != QImage::Format_RGB32)
        background = background.convertToFormat(QImage::Format_RGB32);
    // The key is read after conversion to RGB32. When layOut left a white margin at the upper-left
    // corner, the key is white, so margins and white picture pixels keep the background.
    const QRgb key = pic.isNull() ? 0 : pic.pixel(0, 0);
    // Only the overlapping rectangle is blended.
    const int w = qMin(background.width(), pic.width()), h = qMin(background.height(), pic.height());
    auto mix = [a](int bg, int fg) { return qBound(0, ((100 - a) * bg + a * fg) / 100, 255); };
    for (int y = 0; y < h; ++y) {
        auto *dst = reinterpret_cast<QRgb *>(background.scanLine(y));
        const auto *src = reinterpret_cast<const QRgb *>(pic.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (src[x] == key)
                continue;
            dst[x] = qRgb(mix(qRed(dst[x]), qRed(src[x])), mix(qGreen(dst[x]), qGreen(src[x])), mix(qBlue(dst[x]), qBlue(src[x])));
        }
    }
}

QImage CalendarBackground::paint(const QSize &size, const Look &look, const QImage &picture, QImage *laidOutPicture)
{
    QImage bg(size, QImage::Format_RGB32);
    bg.fill(Qt::white);
    {
        QPainter p(&bg);
        if (look.showFrame) {
            p.setPen(windowsColor(look.frameColor));
            p.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
        }
        if (look.showBackYearMonth) {
            QFont font(QStringLiteral("Arial Black"));
            font.setPointSize(48);
            p.setFont(font);
            p.setPen(windowsColor(look.yearColor));
            const QRect g = look.gridBounds;
            // The year fills the upper half of the grid bounds, 6 px lower. The month fills the
            // rest, and g.height() - g.height() / 2 covers the odd pixel.
            p.drawText(QRect(g.left(), g.top() + 6, g.width(), g.height() / 2), Qt::AlignCenter, QString::number(look.year));
            font.setPointSize(90);
            p.setFont(font);
            p.setPen(windowsColor(look.monthColor));
            p.drawText(QRect(g.left(), g.top() + g.height() / 2, g.width(), g.height() - g.height() / 2), Qt::AlignCenter,
                       QString::number(look.month));
        }
    }
    if (picture.isNull()) {
        // Cleared so that the caller holds no picture from an earlier call.
        if (laidOutPicture)
            *laidOutPicture = QImage();
        return bg;
    }
    const QImage laid = layOut(picture, size, look.center, look.stretch);
    if (laidOutPicture)
        *laidOutPicture = laid;
    blend(bg, laid, look.alphaBlend);
    return bg;
}

} // namespace qen
