/*
 * Builds the product record dialog and moves one product between its controls and a ProductRow.
 * The first tab holds the name, category, number, price with currency, introduction and sales
 * points. The second holds the analysis memo, and the third a grid over DATA1->fileb that lists
 * the product's documents. A caller fills the dialog with prepareNew or prepareEdit, runs it, and
 * reads the result back with values(); the two image strings pass through from the loaded row
 * untouched. OK checks the fields and then clicks the hidden Button8, which ends the dialog with
 * 1. The document buttons act through a DocumentActions bound to fileb, and adding a document
 * needs the product key that setDocumentsOwner keeps.
 */
#include "TFormCP_info.h"

#include "DocumentActions.h"
#include "data/TDATA1.h"
#include "deals/DealArithmetic.h"
#include "deals/TForm_gmcplist.h"
#include "gui/DataGrid.h"
#include "gui/FormConventions.h"
#include "gui/InputLimits.h"
#include "gui/ProgramLauncher.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

// Set by the constructor. The destructor clears it only while it still points at that instance.
TFormCP_info *FormCP_info = nullptr;

using qen::ProductCatalog::ProductRow;

namespace {
// No size is given, so adjustSize makes the label fit its text at the given position.
QLabel *label(QWidget *page, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, page);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPlainTextEdit *memo(QWidget *page, const char *name, const QRect &geometry)
{
    auto *m = new QPlainTextEdit(page);
    m->setObjectName(QLatin1String(name));
    m->setGeometry(geometry);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

// With autoDefault off, a focused page button never takes over Enter, so Enter still reaches
// Button2, which the constructor makes the default button.
QPushButton *pageButton(QWidget *page, const char *name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, page);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setGeometry(geometry);
    return b;
}

// These texts are treated as non-values: the prompt, the add-new-category entry and the separator
// line. Button2Click refuses any of them as a category or a currency.
bool isFixedItem(const QString &text)
{
    return text == QStringLiteral("请选择") || text == QStringLiteral("添加新类别") || text == QStringLiteral("----------");
}

// The product dialog's own wording of a failed copy.
QString productFailureText(const QString &fileName)
{
    // DocumentActions receives this function and calls it with the clashing file name. For "a.doc"
    // the result is the prefix, then "a.doc", then the suffix.
    return QStringLiteral("添加失败,有相同的文件:") + fileName + QStringLiteral("存生");
}
} // namespace

TFormCP_info::TFormCP_info(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("FormCP_info"));
    setWindowTitle(QStringLiteral("产品资料"));
    setClientSize(536, 436);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 8, 520, 380);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet1, QStringLiteral("基本资料"));
    PageControl1->addTab(TabSheet2, QStringLiteral("产品分析"));
    PageControl1->addTab(TabSheet3, QStringLiteral("相关文件"));

    // limitEdit caps each line edit by the length of the same-named column in `cp`, read through
    // this connection.
    qen::Connection &db = DATA1->AC1;
    const QString table = QStringLiteral("cp");

    label(TabSheet1, QStringLiteral("产品名称："), 12, 16);
    cpname = new QLineEdit(TabSheet1);
    cpname->setObjectName(QStringLiteral("cpname"));
    cpname->setGeometry(84, 12, 160, 21);
    qen::limitEdit(cpname, db, table, QStringLiteral("cpname"));
    label(TabSheet1, QStringLiteral("产品类别："), 260, 16);
    cpfl = new QComboBox(TabSheet1);
    cpfl->setObjectName(QStringLiteral("cpfl"));
    cpfl->setGeometry(332, 12, 168, 21);
    label(TabSheet1, QStringLiteral("产品编号："), 12, 46);
    cpbh = new QLineEdit(TabSheet1);
    cpbh->setObjectName(QStringLiteral("cpbh"));
    cpbh->setGeometry(84, 42, 160, 21);
    qen::limitEdit(cpbh, db, table, QStringLiteral("cpbh"));
    label(TabSheet1, QStringLiteral("产品价格："), 260, 46);
    cpjg = new QLineEdit(TabSheet1);
    cpjg->setObjectName(QStringLiteral("cpjg"));
    cpjg->setGeometry(332, 42, 90, 21);
    qen::limitEdit(cpjg, db, table, QStringLiteral("cpjg"));
    // Only the price edit is filtered; eventFilter ignores every other widget.
    cpjg->installEventFilter(this);
    cpjgb = new QComboBox(TabSheet1);
    cpjgb->setObjectName(QStringLiteral("cpjgb"));
    cpjgb->setGeometry(426, 42, 74, 21);
    label(TabSheet1, QStringLiteral("产品介绍："), 12, 76);
    cpjs = memo(TabSheet1, "cpjs", {84, 74, 416, 120});
    qen::limitMemo(cpjs, qen::columnLength(db, table, QStringLiteral("cpjs")));
    label(TabSheet1, QStringLiteral("销售要点："), 12, 206);
    cpcs = memo(TabSheet1, "cpcs", {84, 204, 416, 136});

    label(TabSheet2, QStringLiteral("优劣分析："), 12, 16);
    cpfx = memo(TabSheet2, "cpfx", {84, 12, 416, 328});

    DBGridEh5 = new qen::DataGrid(TabSheet3);
    DBGridEh5->setObjectName(QStringLiteral("DBGridEh5"));
    DBGridEh5->setGeometry(8, 8, 400, 332);
    DBGridEh5->setDataset(DATA1->fileb, {qen::GridColumn::fitting(QStringLiteral("filename"), QStringLiteral("文件名"), QStringLiteral("产品说明书2024.doc")), qen::GridColumn::fitting(QStringLiteral("bz"), QStringLiteral("备注"), {})});
    Button11 = pageButton(TabSheet3, "Button11", QStringLiteral("(&A)添加文档"), {416, 8, 92, 25});
    Button12 = pageButton(TabSheet3, "Button12", QStringLiteral("(&O)查看文档"), {416, 40, 92, 25});
    Button18 = pageButton(TabSheet3, "Button18", QStringLiteral("(&E)修改文档"), {416, 72, 92, 25});
    Button13 = pageButton(TabSheet3, "Button13", QStringLiteral("(&D)删除文档"), {416, 104, 92, 25});

    Button7 = addButton("Button7", QStringLiteral("(&Q)产品销售情况"), {8, 400, 120, 25});
    Button9 = addButton("Button9", QStringLiteral("(&Y)打印"), {136, 400, 75, 25});
    Button2 = addButton("Button2", QStringLiteral("(&S)确定"), {370, 400, 75, 25});
    Button5 = addButton("Button5", QStringLiteral("(&C)取消"), {453, 400, 75, 25});
    // Button8 has zero size and is hidden. Its click, wired below to done(1), is the only path
    // that ends the dialog with 1, and Button2Click reaches it only after every check passes.
    Button8 = addButton("Button8", QString(), {0, 0, 0, 0});
    Button8->hide();
    setCancelButton(Button5);
    setDefaultButton(Button2);

    // The document actions are bound to fileb, the same dataset that DBGridEh5 shows, so they act
    // on the grid's rows.
    m_documents = std::make_unique<qen::DocumentActions>(DATA1->fileb, productFailureText);

    connect(Button2, &QPushButton::clicked, this, &TFormCP_info::Button2Click);
    connect(Button5, &QPushButton::clicked, this, &TFormCP_info::Button5Click);
    connect(Button7, &QPushButton::clicked, this, &TFormCP_info::Button7Click);
    connect(Button9, &QPushButton::clicked, this, &TFormCP_info::Button9Click);
    connect(Button8, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button11, &QPushButton::clicked, this, &TFormCP_info::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &TFormCP_info::Button12Click);
    connect(Button18, &QPushButton::clicked, this, &TFormCP_info::Button18Click);
    connect(Button13, &QPushButton::clicked, this, &TFormCP_info::Button13Click);
    // Double-clicking a document opens it the same way as the view button.
    connect(DBGridEh5, &qen::DataGrid::doubleClicked, this, &TFormCP_info::Button12Click);
    // Picking an entry in either combo runs cpflClick or cpjgbClick, which call AddLookupItem with
    // that combo's lookup dataset.
    connect(cpfl, &QComboBox::activated, this, &TFormCP_info::cpflClick);
    connect(cpjgb, &QComboBox::activated, this, &TFormCP_info::cpjgbClick);
    // From here on, any edit in these controls enables OK. The prepare methods therefore disable
    // it as their last step, after loading, so that loading itself never counts as a change.
    qen::enableOkOnChange(Button2, {cpname, cpbh, cpjg, cpjgb, cpfl, cpjs, cpcs, cpfx});
    FormCP_info = this;
}

TFormCP_info::~TFormCP_info()
{
    if (FormCP_info == this)
        FormCP_info = nullptr;
}

void TFormCP_info::fillCombos()
{
    qen::FillLookupCombo(cpfl, DATA1->cpfl, QStringLiteral("cfl"), QStringLiteral("fl"));
    qen::FillLookupCombo(cpjgb, DATA1->bz, QStringLiteral("bz"), QStringLiteral("bz"));
}

// The key is stored for Button11Click. An empty key closes fileb and disables the documents tab.
// Any other key reopens fileb with documentsStatement bound to that key and enables the tab.
void TFormCP_info::setDocumentsOwner(const QString &productKey)
{
    m_productKey = productKey;
    if (productKey.isEmpty()) {
        // Until the product is stored there is nothing to attach documents to.
        DATA1->fileb->close();
        TabSheet3->setEnabled(false);
        return;
    }
    DATA1->fileb->reopen(qen::ProductCatalog::documentsStatement(), {productKey});
    TabSheet3->setEnabled(true);
}

void TFormCP_info::prepareNew()
{
    Button7->hide();
    Button9->hide();
    fillCombos();
    cpfl->setCurrentIndex(0);
    cpname->clear();
    cpbh->clear();
    cpjg->clear();
    // The currency combo selects index 4 when it has more than four entries and otherwise selects
    // nothing. With 6 entries the fifth is selected; with 3 the combo is left empty.
    cpjgb->setCurrentIndex(cpjgb->count() > 4 ? 4 : -1);
    cpjs->clear();
    cpcs->clear();
    cpfx->clear();
    // A new product starts without images, so values() returns empty img1 and img2 for it.
    m_img1.clear();
    m_img2.clear();
    setDocumentsOwner(QString());
    // This comes after every clear, because clearing can emit the change signals that
    // enableOkOnChange listens to.
    Button2->setEnabled(false);
}

void TFormCP_info::prepareEdit(const ProductRow &row, const QString &productKey, bool withDealsAndPrint)
{
    Button7->setVisible(withDealsAndPrint);
    Button9->setVisible(withDealsAndPrint);
    fillCombos();
    qen::SelectComboItem(cpfl, row.cpfl);
    qen::SelectComboItem(cpjgb, row.cpjgb);
    cpname->setText(row.cpname);
    cpbh->setText(row.cpbh);
    cpjg->setText(row.cpjg);
    cpjs->setPlainText(row.cpjs);
    cpcs->setPlainText(row.cpcs);
    cpfx->setPlainText(row.cpfx);
    // No control edits the image strings, so values() hands them back exactly as the row supplied
    // them.
    m_img1 = row.img1;
    m_img2 = row.img2;
    setDocumentsOwner(productKey);
    Button2->setEnabled(false);
}

// The combos contribute their current text. That text can be one of the fixed items, which
// Button2Click rejects before the dialog can end with 1.
ProductRow TFormCP_info::values() const
{
    ProductRow r;
    r.cpfl = cpfl->currentText();
    r.cpname = cpname->text();
    r.cpbh = cpbh->text();
    r.cpjg = cpjg->text();
    r.cpjgb = cpjgb->currentText();
    r.cpjs = cpjs->toPlainText();
    r.cpcs = cpcs->toPlainText();
    r.cpfx = cpfx->toPlainText();
    r.img1 = m_img1;
    r.img2 = m_img2;
    return r;
}

// The checks run in this order: name, price present, price a valid amount, category, currency. The
// first failure goes to failCheck and returns, so only one message shows at a time.
void TFormCP_info::Button2Click()
{
    if (cpname->text().isEmpty())
        return qen::failCheck(Button2, cpname, QStringLiteral("请输入产品名称"));
    if (cpjg->text().isEmpty())
        return qen::failCheck(Button2, cpjg, QStringLiteral("请输入产品价格"));
    // A pasted "1e308" or "-5" would pass the key filter and become every new deal's price.
    if (!qen::DealArithmetic::isAmount(cpjg->text()))
        return qen::failCheck(Button2, cpjg, qen::DealArithmetic::amountRule(QStringLiteral("产品价格")));
    if (isFixedItem(cpfl->currentText()))
        return qen::failCheck(Button2, cpfl, QStringLiteral("请选择产品分类"));
    if (isFixedItem(cpjgb->currentText()))
        return qen::failCheck(Button2, cpjgb, QStringLiteral("请选择币种"));
    // A click, rather than a direct call to done(1), goes through the same connection as any other
    // use of Button8.
    Button8->click();
}

void TFormCP_info::Button5Click()
{
    // "Save" with a failing check keeps the dialog open with the edits.
    qen::AskSaveOnClose(this, Button2);
}

void TFormCP_info::Button7Click()
{
    // The deals are looked up by the name currently in the edit, which may differ from the stored
    // name if the user has changed it. The deals list then opens modally over this dialog.
    DATA1->gmcp->reopen(qen::ProductCatalog::productDealsStatement(), {cpname->text()});
    Form_gmcplist->exec();
}

void TFormCP_info::Button9Click()
{
    qen::ProgramLauncher::start(QStringLiteral("Stenmuse"));
}

void TFormCP_info::Button11Click()
{
    // With no key (a new product) nothing happens. The documents tab is disabled in that case
    // anyway.
    if (!m_productKey.isEmpty())
        m_documents->add(this, m_productKey);
}

void TFormCP_info::Button12Click()
{
    m_documents->view(this);
}

void TFormCP_info::Button18Click()
{
    m_documents->edit(this);
}

void TFormCP_info::Button13Click()
{
    // Removal takes no parent widget, unlike add, view and edit.
    m_documents->remove();
}

void TFormCP_info::cpflClick()
{
    qen::AddLookupItem(cpfl, DATA1->cpfl, QStringLiteral("fl"));
}

void TFormCP_info::cpjgbClick()
{
    qen::AddLookupItem(cpjgb, DATA1->bz, QStringLiteral("bz"));
}

// The price takes only digits, "." and backspace from the keyboard; a paste is not filtered.
bool TFormCP_info::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the price edit are examined. A press whose text is a single printable
    // character other than a digit or "." is swallowed by returning true. For example, "a" and "-"
    // are dropped, "7" and "." pass, and keys with empty text (such as the arrows) or text longer
    // than one character pass through.
    if (watched == cpjg && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() == 1 && text[0].isPrint() && !(text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'))
            && text[0] != QLatin1Char('.'))
            return true;
    }
    // Every other event, and every other watched object, goes to the base class.
    return SuiteDialog::eventFilter(watched, event);
}
