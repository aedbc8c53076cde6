#pragma once

#include "gui/SuiteDialog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The schedule-entry dialog "日程安排". Its OK ends it with 6; the callers write the row.
class TFormqt_info final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    static constexpr int OkResult = 6;

    explicit TFormqt_info(QWidget *parent = nullptr);
    ~TFormqt_info() override;

    QLineEdit *qtsj;
    QDateEdit *qtdate;
    QComboBox *hour1;
    QComboBox *fen1;
    QPlainTextEdit *qtlr;
    QCheckBox *qttx;
    QLabel *Label1;
    QPushButton *Button5;
    QPushButton *Button4;
    QPushButton *Button6;

public slots:
    void Button5Click();
    void Button4Click();
};

extern TFormqt_info *Formqt_info;
