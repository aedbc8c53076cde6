#include "TMonthDayEdit.h"

TMonthDayEdit::TMonthDayEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    // Qt mirrors the alignment in right-to-left reading by itself.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
}
