// The summary's controls: header, the six tab pages and the referral panel.
#include "TFormCh_in.h"

#include "SummaryLists.h"
#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/DatasetModel.h"
#include "store/Dataset.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>

namespace {

// Builds one captioned, read-only, frameless header field: the caption sits at (x, y+3) so its
// text lines up with the 20-pixel edit that starts 68 pixels to its right, e.g. x=10 with width
// 180 puts the edit at 78..258. The caption is named "Caption_" plus the edit's name, and
// buildHeader relies on that name to find and hide the caption of a hidden edit.
QLineEdit *headerEdit(QWidget *parent, const char *name, const QString &caption, int x, int y, int width = 150)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("Caption_") + QLatin1String(name));
    label->move(x, y + 3);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(x + 68, y, width, 20);
    edit->setReadOnly(true);
    edit->setFrame(false);
    return edit;
}

} // namespace

// The name must be registered in SummaryLists, because the looked-up list is used without a check.
// A list whose database is "tixing" runs over the data module's AC3 connection and every other
// list runs over AC1. The statement starts with a single empty value bound, so the dataset belongs
// to no customer until a key is bound.
qen::Dataset *TFormCh_in::makeDataset(const char *name)
{
    const qen::SummaryList *list = qen::SummaryLists::byDataset(QLatin1String(name));
    qen::Connection *conn = QLatin1String(list->database) == QLatin1String("tixing") ? &DATA1->AC3 : &DATA1->AC1;
    auto *ds = new qen::Dataset(conn, QLatin1String(name), this);
    ds->setCommandText(qen::SummaryLists::statement(*list), {QString()});
    qen::SummaryLists::describe(ds, *list);
    return ds;
}

// The columns come from the same SummaryLists entry as the dataset, found again through the
// dataset's object name, so the dataset must be built (by makeDataset or under a registered name)
// before its grid. A plain QStyledItemDelegate replaces the grid's own delegate.
qen::DataGrid *TFormCh_in::makeGrid(QWidget *parent, const char *name, qen::Dataset *dataset, const QRect &geometry)
{
    auto *grid = new qen::DataGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setGeometry(geometry);
    // These grids are not striped.
    grid->setItemDelegate(new QStyledItemDelegate(grid));
    grid->setShowGrid(true);
    grid->setDataset(dataset, qen::SummaryLists::gridColumns(*qen::SummaryLists::byDataset(dataset->objectName())));
    return grid;
}

// Every tab button goes on one row at y=290, six pixels under the 280-pixel grid area that starts
// at y=4. AutoDefault is off so that focusing a button does not make it the dialog's default for
// Enter, and the window filters each button's events.
QPushButton *TFormCh_in::pageButton(QWidget *page, const char *name, const QString &text, int x, int width)
{
    auto *b = new QPushButton(text, page);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setGeometry(x, 290, width, 25);
    b->installEventFilter(this);
    return b;
}

// Places the green tip under the button row at (8, 322) and sizes the label to its text.
QLabel *TFormCh_in::hint(QWidget *page, const QString &text)
{
    auto *l = new QLabel(text, page);
    l->setStyleSheet(QStringLiteral("color: green"));
    l->move(8, 322);
    l->adjustSize();
    return l;
}

void TFormCh_in::buildHeader()
{
    button3 = addButton("button3", QStringLiteral("客户66档案与分析"), {8, 6, 130, 25});
    Button1 = addButton("Button1", QStringLiteral("模版打印"), {144, 6, 80, 25});
    Button17 = addButton("Button17", QStringLiteral("(&C)关闭"), {699, 6, 80, 25});
    setCancelButton(Button17);
    Label15 = addLabel("Label15", QStringLiteral("0"), {240, 10});
    Label15->hide();

    // The box is 771 wide, so it ends at 779 like Button17 (699+80). Its fields form three columns
    // at x=10, MiddleColumn and 510, on rows at y=20, 46, 72 and 96.
    auto *box = new QGroupBox(QStringLiteral("客户档案"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    box->setGeometry(8, 36, 771, 100);
    // The middle column sits far enough right that a whole e-mail address fits before "发邮件".
    constexpr int MiddleColumn = 300;
    Edit9 = headerEdit(box, "Edit9", QStringLiteral("公    司："), 10, 20, 180);
    Edit4 = headerEdit(box, "Edit4", QStringLiteral("客户类别："), MiddleColumn, 20, 140);
    // The name field sits two pixels above its row and uses a 14-pixel red font.
    Edit1 = headerEdit(box, "Edit1", QStringLiteral("客户姓名："), 510, 18, 180);
    QFont nameFont = Edit1->font();
    nameFont.setPixelSize(14);
    Edit1->setFont(nameFont);
    Edit1->setStyleSheet(QStringLiteral("color: red"));
    // At width 160 this edit ends at 10+68+160=238, just left of the mail button at 240, which
    // ends at 294, before the middle column's caption at 300.
    Edit3 = headerEdit(box, "Edit3", QStringLiteral("电子邮件："), 10, 46, 160);
    Button4 = new QPushButton(QStringLiteral("发邮件"), box);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setAutoDefault(false);
    Button4->setGeometry(240, 44, 54, 22);
    Button4->setStyleSheet(QStringLiteral("color: red"));
    Edit2 = headerEdit(box, "Edit2", QStringLiteral("电话(公)："), MiddleColumn, 46, 140);
    Edit6 = headerEdit(box, "Edit6", QStringLiteral("所在地区："), 510, 46);
    Edit5 = headerEdit(box, "Edit5", QStringLiteral("电话(私)："), 10, 72);
    Edit8 = headerEdit(box, "Edit8", QStringLiteral("手    机："), MiddleColumn, 72, 140);
    cz = headerEdit(box, "cz", QStringLiteral("传    真："), 510, 72);
    // These two fields are created like the others but are hidden together with their captions.
    Edit7 = headerEdit(box, "Edit7", QStringLiteral("客户生日："), 10, 96);
    Edit10 = headerEdit(box, "Edit10", QStringLiteral("客户编号："), MiddleColumn, 96, 140);
    for (QLineEdit *hidden : {Edit7, Edit10}) {
        hidden->hide();
        // The caption is found by the "Caption_" prefix that headerEdit gives it, so both places
        // must keep the same prefix.
        box->findChild<QLabel *>(QStringLiteral("Caption_") + hidden->objectName())->hide();
    }
}

// sj1, bf, gmcp, fk, fileA and newlxfs must already exist, because makeGrid reads each dataset's
// object name.
void TFormCh_in::buildPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 142, 590, 372);
    PageControl1->setUsesScrollButtons(false);
    // The grid area is 576 wide and sits inside the 590-wide tab widget; each page's buttons fill
    // the 290 row beneath it.
    const QRect gridArea(4, 4, 576, 280);

    auto *events = new QWidget;
    events->setObjectName(QStringLiteral("TabSheet1"));
    DBGridEh3 = makeGrid(events, "DBGridEh3", sj1, gridArea);
    Button2 = pageButton(events, "Button2", QStringLiteral("(&A)新事件"), 4);
    Button22 = pageButton(events, "Button22", QStringLiteral("(&E)编辑"), 100);
    Button23 = pageButton(events, "Button23", QStringLiteral("(&D)删除"), 196);
    hint(events, QStringLiteral("小提示：客户生日及其他相关重要事件提醒"));
    PageControl1->addTab(events, QStringLiteral("重要事件提醒"));

    auto *visits = new QWidget;
    visits->setObjectName(QStringLiteral("TabSheet2"));
    DBGridEh1 = makeGrid(visits, "DBGridEh1", bf, gridArea);
    Button8 = pageButton(visits, "Button8", QStringLiteral("(&A)新记录"), 4);
    Button9 = pageButton(visits, "Button9", QStringLiteral("(&E)编辑"), 100);
    Button10 = pageButton(visits, "Button10", QStringLiteral("(&D)删除"), 196);
    PageControl1->addTab(visits, QStringLiteral("拜访记录"));

    auto *deals = new QWidget;
    deals->setObjectName(QStringLiteral("TabSheet3"));
    DBGridEh2 = makeGrid(deals, "DBGridEh2", gmcp, gridArea);
    // The wider first button shifts the others: each button starts 6 pixels after the previous one
    // ends, so 4+110 puts Edit at 120 and Delete at 216, while on the feedback page 4+100 puts
    // Edit at 110.
    Button5 = pageButton(deals, "Button5", QStringLiteral("(&A)新销售记录！"), 4, 110);
    Button5->setStyleSheet(QStringLiteral("color: red"));
    Button6 = pageButton(deals, "Button6", QStringLiteral("(&E)编辑"), 120);
    Button7 = pageButton(deals, "Button7", QStringLiteral("(&D)删除"), 216);
    PageControl1->addTab(deals, QStringLiteral("销售记录"));

    auto *feedback = new QWidget;
    feedback->setObjectName(QStringLiteral("TabSheet4"));
    DBGridEh4 = makeGrid(feedback, "DBGridEh4", fk, gridArea);
    Button14 = pageButton(feedback, "Button14", QStringLiteral("(&A)新反馈记录"), 4, 100);
    Button15 = pageButton(feedback, "Button15", QStringLiteral("(&E)编辑"), 110);
    Button16 = pageButton(feedback, "Button16", QStringLiteral("(&D)删除"), 206);
    PageControl1->addTab(feedback, QStringLiteral("反馈记录"));

    auto *documents = new QWidget;
    documents->setObjectName(QStringLiteral("TabSheet5"));
    DBGridEh5 = makeGrid(documents, "DBGridEh5", fileA, gridArea);
    Button11 = pageButton(documents, "Button11", QStringLiteral("(&A)添加文档"), 4);
    Button12 = pageButton(documents, "Button12", QStringLiteral("(&O)查看文档"), 100);
    Button18 = pageButton(documents, "Button18", QStringLiteral("(&E)修改文档"), 196);
    Button13 = pageButton(documents, "Button13", QStringLiteral("(&D)删除文档"), 292);
    hint(documents, QStringLiteral("小提示：添加后双击可直接查看文件"));
    PageControl1->addTab(documents, QStringLiteral("相关文件"));

    auto *contacts = new QWidget;
    contacts->setObjectName(QStringLiteral("TabSheet6"));
    DBGridEh6 = makeGrid(contacts, "DBGridEh6", newlxfs, gridArea);
    Button19 = pageButton(contacts, "Button19", QStringLiteral("新联系方式"), 4);
    Button20 = pageButton(contacts, "Button20", QStringLiteral("编辑"), 100);
    Button21 = pageButton(contacts, "Button21", QStringLiteral("删除"), 196);
    hint(contacts, QStringLiteral("小提示：可录入更多客户联络方式，如QQ、MSN等"));
    PageControl1->addTab(contacts, QStringLiteral("其它联系方式"));

    // The window opens on the events tab.
    PageControl1->setCurrentIndex(0);
}

void TFormCh_in::buildReferralPanel()
{
    // The panel starts at 604, six pixels right of the tab widget (8+590), with the same top and
    // height.
    GroupBox2 = new QGroupBox(QStringLiteral("转介绍系统"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(604, 142, 175, 372);
    DBGridEh7 = makeGrid(GroupBox2, "DBGridEh7", xggh, {6, 20, 163, 300});
    const int y = 330;
    Button24 = pageButton(GroupBox2, "Button24", QStringLiteral("新相关客户"), 6, 70);
    Button25 = pageButton(GroupBox2, "Button25", QStringLiteral("编辑"), 80, 42);
    Button26 = pageButton(GroupBox2, "Button26", QStringLiteral("删除"), 126, 42);
    // The grid runs from y=20 to 320, so pageButton's fixed row at 290 would overlap it; the
    // buttons move down to 330. With widths 70, 42 and 42 they end at 76, 122 and 168, inside the
    // 175-wide box.
    for (QPushButton *b : {Button24, Button25, Button26})
        b->move(b->x(), y);
}
