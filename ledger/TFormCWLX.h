#pragma once

#include "gui/SuiteDialog.h"

class QPushButton;

namespace qen {
class DataGrid;
}

// The category picker: first-level categories on the left, the second-level ones of a chosen
// first-level row on the right. "选中" fills the entry dialog's category and its key.
class TFormCWLX final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormCWLX(QWidget *parent = nullptr);
    ~TFormCWLX() override;

    qen::DataGrid *DBGrid2;   // first level
    qen::DataGrid *DBGrid1;   // second level
    QPushButton *Button5;     // first-level 新增
    QPushButton *Button6;     // first-level 编辑
    QPushButton *Button7;     // first-level 删除
    QPushButton *Button8;     // hidden: shows the second level of the current first-level row
    QPushButton *Button1;     // 选中
    QPushButton *Button2;     // second-level 新增
    QPushButton *Button3;     // second-level 编辑
    QPushButton *Button4;     // second-level 删除

public slots:
    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showSecondLevelOf(const QString &firstLevelKey);
};

extern TFormCWLX *FormCWLX;
