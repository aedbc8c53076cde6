#pragma once

#include "NamePickerDialog.h"

// The account picker; "选中" fills Edit5 of the entry dialog.
class TFormCWZH final : public NamePickerDialog
{
    Q_OBJECT
public:
    explicit TFormCWZH(QWidget *parent = nullptr);
    ~TFormCWZH() override;

protected:
    QLineEdit *target() const override;
};

extern TFormCWZH *FormCWZH;
