/*
 * Builds the visit list: a category tree on the left, and the data module's bf in a grid that
 * showView switches among three views. showView records the view in Label1 and m_treeView. It
 * rebuilds the top-level nodes from bffl, with counts from one grouped query, and reopens the
 * grid. LazyTreeChildren then fills an opened category in parts of kVisitsPerPart, calling
 * readCategoryVisits with the view the tree was built for. Double-clicking a tree node runs
 * Button5Click, which can move the grid to a customer's visit and edit it. Every closing reopens
 * bf on today's visits.
 */
#include "TFormtx_list.h"

#include "VisitPlanOperations.h"
#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/DatasetModel.h"
#include "gui/BusyCursor.h"
#include "gui/FormConventions.h"
#include "gui/LazyTreeChildren.h"
#include "store/Dataset.h"
#include "store/NocaseKey.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <sqlite3.h>

TFormtx_list *Formtx_list = nullptr;

using qen::VisitListQueries;
using View = qen::VisitListQueries::View;

namespace {
// The text of the first top-level node, which Button5Click compares against to recognise that
// node.
const QString kAllVisits = QStringLiteral("所有拜访");
// A customer node keeps the customer's key: names need not be unique.
constexpr int kCustomerKey = Qt::UserRole;

// Moves the grid's visits to one of the customer's: the chosen one when it is theirs, else their
// first open visit; false (the cursor unmoved) when the grid lists neither.
bool moveToCustomersVisit(qen::Dataset *visits, const QString &cid)
{
    // The current row wins even when that visit is done; only the scan below asks for an open one.
    if (visits->fieldText(QStringLiteral("cid")) == cid)
        return true;
    const int chosen = visits->recNo();
    // Example: the cursor is on a row for customer A and the node is for B. The scan from the
    // first row stops on B's first visit marked 否. If B has no open visit, the cursor goes back to
    // A's row and the result is false.
    for (visits->first(); !visits->eof(); visits->next())
        if (visits->fieldText(QStringLiteral("cid")) == cid && visits->fieldText(QStringLiteral("sfbf")) == QStringLiteral("否"))
            return true;
    visits->setRecNo(chosen);
    return false;
}

void reopen(qen::Dataset *dataset, const VisitListQueries::Statement &statement)
{
    dataset->reopen(statement.sql, statement.values);
}

// A category's customers join the tree this many at a time, as the list scrolls to them.
constexpr int kVisitsPerPart = 400;

QString columnText(sqlite3_stmt *stmt, int col)
{
    // The byte count is passed, so the text is not read up to a terminator.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)), sqlite3_column_bytes(stmt, col));
}

// The number of the view's visits per category, under the key the category column compares by.
QHash<QString, int> visitsByCategory(qen::Connection &connection, View view)
{
    const VisitListQueries::Statement statement = VisitListQueries::categoryCounts(view);
    sqlite3_stmt *stmt = connection.prepare(statement.sql);
    QHash<QString, int> counts;
    int rc;
    // rc keeps the last step's result, so after the loop anything other than SQLITE_DONE means the
    // loop stopped on an error rather than at the end.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        if (sqlite3_column_type(stmt, 0) != SQLITE_NULL)   // "bffl = ?" never matches a visit without a category
            counts[qen::nocaseKey(columnText(stmt, 0))] += sqlite3_column_int(stmt, 1);
    // The statement is finalized on both paths, before any failure is reported.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        connection.fail(statement.sql);
    return counts;
}

// One part of a category node's customers: one node per visit, keeping the customer's key.
qen::LazyTreeChildren::Part readCategoryVisits(qen::Connection &connection, View view, const QString &category,
                                               qint64 after, qint64 before, int limit, bool fromLast)
{
    // after and before are exclusive qenid bounds, and limit caps the number of rows. fromLast
    // reads from the top of the range downward.
    const VisitListQueries::Statement statement = VisitListQueries::categoryVisits(view, category, after, limit, before, fromLast);
    sqlite3_stmt *stmt = connection.prepare(statement.sql);
    qen::Connection::bind(stmt, statement.values);
    qen::LazyTreeChildren::Part part;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Column 1 is the customer's name shown on the node, and column 2 is the customer key
        // stored under kCustomerKey. Column 0 is the visit's qenid, which marks the part's place.
        // A customer with three visits in the category gets three nodes.
        auto *item = new QTreeWidgetItem(QStringList{columnText(stmt, 1)});
        item->setData(0, kCustomerKey, columnText(stmt, 2));
        part.keys << sqlite3_column_int64(stmt, 0);
        part.children << item;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        qDeleteAll(part.children);
        connection.fail(statement.sql);
    }
    return part;
}

} // namespace

TFormtx_list::TFormtx_list(QWidget *parent)
    : SuiteDialog(parent)
{
    Formtx_list = this;
    setObjectName(QStringLiteral("Formtx_list"));
    setWindowTitle(QStringLiteral("拜访计划"));
    setClientSize(800, 480);

    GroupBox1 = new QGroupBox(QStringLiteral("拜访类别"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 180, 420);
    TreeView1 = new QTreeWidget(GroupBox1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setGeometry(6, 20, 168, 392);
    Button5 = new QPushButton(QStringLiteral("查看"), GroupBox1);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->hide();

    // Covered by the grid and never seen; it holds the current view.
    Label1 = addLabel("Label1", QStringLiteral("2"), {200, 12});
    Label1->hide();

    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(196, 8, 596, 420);
    using qen::GridColumn;
    namespace Sample = qen::GridSample;
    DBGridEh1->setDataset(DATA1->bf,
                          {GridColumn::fitting(QStringLiteral("bffl"), QStringLiteral("拜访类别"), Sample::Category),
                           GridColumn::fitting(QStringLiteral("bfdate"), QStringLiteral("拜访时间"), Sample::Date),
                           GridColumn::fitting(QStringLiteral("hour"), QStringLiteral("时"), Sample::Hour),
                           GridColumn::fitting(QStringLiteral("fen"), QStringLiteral("分"), Sample::Minute),
                           GridColumn::fitting(QStringLiteral("bfmd"), QStringLiteral("拜访目的"), QStringLiteral("介绍新产品")),
                           GridColumn::fitting(QStringLiteral("bfjl"), QStringLiteral("详细内容"), QString(13, QChar(0x4E2D))),
                           GridColumn::fitting(QStringLiteral("sfbf"), QStringLiteral("完成"), Sample::YesNo)});

    Button1 = addButton("Button1", QStringLiteral("(&A)新建"), {8, 442, 75, 25});
    Button2 = addButton("Button2", QStringLiteral("(&E)编辑"), {88, 442, 75, 25});
    Button3 = addButton("Button3", QStringLiteral("(&D)删除"), {168, 442, 75, 25});
    Button4 = addButton("Button4", QStringLiteral("(&R)刷新"), {276, 442, 75, 25});
    Button7 = addButton("Button7", QStringLiteral("(&Y)已拜访"), {356, 442, 80, 25});
    Button8 = addButton("Button8", QStringLiteral("(&W)未拜访"), {441, 442, 80, 25});
    Button9 = addButton("Button9", QStringLiteral("(&C)关闭"), {717, 442, 75, 25});
    setCancelButton(Button9);

    connect(Button1, &QPushButton::clicked, this, &TFormtx_list::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormtx_list::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormtx_list::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFormtx_list::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFormtx_list::Button5Click);
    connect(Button7, &QPushButton::clicked, this, &TFormtx_list::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TFormtx_list::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TFormtx_list::Button9Click);
    // Double-click and Enter on the grid both edit the current visit.
    connect(DBGridEh1, &qen::DataGrid::doubleClicked, this, &TFormtx_list::Button2Click);
    connect(DBGridEh1, &qen::DataGrid::enterPressed, this, &TFormtx_list::Button2Click);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &TFormtx_list::Button5Click);
    // The callback reads m_treeView when a node is opened, not when the node is made. It passes
    // the node's text as the category.
    m_categoryVisits = new qen::LazyTreeChildren(TreeView1, kVisitsPerPart, [this](QTreeWidgetItem *node, qint64 after,
                                                                                   qint64 before, int limit, bool fromLast) {
        return readCategoryVisits(*DATA1->bf->connection(), m_treeView, node->text(0), after, before, limit, fromLast);
    });
}

TFormtx_list::~TFormtx_list()
{
    if (Formtx_list == this)
        Formtx_list = nullptr;
}

// The tree shows each category with the view's visits counted; a category's customers are read
// when it is opened. The grid shows the visit columns in their list order; the customer's name
// is in the tree.
void TFormtx_list::showView(View view)
{
    qen::BusyCursor busy;
    // Stored as the enum's number so that Button5Click can read the view back.
    Label1->setText(QString::number(int(view)));
    TreeView1->clear();
    m_treeView = view;
    qen::Dataset *categories = DATA1->bffl;
    categories->reopen();
    TreeView1->addTopLevelItem(new QTreeWidgetItem(QStringList{kAllVisits}));
    qen::Dataset *visits = DATA1->bf;
    const QHash<QString, int> counts = visitsByCategory(*visits->connection(), view);
    QList<QTreeWidgetItem *> nodes;
    for (categories->first(); !categories->eof(); categories->next()) {
        const QString category = categories->fieldText(QStringLiteral("bffl"));
        auto *node = new QTreeWidgetItem(QStringList{category});
        // A category with no visits in the view is absent from counts and gets 0 from value(). A
        // null category gets 0 outright.
        m_categoryVisits->setUnread(node, categories->isNull(QStringLiteral("bffl")) ? 0 : counts.value(qen::nocaseKey(category)));
        nodes << node;
    }
    TreeView1->addTopLevelItems(nodes);
    // The last category becomes current, not the all-visits node.
    if (!nodes.isEmpty())
        TreeView1->setCurrentItem(nodes.last());
    reopen(visits, VisitListQueries::grid(view));
    // The button for the view now shown is disabled. For example, Visited leaves Button4 and
    // Button8 enabled and Button7 disabled.
    Button4->setEnabled(view != View::All);
    Button7->setEnabled(view != View::Visited);
    Button8->setEnabled(view != View::NotVisited);
}

void TFormtx_list::Button1Click()
{
    qen::VisitPlanCaller caller;
    // The refresh handed to NewVisitPlan switches to the not-visited view.
    caller.refresh = [this] { Button8Click(); };
    qen::NewVisitPlan(DATA1->bf, caller);
}

void TFormtx_list::Button2Click()
{
    // No caller is given, so this path passes no refresh.
    qen::EditVisitPlan(DATA1->bf);
}

void TFormtx_list::Button3Click()
{
    // The tree is not rebuilt: a category opened before keeps the deleted visit's customer.
    qen::ConfirmDelete(DATA1->bf);
}

void TFormtx_list::Button4Click()
{
    showView(View::All);
}

void TFormtx_list::Button7Click()
{
    showView(View::Visited);
}

void TFormtx_list::Button8Click()
{
    showView(View::NotVisited);
}

void TFormtx_list::Button9Click()
{
    done(2);
}

void TFormtx_list::Button5Click()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node)
        return;
    qen::Dataset *visits = DATA1->bf;
    // For a top-level node, only the all-visits node acts: it shows every visit in the grid and
    // leaves the tree as it is.
    if (!node->parent()) {
        if (node->text(0) == kAllVisits)
            reopen(visits, VisitListQueries::grid(View::All));
        return;   // a category: nothing
    }
    // A customer: one of that customer's own visits is edited, never another customer's.
    if (visits->isActive() && !visits->eof()) {
        // Only a grid with a current row can be searched. The customer's key, not the node's text,
        // picks the visit.
        if (!moveToCustomersVisit(visits, node->data(0, kCustomerKey).toString()))
            return;
        qen::VisitPlanCaller caller;
        // Here the refresh switches to the visited view.
        caller.refresh = [this] { Button7Click(); };
        qen::EditVisitPlan(visits, caller);
        return;
    }
    // With an empty or closed grid, the view is read back from Label1; the all view stops here.
    const View view = static_cast<View>(Label1->text().toInt());
    if (view == View::All)
        return;
    qen::Dataset *categories = DATA1->bffl;
    // The category comes from the current row of bffl, not from the category above the chosen
    // node. A closed bffl gives an empty text.
    const QString current = categories->isActive() ? categories->fieldText(QStringLiteral("bffl")) : QString();
    reopen(visits, VisitListQueries::customerNodeFallback(view, current));
}

void TFormtx_list::done(int result)
{
    reopen(DATA1->bf, VisitListQueries::today());
    SuiteDialog::done(result);
}
