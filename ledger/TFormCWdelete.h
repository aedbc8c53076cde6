#pragma once

#include "gui/SuiteDialog.h"

class QPushButton;

// Asks before the current entry of the list is deleted; "确定" deletes it.
class TFormCWdelete final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormCWdelete(QWidget *parent = nullptr);
    ~TFormCWdelete() override;

    QPushButton *Button1;   // 确定
    QPushButton *Button2;   // 取消

public slots:
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFormCWdelete *FormCWdelete;
