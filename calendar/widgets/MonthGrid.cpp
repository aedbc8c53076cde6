/*
 * Owner-drawn grid widget. Cell geometry comes from per-column widths and per-row heights. The
 * owner's canSelect callback may veto a move and drawCell paints each cell. Mouse presses and
 * arrow keys all move the current cell through select, and a press and release on the same cell
 * emit clicked.
 */
#include "MonthGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace qen {

MonthGrid::MonthGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Grid"));
    setFocusPolicy(Qt::StrongFocus);
    // Every cell starts at 24×24 px until the owner sets sizes.
    m_widths.fill(24);
    m_heights.fill(24);
}

void MonthGrid::setColumnWidth(int column, int width)
{
    // No range check: column must lie in 0..kColumns-1, as must row in setRowHeight.
    m_widths[column] = width;
    update();
}

void MonthGrid::setRowHeight(int row, int height)
{
    m_heights[row] = height;
    update();
}

QRect MonthGrid::cellRect(int column, int row) const
{
    // Offsets sum the preceding sizes. For example, with all sizes 24, cell (2,1) is at (48,24),
    // sized 24×24.
    int x = 0, y = 0;
    for (int c = 0; c < column; ++c)
        x += m_widths[c];
    for (int r = 0; r < row; ++r)
        y += m_heights[r];
    return QRect(x, y, m_widths[column], m_heights[row]);
}

QPoint MonthGrid::cellAt(const QPoint &pos) const
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (cellRect(c, r).contains(pos))
                return QPoint(c, r);
    // Returned for points outside every cell, such as points past the last column.
    return QPoint(-1, -1);
}

bool MonthGrid::select(int column, int row)
{
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
        return false;
    // With no canSelect set, any in-range cell may be chosen. A refusal leaves the current cell
    // unchanged.
    if (canSelect && !canSelect(column, row))
        return false;
    m_column = column;
    m_row = row;
    update();
    return true;
}

void MonthGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (drawCell)
                drawCell(painter, c, r, cellRect(c, r), c == m_column && r == m_row);
}

void MonthGrid::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    emit mousePressed();
    // Remembered for any button, though only the left button selects.
    m_pressedCell = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && m_pressedCell.x() >= 0)
        select(m_pressedCell.x(), m_pressedCell.y());
    QWidget::mousePressEvent(event);
}

void MonthGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint cell = cellAt(event->position().toPoint());
    // clicked fires only when the release lands on the pressed cell, so dragging away cancels it.
    // It fires even if select refused the cell.
    if (event->button() == Qt::LeftButton && cell == m_pressedCell && cell.x() >= 0)
        emit clicked(cell.x(), cell.y());
    m_pressedCell = QPoint(-1, -1);
    QWidget::mouseReleaseEvent(event);
}

void MonthGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Each move goes through select, so grid edges and owner vetoes stop it. Handled keys are not
    // passed to the base class.
    case Qt::Key_Left: select(m_column - 1, m_row); break;
    case Qt::Key_Right: select(m_column + 1, m_row); break;
    case Qt::Key_Up: select(m_column, m_row - 1); break;
    case Qt::Key_Down: select(m_column, m_row + 1); break;
    case Qt::Key_Home: select(1, m_row); break;
    case Qt::Key_End: select(7, m_row); break;
    default: QWidget::keyPressEvent(event); return;
    }
}

} // namespace qen
