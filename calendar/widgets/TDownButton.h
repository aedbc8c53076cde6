#pragma once

#include <QWidget>

// The picker's drop-down button: a face with a small downward triangle; 0 = mouse over it,
// 1 = pressed, 2 = normal.
class TDownButton final : public QWidget
{
    Q_OBJECT

public:
    explicit TDownButton(QWidget *parent = nullptr);

    int mouseStyle() const { return m_mouseStyle; }
    QWidget *parentCanvas() const { return m_parentCanvas; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setMouseStyle(int style);

    int m_mouseStyle = 0;
    QWidget *m_parentCanvas = nullptr;
};
