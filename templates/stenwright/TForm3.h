#pragma once

#include "gui/SuiteDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace stenwright {

// The add-template dialog: category, file name and what the template is for. OK checks the
// input; the caller creates the file and the row.
class TForm3 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    QComboBox *lb;
    QLineEdit *Fname;
    QLineEdit *sm;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;   // hidden; ends the dialog with 1

public slots:
    void Button1Click();
    void Button2Click();
    void lbChange();
};

extern TForm3 *Form3;

} // namespace stenwright
