#pragma once

#include "gui/SuiteDialog.h"

class QPushButton;

namespace qen {
class DataGrid;
}

// The deal list "产品销售列表": shows whatever its opener selected into the data module's `gmcp`
// and adds, edits and deletes deals there. Constructing it makes it the global Form_gmcplist;
// the data module and the deal dialog must exist.
class TForm_gmcplist final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm_gmcplist(QWidget *parent = nullptr);
    ~TForm_gmcplist() override;

    qen::DataGrid *DBGridEh1;
    QPushButton *Button5;
    QPushButton *Button6;
    QPushButton *Button7;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;

public slots:
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
};

extern TForm_gmcplist *Form_gmcplist;
