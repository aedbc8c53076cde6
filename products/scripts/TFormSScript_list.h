#pragma once

#include "gui/SuiteDialog.h"

class QPushButton;

namespace qen {
class DataGrid;
}

// The script list ("销售脚本列表") over the data module's `ss`.
class TFormSScript_list final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormSScript_list(QWidget *parent = nullptr);
    ~TFormSScript_list() override;

    qen::DataGrid *DBGridEh1;
    QPushButton *Button1;   // add
    QPushButton *Button2;   // edit
    QPushButton *Button3;   // delete
    QPushButton *Button4;   // close

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
};

extern TFormSScript_list *FormSScript_list;
