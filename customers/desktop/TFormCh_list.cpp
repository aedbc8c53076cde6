/*
 * Builds and drives the customer desktop dialog. It lays out a quick search bar, a category tree
 * with a deal filter, an editable grid over DATA1->custom, an empty-database notice and a button
 * bar; buildCards adds the card view over DATA1->custom1. Every read goes through reload. While a
 * ReadBatch or the opening batch is open (m_batchDepth > 0), reload skips a dataset whose last
 * statement and values are the same. It also defers the read for a grid hidden behind the cards,
 * or for the card list while the window is being created. Each handler rereads custom or custom1
 * depending on isCardView, and OpenCustomerDesk keeps one batch open from before exec until
 * showEvent, or until exec returns.
 */
#include "TFormCh_list.h"

#include "CustomerProfile.h"
#include "CustomerSummary.h"
#include "TFormCh_info.h"
#include "data/TDATA1.h"
#include "data/CustomerGridColumns.h"
#include "gui/DataGrid.h"
#include "gui/DatasetModel.h"
#include "gui/InputLimits.h"
#include "gui/FormConventions.h"
#include "gui/LazyTreeChildren.h"
#include "gui/MessageBoxes.h"
#include "gui/RecordSave.h"
#include "gui/StripeGridRow.h"
#include "gui/SettingsWriter.h"
#include "settings/IniFile.h"
#include "store/Dataset.h"
#include "store/DbError.h"
#include "gui/InputLimits.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

// Points at the live desktop. It is set just before FormCreate runs, and the destructor clears it
// only while it still points at that instance.
TFormCh_list *FormCh_list = nullptr;

// Shown in the quick search box at start and put back by goClick and Button2Click after every
// search or refresh; a mouse press on the box empties it.
const QString TFormCh_list::SearchPlaceholder = QStringLiteral("客户姓名/公司名称/电话/手机/Email");

using qen::BoundStatement;
using qen::CustomerDeskQueries;
using qen::DealFilter;

namespace {
// The customer field a grid cell shows.
QString gridField(const QModelIndex &index)
{
    // Gives an empty field when the grid's model is not a DatasetModel, or when the column lies
    // past the model's column list.
    const auto *model = qobject_cast<const qen::DatasetModel *>(index.model());
    return model && index.column() < model->columns().size() ? model->columns().at(index.column()).field : QString();
}

int columnLengthOf(const QString &field)
{
    // Looks up the column length of the field in the Customer table through AC1. Callers treat a
    // value of 0 or less as "no limit": the editor gets a maximum length only when it is above 0,
    // and gridCellProblem checks only then.
    return qen::columnLength(DATA1->AC1, QStringLiteral("Customer"), field);
}

// The profile's checks on a cell: a name is required (blanks pass, as in the profile), and no
// text is longer than its column.
QString gridCellProblem(const QString &field, const QString &caption, const QString &text, int maxLength)
{
    if (field == QLatin1String("name") && text.isEmpty())
        return QStringLiteral("请输入客户姓名");
    // Lengths are counted in QString units. For example, with maxLength 20 a 21-unit text is
    // refused with the column caption and 20 in the message, while exactly 20 passes.
    if (maxLength > 0 && text.size() > maxLength)
        return QStringLiteral("%1最多%2个字，请缩短后再保存。").arg(caption).arg(maxLength);
    return QString();
}

// Used as the first deal-filter item and as the tree's top node. ComboBox2Change and Button5Click
// compare against it by text, so all three uses must keep the same string.
const QString kAllCustomers = QStringLiteral("所有客户");
const QString kNothingFound = QStringLiteral("没有找到合符条件的记录");
// A category's customers join the tree this many at a time, as the list scrolls to them.
constexpr int kMembersPerPart = 400;

// autoDefault is off so that Enter does not press whichever button last had focus; Enter in the
// search box is wired to go explicitly instead.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setGeometry(geometry);
    return b;
}

// Joins the SQL and the text of each bound value with the \x1f separator, so the same SQL with
// equal values gives an equal key. reload compares these keys to spot a statement already read
// within the current batch.
QString statementKey(const BoundStatement &st)
{
    QString key = st.sql;
    for (const QVariant &v : st.values)
        key += QLatin1Char('\x1f') + v.toString();
    return key;
}
} // namespace

TFormCh_list::TFormCh_list(QWidget *parent)
    : qen::SuiteDialog(parent), m_pager(std::make_unique<qen::CardPager>(DATA1->custom1))
{
    setObjectName(QStringLiteral("FormCh_list"));
    setWindowTitle(QStringLiteral("Quenvar 客情桌面"));
    // Sets the client area size of the dialog in pixels.
    setClientSize(894, 614);

    Image16 = new QLabel(this);
    Image16->setObjectName(QStringLiteral("Image16"));
    Image16->setGeometry(0, 0, 896, 68);
    Image16->setScaledContents(true);

    // A hidden holder for the deal mode, "1" to "3", set by ComboBox2Change and OpenCustomerDesk.
    // Button5Click turns it back into a DealFilter with toInt.
    Label2 = new QLabel(QStringLiteral("1"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();

    // The build order matters. showGrid touches both the grid and Panel2, and Button17Click
    // touches Image16, Image17 and the card labels, so every builder must have run before
    // FormCreate.
    buildSearchBar();
    buildTree();
    buildGrid();
    buildCards();
    buildButtonBar();
    buildNotice();
    // Set before FormCreate, so that code reached through the global during creation already finds
    // this window.
    FormCh_list = this;
    FormCreate();
}

TFormCh_list::~TFormCh_list()
{
    // Clears the global only when it refers to this instance, so destroying some other instance
    // leaves a newer desktop reachable.
    if (FormCh_list == this)
        FormCh_list = nullptr;
}

void TFormCh_list::buildSearchBar()
{
    Label1 = addLabel("Label1", QStringLiteral("快速查询："), QPoint(8, 78));
    Edit1 = addEdit("Edit1", QRect(74, 74, 250, 22));
    qen::limitSearch(Edit1);
    Edit1->setText(SearchPlaceholder);
    // eventFilter empties the box on every mouse press, so the placeholder text goes away as soon
    // as the user clicks.
    Edit1->installEventFilter(this);
    go = makeButton(this, "go", QStringLiteral("GO"), QRect(330, 73, 44, 24));
    Button8 = makeButton(this, "Button8", QStringLiteral("All"), QRect(378, 73, 44, 24));
    RadioButton1 = new QRadioButton(QStringLiteral("传统界面"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(700, 76, 90, 20);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("视图界面"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(792, 76, 90, 20);
    connect(go, &QPushButton::clicked, this, &TFormCh_list::goClick);
    // Enter in the search box runs the same path as clicking GO.
    connect(Edit1, &QLineEdit::returnPressed, go, &QPushButton::click);
    // The "All" button runs the same refresh as the button bar's refresh button: all-customers
    // tree, view and placeholder.
    connect(Button8, &QPushButton::clicked, this, &TFormCh_list::Button2Click);
    // Only a change of view reloads: clicking the view already shown keeps its search or filter.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton1Click(); });
    // toggled fires for both the radio that turns off and the one that turns on; only the one
    // turning on reacts.
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton2Click(); });
}

void TFormCh_list::buildTree()
{
    GroupBox1 = new QGroupBox(QStringLiteral("客户分类"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(4, 102, 200, 466);
    auto *column = new QVBoxLayout(GroupBox1);
    Panel8 = new QFrame(GroupBox1);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    auto *row = new QVBoxLayout(Panel8);
    row->setContentsMargins(0, 0, 0, 0);
    ComboBox2 = new QComboBox(Panel8);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The item order must match the text comparisons in ComboBox2Change and the "1".."3" values it
    // writes into Label2.
    ComboBox2->addItems({kAllCustomers, QStringLiteral("已成交客户"), QStringLiteral("未成交客户")});
    row->addWidget(ComboBox2);
    TreeView1 = new QTreeWidget(GroupBox1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // The tree is read-only; names are changed only through the profile or the grid.
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(Panel8);
    column->addWidget(TreeView1);

    // These hidden buttons are clicked in code only. Button5 is pressed by a tree double-click,
    // and Button6 and Button9 refill the tree with or without deals. Their geometry does not
    // matter.
    Button5 = makeButton(this, "Button5", QStringLiteral("查看"), QRect(0, 0, 10, 10));
    Button6 = makeButton(this, "Button6", QString(), QRect(0, 0, 10, 10));
    Button9 = makeButton(this, "Button9", QString(), QRect(0, 0, 10, 10));
    for (QPushButton *b : {Button5, Button6, Button9})
        b->hide();
    connect(Button5, &QPushButton::clicked, this, &TFormCh_list::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TFormCh_list::Button6Click);
    connect(Button9, &QPushButton::clicked, this, &TFormCh_list::Button9Click);
    // OpenCustomerDesk blocks this signal while resetting the index, so a refresh is not run
    // twice.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TFormCh_list::ComboBox2Change);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, Button5, &QPushButton::click);
    // Category members are read kMembersPerPart at a time as the tree scrolls. The reader queries
    // the category named by the node's text under m_treeFilter, which is the filter of the last
    // fillCategoryTree call, bounded by the keys after and before, from either end.
    m_categoryMembers = new qen::LazyTreeChildren(TreeView1, kMembersPerPart, [this](QTreeWidgetItem *node, qint64 after,
                                                                                     qint64 before, int limit, bool fromLast) {
        const qen::CategoryTreeQueries::Members part =
            qen::CategoryTreeQueries::members(DATA1->AC1, node->text(0), m_treeFilter, after, limit, before, fromLast);
        // The part's keys are passed on unchanged next to the new items, so the next part can
        // continue from them.
        qen::LazyTreeChildren::Part read{{}, part.keys};
        read.children.reserve(part.names.size());
        for (const QString &name : part.names)
            read.children << new QTreeWidgetItem(QStringList{name});
        return read;
    });
}

void TFormCh_list::buildGrid()
{
    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(208, 102, 682, 466);
    DBGridEh1->setItemDelegate(new qen::StripeGridRow(16310223, 14941439, 8294003, DBGridEh1));
    // The grid shows DATA1->custom through customerGridColumns; gridField reads the field names
    // back from these same column entries.
    DBGridEh1->setDataset(DATA1->custom, qen::customerGridColumns());
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("新客户"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("查看"));
    N2->setObjectName(QStringLiteral("N2"));
    PopupMenu1->addSeparator();
    N4 = PopupMenu1->addAction(QStringLiteral("删除"));
    N4->setObjectName(QStringLiteral("N4"));
    // For a scroll area, the requested position is in viewport coordinates, so it is mapped from
    // the viewport to place the menu.
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(at)); });
    // The grid menu mirrors the button bar: new customer, view and delete run the same handlers.
    connect(N1, &QAction::triggered, this, &TFormCh_list::Button1Click);
    connect(N2, &QAction::triggered, this, &TFormCh_list::Button4Click);
    connect(N4, &QAction::triggered, this, &TFormCh_list::Button3Click);
    // Name, nickname, company and phones are corrected in the grid itself, with the profile's checks.
    DBGridEh1->setCellEditing({QStringLiteral("name"), QStringLiteral("nickname"), QStringLiteral("compname"),
                               QStringLiteral("phoneOffice"), QStringLiteral("phoneHome"), QStringLiteral("sj")},
                              [this](const QModelIndex &index, const QString &field, const QString &text) {
                                  return writeGridCell(index, field, text);
                              });
    // Limits the editor's line to the column length, which is the same limit writeGridCell checks
    // before posting.
    connect(DBGridEh1, &qen::DataGrid::editorOpened, this, [](QWidget *editor, const QModelIndex &index) {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            if (const int n = columnLengthOf(gridField(index)); n > 0)
                line->setMaxLength(n);
    });
    // A double-click, Enter and Delete in the grid act like the view and delete buttons. Enter
    // goes through Button4's click.
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &TFormCh_list::Button4Click);
    connect(DBGridEh1, &qen::DataGrid::enterPressed, this, [this] { Button4->click(); });
    connect(DBGridEh1, &qen::DataGrid::deletePressed, this, &TFormCh_list::Button3Click);
}

// A cell typed in the grid: checked as the profile checks it, then stored in the customer's row.
// A refused or failed text is not lost: the message is shown once the editor has closed, and the
// editor opens again on that cell with the text as typed (Esc then keeps the stored text).
bool TFormCh_list::writeGridCell(const QModelIndex &index, const QString &field, const QString &text)
{
    qen::Dataset *customers = DATA1->custom;
    const int row = index.row();
    // A row no longer in the dataset, or a closed dataset, refuses the write silently, without a
    // message.
    if (!customers->isActive() || row >= customers->recordCount())
        return false;
    const int column = customers->columnIndex(field);
    // An unchanged text counts as written, with no edit and no post, so leaving a cell untouched
    // never writes.
    if (customers->text(row, column) == text)
        return true;
    // The column header gives the caption used in both the length message and the save-failure
    // message.
    const QString caption = index.model()->headerData(index.column(), Qt::Horizontal).toString();
    QString problem = gridCellProblem(field, caption, text, columnLengthOf(field));
    if (problem.isEmpty()) {
        try {
            // Dataset records are numbered from 1 and model rows from 0, so row 0 is record 1.
            customers->setRecNo(row + 1);
            customers->edit();
            customers->setField(field, text);
            customers->post();
            return true;
        } catch (const qen::DbError &e) {
            // cancel takes the record out of edit state, so that the failed value is not left
            // pending for the next post.
            customers->cancel();
            problem = QStringLiteral("%1没有保存：%2").arg(caption, e.message());
        }
    }
    // A persistent index follows the row if the model changes before the timer fires, and becomes
    // invalid if the row is gone.
    const QPersistentModelIndex cell(index);
    // A zero delay runs the message and the reopening after the grid has closed the editor that
    // this call is refusing.
    QTimer::singleShot(0, this, [this, cell, text, problem] {
        qen::MessageBoxes::info(this, problem);
        // Skipped when the row disappeared or the grid is hidden, for example after a switch to
        // the card view.
        if (!cell.isValid() || !DBGridEh1->isVisible())
            return;
        DBGridEh1->setCurrentIndex(cell);
        DBGridEh1->edit(cell);
        if (auto *line = qobject_cast<QLineEdit *>(DBGridEh1->indexWidget(cell)))
            line->setText(text);
    });
    return false;
}

void TFormCh_list::buildButtonBar()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 574, 894, 40);
    // The & in each text gives the button an Alt mnemonic.
    Button1 = makeButton(Panel1, "Button1", QStringLiteral("(&A)新客户"), QRect(300, 8, 90, 26));
    Button4 = makeButton(Panel1, "Button4", QStringLiteral("(&E)查看"), QRect(396, 8, 90, 26));
    Button2 = makeButton(Panel1, "Button2", QStringLiteral("(&R)刷新"), QRect(492, 8, 90, 26));
    Button3 = makeButton(Panel1, "Button3", QStringLiteral("(&D)删除"), QRect(588, 8, 90, 26));
    Button7 = makeButton(Panel1, "Button7", QStringLiteral("(&C)关闭"), QRect(790, 8, 90, 26));
    connect(Button1, &QPushButton::clicked, this, &TFormCh_list::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TFormCh_list::Button4Click);
    connect(Button2, &QPushButton::clicked, this, &TFormCh_list::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormCh_list::Button3Click);
    connect(Button7, &QPushButton::clicked, this, &TFormCh_list::Button7Click);
    // Button7 becomes the dialog's cancel button; its handler ends the dialog with result 2.
    setCancelButton(Button7);
}

void TFormCh_list::buildNotice()
{
    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    // Has the same geometry as the grid and Panel2, so when it is shown it covers whichever view
    // is active; showEvent raises it.
    Panel3->setGeometry(208, 102, 682, 466);
    Panel3->setAutoFillBackground(true);
    Label20 = new QLabel(QStringLiteral("还没有任何客户，请先录入客户资料。"), Panel3);
    Label20->setObjectName(QStringLiteral("Label20"));
    QFont font = Label20->font();
    font.setPixelSize(16);
    Label20->setFont(font);
    Label20->setStyleSheet(QStringLiteral("color: red;"));
    Label20->move(40, 40);
    Label20->adjustSize();
    Image17 = new QLabel(Panel3);
    Image17->setObjectName(QStringLiteral("Image17"));
    Image17->setGeometry(40, 80, 300, 200);
    Image17->setCursor(Qt::PointingHandCursor);
    // eventFilter opens a new customer when the mouse is released on this picture.
    Image17->installEventFilter(this);
    // Stays hidden until FormCreate or showEvent finds that there are no customers.
    Panel3->hide();
}

// ---- creation, showing, opening

class TFormCh_list::ReadBatch final
{
public:
    // Opens a batch for the lifetime of the object. Nested batches only deepen the counter, and
    // copying is forbidden so each begin has exactly one end.
    explicit ReadBatch(TFormCh_list *w) : m_w(w) { m_w->beginBatch(); }
    ~ReadBatch() { m_w->endBatch(); }
    ReadBatch(const ReadBatch &) = delete;
    ReadBatch &operator=(const ReadBatch &) = delete;

private:
    TFormCh_list *m_w;
};

void TFormCh_list::FormCreate()
{
    // Created hidden at start-up, and every showing reads the card list and fills its first
    // page: here the list is only opened, its keys read when something first needs them, so
    // the start-up does not read every customer's key.
    m_creating = true;
    ReadBatch batch(this);
    // A stored "0" selects the grid; any other value, including a missing one, selects the cards.
    if (qen::IniFile::setup().read(QStringLiteral("setting"), QStringLiteral("option")) == QLatin1String("0")) {
        // RadioButton1 is checked from construction, so no toggle fires here and the grid and
        // button bar are shown directly.
        showGrid(true);
        Panel1->show();
    } else {
        RadioButton2->setChecked(true);   // its click writes "1" and shows the cards
    }
    const BoundStatement all = CustomerDeskQueries::all();
    reload(DATA1->custom1, all);
    // Wraps the listing query in "select exists (...)", so that only one value is read. With no
    // customer it yields false and the notice shows.
    Panel3->setVisible(!DATA1->AC1.scalar(QStringLiteral("select exists (%1)").arg(all.sql), all.values).toBool());
    // Loads the skin pictures once at creation.
    Button17Click();
    m_creating = false;
}

void TFormCh_list::beginBatch()
{
    ++m_batchDepth;
}

void TFormCh_list::endBatch()
{
    // Only the outermost end clears the cache, so the next command reads every dataset anew.
    if (--m_batchDepth == 0)
        m_readInBatch.clear();
}

void TFormCh_list::showEvent(QShowEvent *event)
{
    {
        // The inner scope ends this batch before the opening batch is closed below.
        ReadBatch batch(this);
        reload(DATA1->custom1, CustomerDeskQueries::all());
        // The notice covers the view whenever the card list comes back empty, and is raised above
        // both views.
        Panel3->setVisible(DATA1->custom1->recordCount() == 0);
        Panel3->raise();
        // Fills the first card page; inside the batch it uses the list just read.
        Button10Click();
    }
    // The opening ends once the window shows; what the user does next is read anew.
    if (m_openingBatch) {
        m_openingBatch = false;
        // Ending the opening batch here drops the cached keys, so later clicks read fresh data.
        endBatch();
    }
    qen::SuiteDialog::showEvent(event);
}

void TFormCh_list::OpenCustomerDesk(const QString &caption)
{
    // This batch stays open through exec and ends either in showEvent or after exec returns.
    beginBatch();
    m_openingBatch = true;
    reload(DATA1->custom, CustomerDeskQueries::all());
    setWindowTitle(caption);
    Label2->setText(QStringLiteral("1"));
    {
        // Blocks ComboBox2Change while the index is reset, so that Button2Click below does the
        // only fill.
        const QSignalBlocker quiet(ComboBox2);
        ComboBox2->setCurrentIndex(0);
    }
    Button2Click();
    // Blocks until the dialog closes; showEvent runs inside this call.
    exec();
    if (m_openingBatch) {   // closed before it showed
        m_openingBatch = false;
        endBatch();
    }
}

void TFormCh_list::reload(qen::Dataset *dataset, const BoundStatement &st)
{
    const QString key = statementKey(st);
    // For example, when Button5Click reloads custom1 with a statement, reloading custom1 with that
    // same statement in the same batch returns at once.
    if (m_batchDepth > 0 && dataset->isActive() && m_readInBatch.value(dataset) == key)
        return;
    if ((dataset == DATA1->custom && isCardView()) || (dataset == DATA1->custom1 && m_creating)) {
        // The grid is hidden behind the cards (the cards behind the hidden window while it is
        // created): the rows are read when something first needs them.
        dataset->close();
        // The command is stored but not run; openDeferred leaves the actual read to the first use.
        dataset->setCommandText(st.sql, st.values);
        dataset->openDeferred();
    } else {
        dataset->reopen(st.sql, st.values);
    }
    // Keys are recorded only inside a batch, so outside one every reload reads.
    if (m_batchDepth > 0)
        m_readInBatch.insert(dataset, key);
}

bool TFormCh_list::isCardView() const
{
    // The checked radio decides the view; handlers use this test to pick custom or custom1.
    return RadioButton2->isChecked();
}

void TFormCh_list::showGrid(bool grid)
{
    DBGridEh1->setVisible(grid);
    // The grid and the card panel swap places; the button bar is shown or left alone by the
    // callers.
    Panel2->setVisible(!grid);
}

// ---- view switch

void TFormCh_list::RadioButton1Click()
{
    // A view that cannot be kept for the next start is told; it is shown all the same.
    qen::SettingsWriter(this, qen::IniFile::setup()).write(QStringLiteral("setting"), QStringLiteral("option"), QStringLiteral("0"));
    // No batch is open here, and RadioButton1 is already checked, so the grid rows are read right
    // away rather than deferred.
    reload(DATA1->custom, CustomerDeskQueries::all());
    showGrid(true);
    Panel1->show();
}

void TFormCh_list::RadioButton2Click()
{
    ReadBatch batch(this);
    qen::SettingsWriter(this, qen::IniFile::setup()).write(QStringLiteral("setting"), QStringLiteral("option"), QStringLiteral("1"));
    // During creation this read is deferred and the first page is left for showEvent.
    reload(DATA1->custom1, CustomerDeskQueries::all());
    showGrid(false);
    if (!m_creating)   // the showing fills the first page
        Button10Click();
}

// ---- category tree

void TFormCh_list::fillCategoryTree(DealFilter filter)
{
    TreeView1->clear();
    DATA1->chfl->reopen(QStringLiteral("select * from fl"));
    // Set before the nodes are made, because the lazy member reader uses this filter for every
    // part it reads later.
    m_treeFilter = filter;
    new QTreeWidgetItem(TreeView1, QStringList{kAllCustomers});
    QTreeWidgetItem *last = nullptr;
    for (const qen::TreeCategory &c : qen::CategoryTreeQueries::categories(DATA1->AC1, filter)) {
        last = new QTreeWidgetItem(TreeView1, QStringList{c.name});
        // The customers are read when the node opens; until then the node only shows it has some.
        m_categoryMembers->setUnread(last, c.hasCustomers);
    }
    // The last category becomes current. With no categories, no node is made current.
    if (last)
        TreeView1->setCurrentItem(last);

    // The view follows the deal filter: in the card view it rereads custom1 and shows page 1,
    // otherwise it rereads the grid.
    const BoundStatement view = CustomerDeskQueries::view(filter);
    if (isCardView()) {
        reload(DATA1->custom1, view);
        Button10Click();
    } else {
        reload(DATA1->custom, view);
    }
}

void TFormCh_list::Button2Click()
{
    // The batch covers the tree fill and the view reload as one command.
    ReadBatch batch(this);
    fillCategoryTree(DealFilter::All);
    Edit1->setText(SearchPlaceholder);
}

void TFormCh_list::Button6Click()
{
    fillCategoryTree(DealFilter::WithDeal);
}

void TFormCh_list::Button9Click()
{
    fillCategoryTree(DealFilter::WithoutDeal);
}

void TFormCh_list::ComboBox2Change()
{
    ReadBatch batch(this);
    const QString chosen = ComboBox2->currentText();
    // Matches on item text and writes the mode into Label2 only after the tree has been refilled.
    if (chosen == kAllCustomers) {
        Button2Click();
        Label2->setText(QStringLiteral("1"));
    } else if (chosen == QStringLiteral("已成交客户")) {
        Button6Click();
        Label2->setText(QStringLiteral("2"));
    } else if (chosen == QStringLiteral("未成交客户")) {
        Button9Click();
        Label2->setText(QStringLiteral("3"));
    }
}

void TFormCh_list::Button5Click()
{
    ReadBatch batch(this);
    QTreeWidgetItem *node = TreeView1->currentItem();
    // Without a current node, nothing happens.
    if (!node)
        return;
    const QString caption = node->text(0);
    // A top-level node is either the all-customers node or a category. Both datasets get the same
    // statement, and the cards go back to page 1.
    if (!node->parent()) {
        const BoundStatement st = caption == kAllCustomers ? CustomerDeskQueries::all()
                                                           : CustomerDeskQueries::category(caption);
        reload(DATA1->custom1, st);
        reload(DATA1->custom, st);
        Button10Click();
        return;
    }
    // An empty grid list or one past its end stops here, before the name lookup.
    if (DATA1->custom->eof())
        return;
    // A child node's text is a customer name. Looking it up by name opens the summary when a row
    // is found.
    reload(DATA1->custom, CustomerDeskQueries::byName(caption));
    if (DATA1->custom->recordCount() > 0) {
        showCustomerSummary();
        return;
    }
    // The customer was deleted or renamed since the tree was filled.
    const BoundStatement st = CustomerDeskQueries::view(DealFilter(Label2->text().toInt()));
    reload(DATA1->custom, st);
    reload(DATA1->custom1, st);
    Button10Click();
}

// ---- search

void TFormCh_list::goClick()
{
    ReadBatch batch(this);
    const QString text = Edit1->text();
    const BoundStatement st = CustomerDeskQueries::search(text);
    if (!isCardView()) {
        // In the grid view, an empty text keeps the current rows. If the result is empty, a
        // message is shown and the desktop is refreshed.
        if (!text.isEmpty())
            reload(DATA1->custom, st);
        if (DATA1->custom->eof()) {
            qen::MessageBoxes::info(this, kNothingFound);
            Button2Click();
        }
    } else {
        // In the card view, an empty result shows the message and goes back to all customers.
        // Otherwise page 1 is filled from the first record of the result.
        reload(DATA1->custom1, st);
        if (DATA1->custom1->recordCount() == 0) {
            qen::MessageBoxes::info(this, kNothingFound);
            reload(DATA1->custom1, CustomerDeskQueries::all());
            Button10Click();
        } else {
            hideFrames();
            m_pager->setPage(1);
            DATA1->custom1->first();
            Button14Click();
        }
    }
    // The placeholder is put back after every search, whatever its outcome.
    Edit1->setText(SearchPlaceholder);
}

// ---- grid buttons

void TFormCh_list::Button1Click()
{
    Panel3->hide();
    ClearCustomerProfile();
    // When execAndSave returns false, nothing is refreshed; otherwise the tree and view are
    // reloaded so the new customer appears.
    if (!qen::execAndSave(FormCh_info, [] { SaveCustomerProfile(qen::ProfileMode::New); }))
        return;
    Button2Click();
}

void TFormCh_list::Button4Click()
{
    // Works only in the grid view and only on a current row.
    if (isCardView() || !DATA1->custom->isActive() || DATA1->custom->eof())
        return;
    showCustomerSummary();
}

void TFormCh_list::Button3Click()
{
    // Deleting from the grid works only in the grid view; the card view deletes through N8Click.
    if (isCardView() || !DATA1->custom->isActive())
        return;
    qen::ConfirmDelete(DATA1->custom);
}

void TFormCh_list::Button7Click()
{
    // Ends the modal run with result 2.
    done(2);
}

void TFormCh_list::showCustomerSummary()
{
    ShowCustomerSummary();
}

bool TFormCh_list::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::MouseButtonPress) {
        Edit1->clear();   // every click empties the box
        // Returning false lets the line edit still handle the press, for example to place the
        // cursor.
        return false;
    }
    if (watched == Image17 && event->type() == QEvent::MouseButtonRelease) {
        Button1Click();
        // The release is consumed after opening the new-customer profile.
        return true;
    }
    // Photos and name labels of a card slot share one handling. A right press selects the card on
    // either, but the card menu opens only over the photo.
    for (int k = 0; k < qen::CardPager::PageSize; ++k) {
        if (watched != image[k] && watched != nameLabel[k])
            continue;
        const bool onPhoto = watched == image[k];
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            cardDoubleClick(k);
            return true;
        case QEvent::MouseButtonPress: {
            auto *me = static_cast<QMouseEvent *>(event);
            cardMouseDown(k, me->button());
            if (me->button() == Qt::RightButton && onPhoto)
                PopupMenu2->popup(me->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseMove:
            // Kept from the panel beneath: a move there means the pointer left the card.
            cardMouseMove(k);
            return true;
        default:
            return false;
        }
    }
    // Moves over the bare panel reach Panel2MouseMove in panel coordinates and then pass on to the
    // base filter.
    if (watched == Panel2 && event->type() == QEvent::MouseMove)
        Panel2MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
    return qen::SuiteDialog::eventFilter(watched, event);
}
