#pragma once

#include <QImage>
#include <QRect>

namespace qen {

// The painted background of the month control: white, its frame, the big pale year and month,
// and an optional picture blended in.
class CalendarBackground final
{
public:
    struct Look
    {
        bool showFrame = true;
        int frameColor = 0;
        bool showBackYearMonth = true;
        int yearColor = 0;
        int monthColor = 0;
        int year = 0;
        int month = 0;
        QRect gridBounds;
        bool center = false;
        bool stretch = false;
        int alphaBlend = 50;
    };

    // The picture laid out at `size`: centred, stretched keeping its aspect, or at the corner.
    static QImage layOut(const QImage &picture, const QSize &size, bool center, bool stretch);
    // Blends `picture` into `background`: a = alpha mod 100; pixels of the picture's upper-left
    // colour are left alone.
    static void blend(QImage &background, const QImage &picture, int alpha);
    static QImage paint(const QSize &size, const Look &look, const QImage &picture, QImage *laidOutPicture);
};

} // namespace qen
