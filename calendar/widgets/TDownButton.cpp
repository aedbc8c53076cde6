/*
 * Draws and drives the picker's drop-down button. Mouse events set a three-state style (0 over, 1
 * pressed, 2 normal), and each change repaints. paintEvent turns the style into a bevelled panel
 * with a small filled triangle. A left-button release inside the button emits clicked.
 */
#include "TDownButton.h"

#include "gui/WindowsColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

TDownButton::TDownButton(QWidget *parent)
    : QWidget(parent)
    , m_parentCanvas(parent)
{
    setObjectName(QStringLiteral("UpDownBtn"));
}

// Repaints only when the style really changes, so repeated enter or leave events cost no redraw.
void TDownButton::setMouseStyle(int style)
{
    if (style == m_mouseStyle)
        return;
    m_mouseStyle = style;
    update();
}

void TDownButton::enterEvent(QEnterEvent *event)
{
    setMouseStyle(0);
    QWidget::enterEvent(event);
}

void TDownButton::leaveEvent(QEvent *event)
{
    setMouseStyle(2);
    QWidget::leaveEvent(event);
}

void TDownButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setMouseStyle(1);
    QWidget::mousePressEvent(event);
}

void TDownButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        setMouseStyle(2);
        // The release reaches this widget even when the pointer has moved off it, so this bounds
        // test lets a press dragged away end without a click.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

void TDownButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool pressed = m_mouseStyle == 1;
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    // Only style 0 is drawn hovered; both pressed and normal lose the highlight.
    if (m_mouseStyle == 0)
        option.state |= QStyle::State_MouseOver;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &p, this);
    const int shift = pressed ? 1 : 0;
    // The 6 x 3 triangle is centred and shifts one pixel right and down while pressed: in a 17 x
    // 17 button it starts at (5, 7), and pressed at (6, 8).
    const int x = (width() - 6) / 2 + shift, y = (height() - 3) / 2 + shift;
    const QPoint triangle[3] = {QPoint(x, y), QPoint(x + 6, y), QPoint(x + 3, y + 3)};
    p.setPen(palette().color(QPalette::ButtonText));
    p.setBrush(palette().color(QPalette::ButtonText));
    p.drawPolygon(triangle, 3);
}
