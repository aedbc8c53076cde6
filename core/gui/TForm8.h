#pragma once

#include "SuiteDialog.h"

class QLineEdit;
class QPushButton;

// The one-line input: the caller sets Edit1 (empty for a new value), shows it modally and on 1
// reads Edit1. Empty text is refused; at most 20 characters. Constructing it makes it the
// global Form8.
class TForm8 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm8(QWidget *parent = nullptr);
    ~TForm8() override;

    // The template-management program's copy has no Enter handler on Edit1.
    void setEnterClicksOk(bool on) { m_enterClicksOk = on; }

    QLineEdit *Edit1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;   // hidden; its press ends the dialog with 1

public slots:
    void Button1Click();
    void Button2Click();
    void Edit1KeyPress();

private:
    bool m_enterClicksOk = true;
};

extern TForm8 *Form8;
