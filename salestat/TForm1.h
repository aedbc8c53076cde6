#pragma once

#include "SalesQuery.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qen {

class DataGrid;

// "销售统计": the deals of all products or one, optionally within a date range, with the sum of
// their unit prices and of their quantities; the listed deals export to a workbook.
class TForm1 final : public QWidget
{
    Q_OBJECT
public:
    // Opens the main database read-only; a missing database throws DbError.
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    Dataset *gmcpDataset() { return &m_gmcp; }

public slots:
    void FormShow();
    void Button9Click();    // product listing
    void salecpChange();
    void Button3Click();    // "全部"
    void Button10Click();   // range listing ("Go")
    void Button7Click();    // "今年统计"
    void Button8Click();    // "去年统计"
    void Button1Click();    // "Exce导出"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    QStringList productNames();
    void list(const SalesQuery &query);

    Connection m_ac1;
    Dataset m_gmcp;

    QComboBox *m_salecp;
    QDateEdit *m_datet1;
    QDateEdit *m_datet2;
    DataGrid *m_grid;
    QLineEdit *m_edit4;   // unit-price total
    QLineEdit *m_edit1;   // quantity total
};

} // namespace qen
