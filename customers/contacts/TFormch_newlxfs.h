#pragma once

#include "gui/SuiteDialog.h"

class QLineEdit;
class QPushButton;

// The contact-method dialog "新联系方式": the kind of contact (QQ, MSN, ...) and the number or
// address. The caller fills it, disables OK, shows it and writes the `newlxfs` row on 1.
class TFormch_newlxfs final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormch_newlxfs(QWidget *parent = nullptr);
    ~TFormch_newlxfs() override;

    QLineEdit *Edit2;        // kind
    QLineEdit *Edit3;        // number or address
    QPushButton *Button1;    // OK; enabled means unsaved changes
    QPushButton *Button2;    // close
    QPushButton *Button3;    // hidden: result 1

    void Button1Click();
    void Button2Click();
    void Edit3Change();
};

extern TFormch_newlxfs *Formch_newlxfs;
