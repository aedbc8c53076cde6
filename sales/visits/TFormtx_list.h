#pragma once

#include "VisitListQueries.h"
#include "gui/SuiteDialog.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace qen {
class DataGrid;
class LazyTreeChildren;
}

// The visit list "拜访计划": a tree of visit categories with their customers and a grid of the
// data module's `bf` in one of three views (all, visited, not visited). Constructing it makes it
// the global Formtx_list; the data module and the visit dialog must exist.
class TFormtx_list final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormtx_list(QWidget *parent = nullptr);
    ~TFormtx_list() override;

    QGroupBox *GroupBox1;
    QTreeWidget *TreeView1;
    QPushButton *Button5;
    qen::DataGrid *DBGridEh1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;
    QPushButton *Button7;
    QPushButton *Button8;
    QPushButton *Button9;
    QLabel *Label1;   // the current view: "2" all, "0" visited, "1" not visited

    // Every closing leaves the data module's bf on today's visits.
    void done(int result) override;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();

private:
    void showView(qen::VisitListQueries::View view);

    qen::LazyTreeChildren *m_categoryVisits = nullptr;
    qen::VisitListQueries::View m_treeView = qen::VisitListQueries::View::All;   // the view the tree was built for
};

extern TFormtx_list *Formtx_list;
