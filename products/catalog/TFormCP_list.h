#pragma once

#include "ProductCatalog.h"
#include "gui/SuiteDialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qen {
class DataGrid;
}

// The product list ("产品列表"): the category tree, the grid over the data module's `cp` and the
// quick search. Openers set `cp` to all products and click Button4 before showing it.
class TFormCP_list final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormCP_list(QWidget *parent = nullptr);
    ~TFormCP_list() override;

    QGroupBox *GroupBox1;
    QTreeWidget *TreeView1;
    qen::DataGrid *DBGridEh1;
    QLineEdit *Edit2;
    QPushButton *go;
    QPushButton *Button8;   // All
    QPushButton *Button1;   // new
    QPushButton *Button2;   // edit
    QPushButton *Button3;   // delete
    QPushButton *Button4;   // refresh
    QPushButton *Button7;   // deals
    QPushButton *Button6;   // close

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();   // the tree's double-click
    void Button6Click();
    void Button7Click();
    void goClick();

    // Puts a category's products under its node, once. A category fills when it is opened;
    // whatever looks for a product's node fills its category with this first.
    void fillCategory(QTreeWidgetItem *node);

protected:
    void showEvent(QShowEvent *event) override;

private:
    qen::ProductCatalog::CategoryTree m_categories;   // as read by the last refresh
    bool m_treeBuilt = false;
};

extern TFormCP_list *FormCP_list;
