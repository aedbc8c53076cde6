/*
 * Dialog listing all rows of the data module's fk, with add, edit and delete buttons. It never
 * writes rows itself: it hands fk to NewFeedback and EditFeedback with every customer offered.
 * After a save, fk is reopened through reopenOnCurrent with the qenid column. openList loads fk
 * and then shows the global instance.
 */
#include "TForm_chfk.h"

#include "CustomerFeedback.h"
#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/FormConventions.h"

#include <QPushButton>

// Set by the constructor; cleared by the destructor only while it still points at that instance.
TForm_chfk *Form_chfk = nullptr;

TForm_chfk::TForm_chfk(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form_chfk"));
    setWindowTitle(QStringLiteral("客户反馈"));
    setClientSize(600, 380);

    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(8, 8, 584, 326);
    using qen::GridColumn;
    DBGridEh1->setDataset(
        DATA1->fk, {GridColumn::fitting(QStringLiteral("fkr"), QStringLiteral("反馈人"), qen::GridSample::Name),
                    GridColumn::fitting(QStringLiteral("manyi"), QStringLiteral("满意度"), QStringLiteral("非常满意")),
                    GridColumn::fitting(QStringLiteral("fkdate"), QStringLiteral("反馈日期"), qen::GridSample::Date),
                    GridColumn::fitting(QStringLiteral("fkxx"), QStringLiteral("反馈内容"), QString(22, QChar(0x4E2D)))});

    Button1 = addButton("Button1", QStringLiteral("(&A)添加"), {256, 346, 75, 25});
    Button2 = addButton("Button2", QStringLiteral("(&E)修改"), {340, 346, 75, 25});
    Button3 = addButton("Button3", QStringLiteral("(&D)删除"), {424, 346, 75, 25});
    Button4 = addButton("Button4", QStringLiteral("(&C)关闭"), {508, 346, 75, 25});
    setCancelButton(Button4);

    connect(Button1, &QPushButton::clicked, this, &TForm_chfk::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_chfk::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm_chfk::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm_chfk::Button4Click);
    // A double click and Enter both edit the current row, like 修改.
    connect(DBGridEh1, &qen::DataGrid::doubleClicked, this, &TForm_chfk::Button2Click);
    connect(DBGridEh1, &qen::DataGrid::enterPressed, this, &TForm_chfk::Button2Click);
    Form_chfk = this;
}

TForm_chfk::~TForm_chfk()
{
    if (Form_chfk == this)
        Form_chfk = nullptr;
}

// fk is reopened before the check, so with no Form_chfk the dataset stays open on all feedback and
// nothing is shown.
void TForm_chfk::openList()
{
    // A date that cannot be read goes last; feedback of one day in the order it was entered.
    DATA1->fk->reopen(TDATA1::allFeedbackSql());
    if (Form_chfk)
        Form_chfk->exec();
}

// A saved feedback is listed where its date puts it.
void TForm_chfk::Button1Click()
{
    // refresh runs only after NewFeedback reports a saved row.
    NewFeedback(DATA1->fk, FeedbackCustomers::Any, [] { DATA1->fk->reopenOnCurrent(QStringLiteral("qenid")); });
}

void TForm_chfk::Button2Click()
{
    // At fk's end, EditFeedback returns without showing the dialog.
    EditFeedback(DATA1->fk, FeedbackCustomers::Any, [] { DATA1->fk->reopenOnCurrent(QStringLiteral("qenid")); });
}

void TForm_chfk::Button3Click()
{
    // Deletes the current feedback after ConfirmDelete's confirmation.
    qen::ConfirmDelete(DATA1->fk);
}

void TForm_chfk::Button4Click()
{
    // Result 2 is the plain close.
    done(2);
}
