#pragma once

#include <QList>
#include <QString>

class QFontMetrics;

namespace qen {

// One column of a list grid as its window describes it: the dataset field it shows, its title,
// width and alignment. A grid shows exactly its described columns, in the described order.
//
// Widths are those of the original layout, measured in a 12-pixel Song face (6 pixels a
// half-width character, 12 a full-width one). The grid scales them by its own font, so that the
// characters meant to fit still fit in a wider face. A column without a width is sized to a
// sample of its usual content.
struct GridColumn
{
    enum class Unit { Content, Chars, Pixels };

    QString field;
    QString caption;
    int width = 0;
    Unit unit = Unit::Content;
    QString sample;       // what a column sized to its content holds; else the least it keeps
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString textColour;   // a colour name; empty: the grid's own
    QString background;   // a colour name; empty: the grid's own (its stripes, or plain)

    static GridColumn chars(const QString &field, const QString &caption, int chars)
    {
        return {field, caption, chars, Unit::Chars, {}};
    }
    static GridColumn pixels(const QString &field, const QString &caption, int pixels)
    {
        return {field, caption, pixels, Unit::Pixels, {}};
    }
    // Sized to the sample text (and never narrower than its caption).
    static GridColumn fitting(const QString &field, const QString &caption, const QString &sample)
    {
        return {field, caption, 0, Unit::Content, sample};
    }

    GridColumn centred() const
    {
        GridColumn c = *this;
        c.alignment = Qt::AlignCenter;
        return c;
    }
    GridColumn coloured(const QString &colourName) const
    {
        GridColumn c = *this;
        c.textColour = colourName;
        return c;
    }
    // A column of a given width that, where the grid is too narrow for all, still shows this text.
    GridColumn keeping(const QString &least) const
    {
        GridColumn c = *this;
        c.sample = least;
        return c;
    }
    GridColumn onBackground(const QString &colourName) const
    {
        GridColumn c = *this;
        c.background = colourName;
        return c;
    }

    // The width in pixels in a grid drawn with these metrics.
    int pixelWidth(const QFontMetrics &metrics) const;
};

using GridColumns = QList<GridColumn>;

// Usual contents, for columns sized to what they hold.
namespace GridSample {
inline const QString Date = QStringLiteral("2024-12-31");
inline const QString DateTime = QStringLiteral("2024-12-31 23:59:59");
inline const QString Phone = QStringLiteral("0571-86001234");
inline const QString Mobile = QStringLiteral("13912345678");
inline const QString Email = QStringLiteral("someone.name@example.com");
inline const QString Name = QStringLiteral("欧阳晓明明");
inline const QString Company = QStringLiteral("杭州某某科技有限公司");
inline const QString Money = QStringLiteral("1234567.89");
inline const QString YesNo = QStringLiteral("是否");
inline const QString Hour = QStringLiteral("23：");
inline const QString Minute = QStringLiteral("59");
inline const QString Category = QStringLiteral("电话拜访类");
inline const QString Currency = QStringLiteral("人民币");
inline const QString Number = QStringLiteral("123456");
} // namespace GridSample

} // namespace qen
