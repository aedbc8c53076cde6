#pragma once

#include "gui/SuiteDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qen {
class DataGrid;
class Dataset;
}

// The customer chooser "选择客户": a grid over the data module's `custom` (or, for one use,
// `custom1`) with a quick search. The chosen customer is the current row of the dataset shown;
// the caller prepares that dataset, runs exec() and on 1 reads the row.
class TFormbf_custom final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    static const QString SearchPlaceholder;

    explicit TFormbf_custom(QWidget *parent = nullptr);
    ~TFormbf_custom() override;

    // The dataset the grid shows for the next use; closing binds `custom` again.
    void showDataset(qen::Dataset *dataset);
    qen::Dataset *shownDataset() const;

    qen::DataGrid *DBGridEh1;
    QLabel *Label1;
    QLineEdit *Edit1;        // quick search; its design text is a placeholder
    QPushButton *go;
    QPushButton *Button8;    // "All"
    QPushButton *Button1;    // choose
    QPushButton *Button3;    // hidden: read-only profile
    QPushButton *Button2;    // close
    QPushButton *Button4;    // hidden: result 1

    void goClick();
    void Button8Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TFormbf_custom *Formbf_custom;
