/*
 * Delegate for striped grids: initStyleOption sets the stripe brush before the base paint, then
 * paint draws the grid lines over the finished cell. The Windows colour values are converted to
 * QColor once, at construction.
 */
#include "StripeGridRow.h"
#include "WindowsColor.h"

#include <QPainter>

namespace qen {

StripeGridRow::StripeGridRow(QObject *parent)
    : StripeGridRow(OddColour, EvenColour, LineColour, parent)
{
}

StripeGridRow::StripeGridRow(quint32 odd, quint32 even, quint32 line, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_odd(windowsColor(odd))
    , m_even(windowsColor(even))
    , m_line(windowsColor(line))
{
}

QColor StripeGridRow::background(const QModelIndex &index) const
{
    // Row 0 is record 1, odd, so it gets m_odd; row 1 is record 2 and gets m_even.
    const int recordNumber = index.row() + 1;
    return recordNumber % 2 == 1 ? m_odd : m_even;
}

void StripeGridRow::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // A column with a colour of its own keeps it; the stripes fill the rest.
    if (!(option->state & QStyle::State_Selected) && !index.data(Qt::BackgroundRole).isValid())
        option->backgroundBrush = background(index);
}

void StripeGridRow::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // Selected cells get no lines.
    if (option.state & QStyle::State_Selected)
        return;
    const QRect r = option.rect;
    // Saved and restored so the line pen does not carry into later painting.
    painter->save();
    painter->setPen(m_line);
    // Each cell draws only its bottom and right edges; the cell above and the cell to the left
    // supply the other two.
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

} // namespace qen
