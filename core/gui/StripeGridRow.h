#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace qen {

// How list grids paint: unselected cells in alternating colours by record number (row + 1 of
// the model the view shows, so the stripes follow the shown order) unless their column has a
// colour of its own, with thin bottom and right lines; selected cells the standard way.
class StripeGridRow final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Colours as Windows values (0x00BBGGRR): light blue, light grey, grey-green lines.
    static constexpr quint32 OddColour = 16310223;
    static constexpr quint32 EvenColour = 16250871;
    static constexpr quint32 LineColour = 8294003;

    explicit StripeGridRow(QObject *parent = nullptr);
    // Grids with colours of their own.
    StripeGridRow(quint32 odd, quint32 even, quint32 line, QObject *parent = nullptr);


    // The brush an unselected cell gets.
    QColor background(const QModelIndex &index) const;
    QColor lineColour() const { return m_line; }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QColor m_odd;
    QColor m_even;
    QColor m_line;
};

} // namespace qen
