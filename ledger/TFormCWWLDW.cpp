/*
 * A counterparty picker. It is a NamePickerDialog over DM4->AQCWWLDW, and its pick goes into
 * FormCW1's Edit2. The dialog registers itself in FormCWWLDW.
 */
#include "TFormCWWLDW.h"

#include "TDM4.h"
#include "TFormCW1.h"

TFormCWWLDW *FormCWWLDW = nullptr;

TFormCWWLDW::TFormCWWLDW(QWidget *parent)
    : NamePickerDialog(QStringLiteral("FormCWWLDW"), QStringLiteral("收支往来单位"), DM4->AQCWWLDW, QStringLiteral("收支往来单位"),
                       QStringLiteral("往来单位"), parent)
{
    FormCWWLDW = this;
}

TFormCWWLDW::~TFormCWWLDW()
{
    if (FormCWWLDW == this)
        FormCWWLDW = nullptr;
}

QLineEdit *TFormCWWLDW::target() const
{
    return FormCW1->Edit2;
}
