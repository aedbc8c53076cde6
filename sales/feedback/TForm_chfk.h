#pragma once

#include "gui/SuiteDialog.h"

class QPushButton;
namespace qen { class DataGrid; }

// The feedback list "客户反馈" over the data module's fk, which its opener sets.
class TForm_chfk final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm_chfk(QWidget *parent = nullptr);
    ~TForm_chfk() override;

    // Opened from the main menu and from the desktop alike: newest date first.
    static void openList();

    qen::DataGrid *DBGridEh1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
};

extern TForm_chfk *Form_chfk;
