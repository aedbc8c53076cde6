#pragma once

#include "EntryWriter.h"
#include "gui/SuiteDialog.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

// The entry dialog. The main window has appended a row or put the current row into edit mode;
// the dialog writes the fields into it and posts, or cancels it when closed without saving.
class TFormCW1 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormCW1(QWidget *parent = nullptr);
    ~TFormCW1() override;

    QDateEdit *DateTimePicker1;
    QLineEdit *Edit1;   // 活动类型, from the category picker
    QLineEdit *Edit2;   // 往来单位, from the counterparty picker
    QLineEdit *Edit4;   // 流入
    QLineEdit *Edit7;   // 流出
    QLineEdit *Edit5;   // 帐户, from the account picker
    QLineEdit *Edit6;   // 经办人
    QLineEdit *Edit3;   // 说明
    QLineEdit *fl;      // hidden: the first-level key
    QToolButton *SpeedButton3;   // category picker
    QToolButton *SpeedButton2;   // counterparty picker
    QToolButton *SpeedButton4;   // account picker
    QPushButton *Button1;   // 保存并新添
    QPushButton *Button2;   // 保存
    QPushButton *Button3;   // 关闭

    void prepareNew();
    void prepareEdit(const ledger::EntryFields &fields);
    ledger::EntryFields fields() const;

    // Every way of closing: a row not saved is dropped, the main window's first-level combos are
    // refilled and its totals opened again.
    void done(int result) override;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void SpeedButton3Click();
    void SpeedButton2Click();
    void SpeedButton4Click();

private:
    bool writeRow();
};

extern TFormCW1 *FormCW1;
