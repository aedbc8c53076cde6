#pragma once

#include "gui/SuiteDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The own company ("公司信息"). Unlike the record dialogs it writes its row itself.
class TFormCompany_info final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormCompany_info(QWidget *parent = nullptr);
    ~TFormCompany_info() override;

    QLineEdit *cpname;
    QLineEdit *cpdz;
    QLineEdit *cpyb;
    QLineEdit *cpphone;
    QPlainTextEdit *cpgs;
    QPlainTextEdit *cpys;
    QPushButton *Button3;   // save and close
    QPushButton *Button1;   // save
    QPushButton *Button2;   // close

public slots:
    void Button1Click();
    void Button3Click();
    void Button2Click();
    void cpnameChange();

private:
    void save();
};

extern TFormCompany_info *FormCompany_info;

namespace qen {
// Loads the company row of the data module's `cpzl` into FormCompany_info and shows it modally.
void OpenCompanyInfo();
}
