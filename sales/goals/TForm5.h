#pragma once

#include "gui/SuiteDialog.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qen { struct GoalFigures; }

// The goal dialog "我的目标": creates a goal (391 pixels wide) or shows one with its figures
// (642 wide). It writes its row itself when a goal is created or ended.
class TForm5 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    static constexpr int CreatingWidth = 391;
    static constexpr int ViewingWidth = 642;

    explicit TForm5(QWidget *parent = nullptr);
    ~TForm5() override;

    void done(int result) override;

    void setWidthForUse(int width);
    void showFigures(const qen::GoalFigures &figures);
    void clearFigures();

    QLineEdit *Edit1;
    QGroupBox *GroupBox1;
    QDateEdit *DateTimePicker1;
    QDateEdit *DateTimePicker2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QLineEdit *Edit5;
    QPlainTextEdit *Memo1;
    QGroupBox *GroupBox2;
    QLineEdit *Edit2;
    QLineEdit *Edit9;
    QLineEdit *Edit10;
    QGroupBox *GroupBox3;
    QLineEdit *Edit8;
    QLineEdit *Edit7;
    QLineEdit *Edit6;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
};

extern TForm5 *Form5;
