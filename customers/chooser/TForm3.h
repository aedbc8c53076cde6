#pragma once

#include "gui/SuiteDialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The related-customer picker "相关客户": one related customer, chosen through the customer
// chooser, and a note. The summary fills it, shows it and writes the `xggh` row on 1.
class TForm3 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    QLabel *Label1;
    QLineEdit *Edit1;        // the related customer's name; set only by "..." and the caller
    QPushButton *Button1;    // "..."
    QLabel *Label2;
    QPlainTextEdit *Memo1;   // note
    QLineEdit *Edit2;        // the related customer's qenid, never seen
    QPushButton *Button2;    // OK
    QPushButton *Button3;    // close
    QPushButton *Button4;    // hidden: result 1

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Edit1Change();

    void done(int result) override;
};

extern TForm3 *Form3;
