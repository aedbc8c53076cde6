/*
 * Lists the deals held in the data module's gmcp dataset in a grid and routes its buttons. New and
 * edit go through the deal operations and reopen the list only when a deal was saved, delete asks
 * through ConfirmDelete, and the remaining buttons close the list, start a statistics program or
 * export. Double-click and Enter on the grid act like the edit button. The global Form_gmcplist
 * points at the live instance between construction and destruction.
 */
#include "TForm_gmcplist.h"

#include "DealOperations.h"
#include "data/TDATA1.h"
#include "export/gui/DealExport.h"
#include "gui/DataGrid.h"
#include "gui/DatasetModel.h"
#include "gui/FormConventions.h"
#include "gui/ProgramLauncher.h"

#include <QPushButton>

#include <algorithm>
#include <iterator>

TForm_gmcplist *Form_gmcplist = nullptr;

TForm_gmcplist::TForm_gmcplist(QWidget *parent)
    : SuiteDialog(parent)
{
    Form_gmcplist = this;
    setObjectName(QStringLiteral("Form_gmcplist"));
    setWindowTitle(QStringLiteral("产品销售列表"));
    setClientSize(780, 470);

    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(8, 8, 764, 410);
    using qen::GridColumn;
    namespace Sample = qen::GridSample;
    // Field names must match the gmcp dataset's columns; the last column, fjxx, is given no
    // sample.
    DBGridEh1->setDataset(DATA1->gmcp,
                          {GridColumn::fitting(QStringLiteral("name"), QStringLiteral("购买人"), Sample::Name),
                           GridColumn::fitting(QStringLiteral("cjdate"), QStringLiteral("成交时间"), Sample::Date),
                           GridColumn::fitting(QStringLiteral("gmcp"), QStringLiteral("购买产品"), Sample::Company),
                           GridColumn::fitting(QStringLiteral("sl"), QStringLiteral("数量"), Sample::Number),
                           GridColumn::fitting(QStringLiteral("cjjg"), QStringLiteral("单价"), Sample::Money),
                           GridColumn::fitting(QStringLiteral("zjg"), QStringLiteral("成交价格"), Sample::Money),
                           GridColumn::fitting(QStringLiteral("cjbz"), QStringLiteral("币值"), Sample::Currency),
                           GridColumn::fitting(QStringLiteral("fjxx"), QStringLiteral("附加信息"), {})});

    Button5 = addButton("Button5", QStringLiteral("(&A)新成交记录！"), {8, 432, 120, 25});
    Button6 = addButton("Button6", QStringLiteral("(&E)编辑"), {136, 432, 75, 25});
    Button7 = addButton("Button7", QStringLiteral("(&D)删除"), {219, 432, 75, 25});
    Button2 = addButton("Button2", QStringLiteral("销售统计"), {440, 432, 80, 25});
    Button3 = addButton("Button3", QStringLiteral("Exce导出"), {528, 432, 80, 25});
    Button1 = addButton("Button1", QStringLiteral("(&C)关闭"), {697, 432, 75, 25});
    setCancelButton(Button1);

    connect(Button5, &QPushButton::clicked, this, &TForm_gmcplist::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm_gmcplist::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm_gmcplist::Button7Click);
    connect(Button1, &QPushButton::clicked, this, &TForm_gmcplist::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_gmcplist::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm_gmcplist::Button3Click);
    connect(DBGridEh1, &qen::DataGrid::doubleClicked, this, &TForm_gmcplist::Button6Click);
    connect(DBGridEh1, &qen::DataGrid::enterPressed, this, &TForm_gmcplist::Button6Click);
}

// Widths by what the columns hold; the note takes the rest. A reopened dataset resets them.
TForm_gmcplist::~TForm_gmcplist()
{
    // Cleared only when it still names this form, so destroying an older instance leaves a newer
    // one registered.
    if (Form_gmcplist == this)
        Form_gmcplist = nullptr;
}

// A saved deal is listed where its date puts it.
void TForm_gmcplist::Button5Click()
{
    // A cancelled or refused dialog returns false, leaving the list and its current row untouched.
    if (qen::NewDeal(DATA1->gmcp))
        DATA1->gmcp->reopenOnCurrent(QStringLiteral("qenid"));
}

void TForm_gmcplist::Button6Click()
{
    // EditDeal returns false at once when the list is inactive or past its end, so edit on an
    // empty grid does nothing.
    if (qen::EditDeal(DATA1->gmcp))
        DATA1->gmcp->reopenOnCurrent(QStringLiteral("qenid"));
}

void TForm_gmcplist::Button7Click()
{
    // The customer's deal mark stays, even when this was its last deal.
    qen::ConfirmDelete(DATA1->gmcp);
}

void TForm_gmcplist::Button1Click()
{
    done(2);
}

void TForm_gmcplist::Button2Click()
{
    // Starts the statistics program by name; nothing here closes the list.
    qen::ProgramLauncher::start(QStringLiteral("Tallqin"));
}

void TForm_gmcplist::Button3Click()
{
    // The export leaves the list past its last deal; the row the user had chosen is chosen again,
    // so edit and delete act on the row the grid shows.
    qen::Dataset *deals = DATA1->gmcp;
    // 0 stands for nothing to restore, which is what a closed dataset gives.
    const int chosen = deals->isActive() ? deals->recNo() : 0;
    qen::DealExport::run(this, *deals);
    // Clamped to the new count: row 40 chosen in a list that now holds 35 rows becomes row 35.
    if (chosen > 0 && deals->isActive())
        deals->setRecNo(std::min(chosen, deals->recordCount()));
}
