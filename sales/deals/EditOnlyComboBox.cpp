/*
 * Draws the combo box as a bare sunken line-edit panel and stretches its edit over the whole box
 * inside the frame, so no room is left for a drop-down button; showPopup is emptied, so the list
 * never opens.
 */
#include "EditOnlyComboBox.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>

namespace qen {

EditOnlyComboBox::EditOnlyComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    lineEdit()->setFrame(false);
}

void EditOnlyComboBox::paintEvent(QPaintEvent *)
{
    // Only an edit's frame; no button or arrow beside the text.
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
}

void EditOnlyComboBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    // Runs after the base handler, so this geometry is the one that stays after each resize or
    // show.
    fillWithEdit();
}

void EditOnlyComboBox::showEvent(QShowEvent *event)
{
    QComboBox::showEvent(event);
    fillWithEdit();
}

void EditOnlyComboBox::fillWithEdit()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    lineEdit()->setGeometry(rect().adjusted(frame, frame, -frame, -frame));
}

} // namespace qen
