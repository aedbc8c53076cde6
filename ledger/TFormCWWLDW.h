#pragma once

#include "NamePickerDialog.h"

// The counterparty picker; "选中" fills Edit2 of the entry dialog.
class TFormCWWLDW final : public NamePickerDialog
{
    Q_OBJECT
public:
    explicit TFormCWWLDW(QWidget *parent = nullptr);
    ~TFormCWWLDW() override;

protected:
    QLineEdit *target() const override;
};

extern TFormCWWLDW *FormCWWLDW;
