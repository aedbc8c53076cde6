#pragma once

#include "gui/SuiteDialog.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The visit dialog "拜访计划". It only validates: NewVisitPlan and EditVisitPlan
// (VisitPlanOperations.h) fill it, show it and write the row themselves. Constructing it makes it
// the global FormTX_info; the data module must exist.
class TFormTX_info final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormTX_info(QWidget *parent = nullptr);
    ~TFormTX_info() override;

    // Wired by the main program: the customer chooser shown by "..." on the data module's
    // `custom` (the chosen customer is its current row when it returns 1), and the customer
    // summary shown by "详细资料" for the data module's current `custom` row.
    static void setCustomerChooser(std::function<int()> chooser);
    static void setCustomerSummary(std::function<void()> summary);

    QLineEdit *custom;
    QToolButton *SpeedButton1;
    QLineEdit *cid;
    QComboBox *bffl;
    QComboBox *bfmd;
    QDateEdit *bfdate;
    QComboBox *hour;
    QComboBox *fen;
    QPlainTextEdit *bfjl;
    QCheckBox *sfbf;
    QCheckBox *bftx;
    QComboBox *bftian;
    QLabel *Label9;    // "提前："
    QLabel *Label10;   // "通知我"
    QToolButton *SpeedButton2;
    QLabel *Label8;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button1;

    // Every closing, whatever its result, hides "..." and "详细资料" again.
    void done(int result) override;

public slots:
    void Button2Click();
    void Button3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void bfflClick();
    void bfmdClick();
};

extern TFormTX_info *FormTX_info;
