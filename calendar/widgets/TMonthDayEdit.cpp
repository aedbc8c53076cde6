/*
 * Makes one number box of the date field: a borderless, transparent, right-aligned edit with
 * 11-pixel digits. On focus it asks DateTyping whether to select its number now or once the mouse
 * button is released. A plain separator key becomes the separatorTyped signal instead of text.
 */
#include "TMonthDayEdit.h"

#include "gui/DateTyping.h"

#include <QFocusEvent>
#include <QKeyEvent>

TMonthDayEdit::TMonthDayEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    // Qt mirrors the alignment in right-to-left reading by itself.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    // The edits are only 13 pixels high: small digits and no padding keep them readable.
    setStyleSheet(QStringLiteral("QLineEdit { padding: 0px; margin: 0px; border: none; background: transparent; }"));
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
}

void TMonthDayEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    const qen::DateTyping::FocusSelect select = qen::DateTyping::selectionOnFocus(event->reason());
    // The selection then waits for mouseReleaseEvent, after the base handler has dealt with the
    // click.
    m_selectOnRelease = select == qen::DateTyping::FocusSelect::OnRelease;
    if (select == qen::DateTyping::FocusSelect::Now)
        selectAll();
}

void TMonthDayEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (m_selectOnRelease) {
        // Cleared at once, so later clicks in the focused box place the cursor as usual.
        m_selectOnRelease = false;
        selectAll();
    }
}

void TMonthDayEdit::keyPressEvent(QKeyEvent *event)
{
    // A separator typed with Shift or on the keypad is still caught; with any other modifier, Ctrl
    // for one, the key goes to QLineEdit.
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (plain && qen::DateTyping::isSeparator(event->text())) {
        emit separatorTyped();
        // Accepted and not passed on, so the separator never enters the box's text.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
