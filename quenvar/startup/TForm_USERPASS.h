#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// First use: creates the first account on a database without any. The program ends afterwards
// and the user logs in at the next start.
class TForm_USERPASS final : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_USERPASS(QWidget *parent = nullptr);
    ~TForm_USERPASS() override;

    QLabel *Label1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

public slots:
    void Button1Click();
    void Button2Click();
    void reject() override;

private:
    QLineEdit *addRow(const char *labelName, const QString &caption, QLabel **label, const char *editName, int y);
    bool inputsValid();
    bool addFirstAccount();
};

extern TForm_USERPASS *Form_USERPASS;
