#pragma once

#include "gui/SuiteDialog.h"

class QPushButton;

namespace qen {
class DataGrid;
}

// The skin chooser "更改外观": applies the chosen skin at once to every open window that shows
// skin pictures and keeps it in QenSkin/skin.ini for the next start.
class TForm_HMD final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm_HMD(QWidget *parent = nullptr);
    ~TForm_HMD() override;

    qen::DataGrid *DBGridEh1;
    QPushButton *Button2;   // 立即应用
    QPushButton *Button1;   // 关闭

    void Button2Click();
    void Button1Click();
};

extern TForm_HMD *Form_HMD;
