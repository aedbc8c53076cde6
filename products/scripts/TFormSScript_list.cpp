/*
 * Lists sales scripts from ss in a four-column grid and drives FormSScript_info for adding and
 * editing; delete asks for confirmation and close ends with result 2. FormSScript_info must exist
 * before Add or Edit is used, since both dereference it.
 */
#include "TFormSScript_list.h"

#include "TFormSScript_info.h"
#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/FormConventions.h"
#include "gui/RecordSave.h"

#include <QPushButton>

TFormSScript_list *FormSScript_list = nullptr;

TFormSScript_list::TFormSScript_list(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("FormSScript_list"));
    setWindowTitle(QStringLiteral("销售脚本列表"));
    setClientSize(620, 400);

    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(8, 8, 604, 348);
    // The place column is sized from a sample of eight copies of one character; the question
    // column gets no sample.
    DBGridEh1->setDataset(DATA1->ss, {qen::GridColumn::fitting(QStringLiteral("ssdate"), QStringLiteral("推销时间"), qen::GridSample::Date),
                                      qen::GridColumn::fitting(QStringLiteral("ssdd"), QStringLiteral("推销地点"), QString(8, QChar(0x4E2D))),
                                      qen::GridColumn::fitting(QStringLiteral("ssrw"), QStringLiteral("推销对象"), qen::GridSample::Name),
                                      qen::GridColumn::fitting(QStringLiteral("sswt"), QStringLiteral("客户问题"), {})});

    Button1 = addButton("Button1", QStringLiteral("(&A)添加"), {8, 366, 75, 25});
    Button2 = addButton("Button2", QStringLiteral("(&E)修改"), {91, 366, 75, 25});
    Button3 = addButton("Button3", QStringLiteral("(&D)删除"), {174, 366, 75, 25});
    Button4 = addButton("Button4", QStringLiteral("(&C)关闭"), {537, 366, 75, 25});
    setCancelButton(Button4);

    connect(Button1, &QPushButton::clicked, this, &TFormSScript_list::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormSScript_list::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormSScript_list::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFormSScript_list::Button4Click);
    // Double-click and Enter on the grid both act like Edit.
    connect(DBGridEh1, &qen::DataGrid::doubleClicked, this, &TFormSScript_list::Button2Click);
    connect(DBGridEh1, &qen::DataGrid::enterPressed, this, &TFormSScript_list::Button2Click);
    FormSScript_list = this;
}

TFormSScript_list::~TFormSScript_list()
{
    if (FormSScript_list == this)
        FormSScript_list = nullptr;
}

void TFormSScript_list::Button1Click()
{
    // An empty card clears all six controls; the lambda given to execAndSave appends a row and
    // writes the dialog's values as they are when it runs.
    FormSScript_info->load({});
    qen::Dataset *ss = DATA1->ss;
    qen::execAndSave(FormSScript_info, [ss] {
        ss->append();
        FormSScript_info->values().write(*ss);
    });
}

void TFormSScript_list::Button2Click()
{
    qen::Dataset *ss = DATA1->ss;
    // With ss closed, positioned past its end or empty, there is no current row to edit, so
    // nothing opens.
    if (!ss->isActive() || ss->eof() || ss->recordCount() == 0)
        return;
    // The current row's six columns fill the dialog; the lambda puts that row into edit and writes
    // the dialog's values back.
    FormSScript_info->load(qen::ScriptCard::read(*ss));
    qen::execAndSave(FormSScript_info, [ss] {
        ss->edit();
        FormSScript_info->values().write(*ss);
    });
}

void TFormSScript_list::Button3Click()
{
    qen::ConfirmDelete(DATA1->ss);
}

void TFormSScript_list::Button4Click()
{
    done(2);
}
