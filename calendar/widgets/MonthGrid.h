#pragma once

#include <QWidget>

#include <array>
#include <functional>

namespace qen {

// The 9 x 7 owner-drawn grid of the month control: no lines, no scroll bars, one current cell.
// Before the current cell moves, the owner is asked; the owner draws every cell.
class MonthGrid final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kColumns = 9;
    static constexpr int kRows = 7;

    explicit MonthGrid(QWidget *parent = nullptr);

    std::function<bool(int column, int row)> canSelect;
    std::function<void(QPainter &painter, int column, int row, const QRect &rect, bool selected)> drawCell;

    int columnWidth(int column) const { return m_widths[column]; }
    int rowHeight(int row) const { return m_heights[row]; }
    void setColumnWidth(int column, int width);
    void setRowHeight(int row, int height);
    QRect cellRect(int column, int row) const;
    // Column and row under a point, or (-1, -1).
    QPoint cellAt(const QPoint &pos) const;
    int currentColumn() const { return m_column; }
    int currentRow() const { return m_row; }
    // Asks the owner and moves the current cell when allowed.
    bool select(int column, int row);

signals:
    void mousePressed();
    void clicked(int column, int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::array<int, kColumns> m_widths {};
    std::array<int, kRows> m_heights {};
    int m_column = 1;
    int m_row = 1;
    QPoint m_pressedCell {-1, -1};
};

} // namespace qen
