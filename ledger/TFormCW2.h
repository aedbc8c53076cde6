#pragma once

#include "LedgerQueries.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qen {
class DataGrid;
class Dataset;
}

// The ledger's main window: the entry list, its category and date-range filters and the inflow
// and outflow totals of what it shows. Closing it ends the program.
class TFormCW2 final : public QWidget
{
    Q_OBJECT
public:
    explicit TFormCW2(QWidget *parent = nullptr);
    ~TFormCW2() override;

    QPushButton *Button4;   // 新建
    QPushButton *Button5;   // 编辑
    QPushButton *Button6;   // 删除
    QPushButton *Button2;   // 关闭
    QPushButton *Button1;   // 收支分析图
    QPushButton *Button3;   // hidden: refills the first-level combos
    qen::DataGrid *DBGrid1;
    QComboBox *ComboBox1;   // first-level filter
    QComboBox *ComboBox2;   // second-level filter
    QComboBox *ComboBox3;   // hidden: first-level keys, item for item beside ComboBox1
    QDateEdit *datet1;
    QDateEdit *datet2;
    QToolButton *SpeedButton1;   // Go
    QLineEdit *DBEdit1;     // inflow total
    QLineEdit *DBEdit2;     // outflow total

    // The dialogs close the totals while they are open and open them again when they close.
    void closeTotals();
    void openTotals();

public slots:
    void FormShow();
    void Button3Click();
    void ComboBox1Change();
    void ComboBox2Change();
    void SpeedButton1Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button1Click();
    void Button2Click();
    void DBGrid1KeyPress();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyFilter(const ledger::EntryFilter &filter);
    ledger::EntryFilter categoryFilter() const;
    void showTotal(QLineEdit *box, qen::Dataset *total);
};

extern TFormCW2 *FormCW2;
