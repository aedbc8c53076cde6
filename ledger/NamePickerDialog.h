#pragma once

#include "gui/SuiteDialog.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace qen {
class Dataset;
}

// The counterparty and account pickers: one list of names that can be chosen, added, changed
// (also in place in the grid) and deleted; "选中" fills one edit of the entry dialog.
class NamePickerDialog : public qen::SuiteDialog
{
    Q_OBJECT
public:
    NamePickerDialog(const QString &objectName, const QString &caption, qen::Dataset *names,
                     const QString &table, const QString &column, QWidget *parent = nullptr);

    QTableView *DBGrid1;
    QPushButton *Button1;   // 选中
    QPushButton *Button2;   // 新增
    QPushButton *Button3;   // 编辑
    QPushButton *Button4;   // 删除

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

protected:
    // The entry dialog's edit that "选中" fills.
    virtual QLineEdit *target() const = 0;

private:
    void followDataset(int row);

    qen::Dataset *m_names;
    QString m_column;
    bool m_following = false;
};
