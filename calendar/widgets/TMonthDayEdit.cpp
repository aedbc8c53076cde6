#include "TMonthDayEdit.h"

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
