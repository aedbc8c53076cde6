/*
 * Shows products as a category tree beside a grid over DATA1->cp, with a quick search above the
 * grid. A refresh (Button4, the All button, or the first show if no refresh happened before it)
 * re-reads the categories and their product names into m_categories and rebuilds the tree's top
 * level. It then reopens cp with all products. A category's product nodes are created only when
 * that category is first expanded, from the names read at the last refresh. Double-clicking a
 * product node narrows cp to that product and opens the edit dialog. New, edit and that
 * double-click refresh again when the product dialog reports a change.
 */
#include "TFormCP_list.h"

#include "ProductCatalog.h"
#include "ProductRecord.h"
#include "data/TDATA1.h"
#include "deals/TForm_gmcplist.h"
#include "gui/DataGrid.h"
#include "gui/FormConventions.h"
#include "gui/MessageBoxes.h"
#include "gui/InputLimits.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

// Set by the constructor. The destructor clears it only while it still points at that instance.
TFormCP_list *FormCP_list = nullptr;

namespace ProductCatalog = qen::ProductCatalog;

namespace {
// Button5Click recognises this node by its text alone.
const QString kAllNode = QStringLiteral("所有产品");
// Only category nodes carry this role, holding the index c into m_categories. The "all" node and
// product nodes have none, so data() on them returns an invalid QVariant.
constexpr int kCategoryRole = Qt::UserRole;   // a category node's row in the refresh's tree
}

TFormCP_list::TFormCP_list(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("FormCP_list"));
    setWindowTitle(QStringLiteral("产品列表"));
    setClientSize(760, 460);

    GroupBox1 = new QGroupBox(QStringLiteral("产品分类"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 180, 444);
    TreeView1 = new QTreeWidget(GroupBox1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setGeometry(6, 20, 168, 418);

    addLabel("Label1", QStringLiteral("产品名称/产品编号/价格"), {196, 14});
    Edit2 = addEdit("Edit2", {340, 10, 200, 21});
    qen::limitSearch(Edit2);
    go = addButton("go", QStringLiteral("GO"), {546, 8, 50, 25});
    Button8 = addButton("Button8", QStringLiteral("All"), {602, 8, 50, 25});

    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(196, 40, 556, 372);
    DBGridEh1->setDataset(DATA1->cp, {qen::GridColumn::fitting(QStringLiteral("cpname"), QStringLiteral("产品名称"), qen::GridSample::Company),
                                      qen::GridColumn::fitting(QStringLiteral("cpbh"), QStringLiteral("产品编号"), QStringLiteral("CP-2024-0001")),
                                      qen::GridColumn::fitting(QStringLiteral("cpjg"), QStringLiteral("价格"), qen::GridSample::Money),
                                      qen::GridColumn::fitting(QStringLiteral("cpjgb"), QStringLiteral("币种"), qen::GridSample::Currency),
                                      qen::GridColumn::fitting(QStringLiteral("cpcs"), QStringLiteral("销售要点"), {})});

    Button1 = addButton("Button1", QStringLiteral("(&A)新建"), {196, 424, 75, 25});
    Button2 = addButton("Button2", QStringLiteral("(&E)编辑"), {279, 424, 75, 25});
    Button3 = addButton("Button3", QStringLiteral("(&D)删除"), {362, 424, 75, 25});
    Button4 = addButton("Button4", QStringLiteral("(&R)刷新"), {445, 424, 75, 25});
    Button7 = addButton("Button7", QStringLiteral("(&Q)销售情况"), {528, 424, 100, 25});
    Button6 = addButton("Button6", QStringLiteral("(&C)关闭"), {677, 424, 75, 25});
    setCancelButton(Button6);

    connect(Button1, &QPushButton::clicked, this, &TFormCP_list::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormCP_list::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormCP_list::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFormCP_list::Button4Click);
    connect(Button8, &QPushButton::clicked, this, &TFormCP_list::Button4Click);
    connect(Button6, &QPushButton::clicked, this, &TFormCP_list::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TFormCP_list::Button7Click);
    connect(go, &QPushButton::clicked, this, &TFormCP_list::goClick);
    connect(Edit2, &QLineEdit::returnPressed, this, &TFormCP_list::goClick);
    connect(DBGridEh1, &qen::DataGrid::doubleClicked, this, &TFormCP_list::Button2Click);
    connect(DBGridEh1, &qen::DataGrid::enterPressed, this, &TFormCP_list::Button2Click);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &TFormCP_list::Button5Click);
    connect(TreeView1, &QTreeWidget::itemExpanded, this, &TFormCP_list::fillCategory);
    FormCP_list = this;

    // Every opener sets the products and refreshes the list before showing it, which builds the
    // tree: creation reads no products, so the program starts without reading them all.
}

void TFormCP_list::showEvent(QShowEvent *event)
{
    // m_treeBuilt stays false until the first Button4Click, so only a show without any earlier
    // refresh triggers one here.
    if (!m_treeBuilt)
        Button4Click();   // shown without the opener's refresh
    SuiteDialog::showEvent(event);
}

TFormCP_list::~TFormCP_list()
{
    if (FormCP_list == this)
        FormCP_list = nullptr;
}

void TFormCP_list::Button4Click()
{
    m_treeBuilt = true;
    TreeView1->clear();
    DATA1->cpfl->reopen();   // the windows sharing the categories see them as the tree does
    // The "all" node is inserted first, so it stays above the categories that addTopLevelItems
    // appends after it.
    new QTreeWidgetItem(TreeView1, {kAllNode});
    // Every product is read now, so the tree shows the products as they were at this refresh;
    // but a category's product nodes are made when it is first opened, as tens of thousands of
    // nodes cost several times the read. The categories are handed to the tree in one insertion:
    // adding them one by one to a shown tree costs a model notification each.
    m_categories.read(DATA1->AC1);
    QList<QTreeWidgetItem *> nodes;
    nodes.reserve(m_categories.size());
    for (int c = 0; c < m_categories.size(); ++c) {
        auto *node = new QTreeWidgetItem(QStringList{m_categories.name(c)});
        node->setData(0, kCategoryRole, c);
        // Categories without products get no expand indicator. The others show one even though
        // their children do not exist yet, which is what lets the user expand them and reach
        // fillCategory.
        if (m_categories.hasProducts(c))
            node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        nodes << node;
    }
    TreeView1->addTopLevelItems(nodes);
    if (!nodes.isEmpty())
        TreeView1->setCurrentItem(nodes.last());
    // The grid returns to all products last, whatever narrowing a double-click or search had
    // applied.
    DATA1->cp->reopen(ProductCatalog::allProducts());
}

void TFormCP_list::fillCategory(QTreeWidgetItem *node)
{
    // Nothing is done for a null node, a product node (it has a parent), or a category that
    // already has children. This makes a second expand a no-op instead of adding the products
    // twice.
    if (!node || node->parent() || node->childCount() > 0)
        return;
    const QVariant category = node->data(0, kCategoryRole);
    // The "all" node fails here, because it carries no category role.
    if (!category.isValid() || !m_categories.hasProducts(category.toInt()))
        return;
    QList<QTreeWidgetItem *> products;
    for (const QString &name : m_categories.products(category.toInt()))
        products << new QTreeWidgetItem(QStringList{name});
    node->addChildren(products);
}

// Example paths: the "all" node reopens every product. A category node, or an empty cp, does
// nothing. A product node reopens cp by that name; if no row is found (for instance, the product
// was deleted after the refresh that built the node), all products come back instead.
void TFormCP_list::Button5Click()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node)
        return;
    if (node->text(0) == kAllNode) {
        DATA1->cp->reopen(ProductCatalog::allProducts());
        return;
    }
    if (!node->parent() || DATA1->cp->recordCount() == 0)
        return;
    DATA1->cp->reopen(ProductCatalog::byNameStatement(), {node->text(0)});
    if (DATA1->cp->recordCount() == 0) {
        DATA1->cp->reopen(ProductCatalog::allProducts());
        return;
    }
    // A cancelled edit leaves the list showing that one product.
    if (qen::EditProduct(false))
        Button4Click();   // all products again
}

void TFormCP_list::Button1Click()
{
    if (qen::NewProduct())
        Button4Click();
}

void TFormCP_list::Button2Click()
{
    if (qen::EditProduct())
        Button4Click();
}

void TFormCP_list::Button3Click()
{
    // No refresh follows, so the tree keeps listing a deleted product until the next refresh.
    // Double-clicking it then lands on the all-products branch of Button5Click.
    qen::ConfirmDelete(DATA1->cp);
}

void TFormCP_list::Button6Click()
{
    // The list always closes with result 2.
    done(2);
}

void TFormCP_list::Button7Click()
{
    DATA1->gmcp->reopen(ProductCatalog::allDealsStatement());
    Form_gmcplist->exec();
}

void TFormCP_list::goClick()
{
    // An empty search shows a message and returns focus to the box. A search with no match shows a
    // message and clicks All, which runs a full refresh, including the tree.
    const QString text = Edit2->text();
    if (text.isEmpty()) {
        qen::MessageBoxes::info(this, QStringLiteral("请输入查找内容"));
        Edit2->setFocus();
        return;
    }
    DATA1->cp->reopen(ProductCatalog::searchStatement(), ProductCatalog::searchValues(text));
    if (DATA1->cp->recordCount() == 0) {
        qen::MessageBoxes::info(this, QStringLiteral("没有找到合符条件的记录"));
        Button8->click();
    }
}
