#pragma once

#include "gui/SuiteDialog.h"

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// The feedback dialog "客户反馈". fkr (names) and the hidden cid (keys) are two lists aligned
// by index: choosing a name selects the key at the same place.
class TForm_fkinfo final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm_fkinfo(QWidget *parent = nullptr);
    ~TForm_fkinfo() override;

    QGroupBox *GroupBox1;
    QComboBox *fkr;
    QComboBox *cid;
    QComboBox *manyi;
    QPlainTextEdit *fkxx;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;

public slots:
    void fkrChange();
    void Button1Click();
    void Button2Click();
};

extern TForm_fkinfo *Form_fkinfo;
