/*
 * An account picker. It is a NamePickerDialog over DM4->AQCWZH, and its pick goes into FormCW1's
 * Edit5. The dialog registers itself in FormCWZH.
 */
#include "TFormCWZH.h"

#include "TDM4.h"
#include "TFormCW1.h"

TFormCWZH *FormCWZH = nullptr;

TFormCWZH::TFormCWZH(QWidget *parent)
    : NamePickerDialog(QStringLiteral("FormCWZH"), QStringLiteral("收支帐户"), DM4->AQCWZH, QStringLiteral("收支帐户"),
                       QStringLiteral("帐户"), parent)
{
    FormCWZH = this;
}

TFormCWZH::~TFormCWZH()
{
    if (FormCWZH == this)
        FormCWZH = nullptr;
}

QLineEdit *TFormCWZH::target() const
{
    return FormCW1->Edit5;
}
