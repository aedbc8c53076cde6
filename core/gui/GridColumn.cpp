#include "GridColumn.h"

#include <QFontMetrics>
#include <QtMath>

namespace qen {
namespace {

// Room the cell drawing takes beside the text (margins and the focus frame).
constexpr int CellPadding = 10;

// How much wider the grid's face is than the 12-pixel Song face the widths were measured in:
// the larger of the digit and the ideograph ratios, so both kinds of text still fit.
double faceScale(const QFontMetrics &fm)
{
    // Measured over ten characters: single advances are rounded.
    const double digit = fm.horizontalAdvance(QString(10, QLatin1Char('0'))) / 60.0;
    const double ideograph = fm.horizontalAdvance(QString(10, QChar(0x4E2D))) / 120.0;
    return qMax(1.0, qMax(digit, ideograph));
}

} // namespace

int GridColumn::pixelWidth(const QFontMetrics &fm) const
{
    switch (unit) {
    case Unit::Chars:
        return qCeil(width * 6 * faceScale(fm)) + CellPadding;
    case Unit::Pixels:
        return qCeil(width * faceScale(fm));
    case Unit::Content:
        break;
    }
    return qMax(fm.horizontalAdvance(sample), fm.horizontalAdvance(caption)) + CellPadding;
}

} // namespace qen
