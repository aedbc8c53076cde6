#pragma once

#include "gui/SuiteDialog.h"

class QPushButton;

namespace qen {
class DataGrid;
}

// The account editor over the data module's logo: add an account, change a password (knowing
// the old one), delete. Constructing it makes it the global Form_id; the data module and
// Form_pass must exist when its buttons are used.
class TForm_id final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm_id(QWidget *parent = nullptr);
    ~TForm_id() override;

    qen::DataGrid *DBGridEh1;
    QPushButton *Button1;   // change password
    QPushButton *Button2;   // delete
    QPushButton *Button3;   // add
    QPushButton *Button4;   // close

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void DBGridEh1KeyPress();

private:
    static void listAllAccounts();
};

extern TForm_id *Form_id;
