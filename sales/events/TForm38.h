#pragma once

#include "gui/SuiteDialog.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TChnCalendarPicker;

// The event dialog "与客户相关的重要事件". Filled and read by NewCustomerEvent and
// EditCustomerEvent; it never writes the row itself. OK is always enabled and closing never asks.
class TForm38 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm38(QWidget *parent = nullptr);
    ~TForm38() override;

    // Opens the customer summary for the data module's current customer; set by the program
    // that has the summary window. Without it "详细资料" only selects the customer.
    static std::function<void()> showCustomerSummary;

    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *SpeedButton2;
    QLineEdit *custom;
    QPushButton *SpeedButton1;
    TChnCalendarPicker *bfdate;
    QCheckBox *sfll;
    QComboBox *bfmd;
    QCheckBox *sfbf;
    QPlainTextEdit *bfjl;
    QLineEdit *cid;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button1;

    // Shows or hides the customer line and "详细资料".
    void showCustomerLine(bool visible);

public slots:
    void Button2Click();
    void Button3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
};

extern TForm38 *Form38;
