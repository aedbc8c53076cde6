#pragma once

#include "gui/SuiteDialog.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The deal dialog "成交信息". It only validates: NewDeal and EditDeal (DealOperations.h) fill it,
// show it and write the row themselves. Constructing it makes it the global Formch_cj; the data
// module must exist.
class TFormch_cj final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormch_cj(QWidget *parent = nullptr);
    ~TFormch_cj() override;

    // The customer chooser that "..." shows on the data module's `custom` (all customers); the
    // chosen customer is that dataset's current row when it returns 1. Wired by the main program.
    static void setCustomerChooser(std::function<int()> chooser);

    QLineEdit *name;
    QToolButton *SpeedButton1;
    QLineEdit *cid;
    QComboBox *gmcp;
    QLineEdit *Edit1;
    QComboBox *cjjg;
    QLineEdit *Edit2;
    QComboBox *cjbz;
    QDateEdit *cjdate;
    QPlainTextEdit *fjxx;
    QComboBox *ComboBox1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;

    // Re-reads products and currencies into the four boxes, nothing selected.
    void fillProductBoxes();
    // Recomputes the total from quantity and unit price when both are numbers; true when it did.
    bool recomputeTotal();
    // While filling, the change handlers stay quiet; the operations set every control themselves.
    void setFilling(bool filling) { m_filling = filling; }

public slots:
    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();
    void gmcpChange();
    void cjjgChange();
    void Edit1Change();

private:
    void fail(QWidget *input, const QString &message);

    bool m_filling = false;
};

extern TFormch_cj *Formch_cj;
