#pragma once

#include "gui/SuiteDialog.h"

class QPushButton;

namespace qen {
class DataGrid;
}

// The competitor list ("竞争对手") over the data module's `jzls`.
class TForm_jzlist final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm_jzlist(QWidget *parent = nullptr);
    ~TForm_jzlist() override;

    qen::DataGrid *DBGridEh1;
    QPushButton *Button1;   // new
    QPushButton *Button2;   // edit
    QPushButton *Button3;   // delete
    QPushButton *Button4;   // close

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
};

extern TForm_jzlist *Form_jzlist;
