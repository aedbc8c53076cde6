#pragma once

#include "ScriptCard.h"
#include "gui/SuiteDialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The script card ("我的推销脚本"); the list writes the row when it ends with 1.
class TFormSScript_info final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormSScript_info(QWidget *parent = nullptr);
    ~TFormSScript_info() override;

    // Fills the six controls; OK disabled.
    void load(const qen::ScriptCard &card);
    qen::ScriptCard values() const;

    QLineEdit *ssdate;
    QLineEdit *ssdd;
    QLineEdit *ssrw;
    QPlainTextEdit *sswt;
    QPlainTextEdit *sshd;
    QPlainTextEdit *ssbz;
    QLabel *Label5;         // "使用帮助": does nothing
    QPushButton *Button1;   // OK
    QPushButton *Button2;   // cancel
    QPushButton *Button3;   // hidden, result 1

public slots:
    void Button1Click();
    void Button2Click();
    void ssdateChange();
};

extern TFormSScript_info *FormSScript_info;
