#pragma once

#include "gui/SuiteDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qen {
class DataGrid;
}

namespace stenwright {

// The placeholder reference: the placeholder words a template of the chosen category may use,
// one placeholder table per category item, and the fixed date placeholder.
class TForm4 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    QComboBox *ComboBox1;
    qen::DataGrid *DBGrid1;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QPushButton *Button1;

public slots:
    void ComboBox1Click();
    void Button2Click();
    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TForm4 *Form4;

} // namespace stenwright
