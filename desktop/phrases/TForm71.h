#pragma once

#include "gui/SuiteDialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The phrase dialog "写给自己的激励话语": one phrase of at most 255 characters.
class TForm71 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    static constexpr int MaxPhrase = 255;

    explicit TForm71(QWidget *parent = nullptr);
    ~TForm71() override;

    QPlainTextEdit *Memo1;
    QLabel *Label1;
    QPushButton *Button1;   // 确定
    QPushButton *Button2;   // 关闭

    void Button1Click();
    void Button2Click();

private:
    void limitMemo();
};

extern TForm71 *Form71;
