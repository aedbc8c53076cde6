#pragma once

#include "gui/SuiteDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The password dialog of the account editor, for adding (Label1 "用户名") and for changing
// (Label1 "旧密码"). The caller empties the edits and sets Label1 and the caption; on 1 it reads
// Edit1 and Edit2. Constructing it makes it the global Form_pass.
class TForm_pass final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm_pass(QWidget *parent = nullptr);
    ~TForm_pass() override;

    // Empties the three edits and sets what Edit1 asks for and the caption.
    void prepare(const QString &firstLabel, const QString &caption);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;   // hidden; its press ends the dialog with 1

public slots:
    void Button1Click();
    void Button2Click();
    void Edit3KeyPress();
};

extern TForm_pass *Form_pass;
