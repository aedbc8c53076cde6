/*
 * Dialog over the event names in the data module's fl, where a name is picked for Form38 or added,
 * renamed or deleted. fl is reopened on every show and closed on every done, so the grid has rows
 * only while the dialog is up. Adding and renaming take the name from Form8's Edit1 and post it
 * through storeName.
 */
#include "TForm37.h"

#include "TForm38.h"
#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/FormConventions.h"
#include "gui/TForm8.h"

#include <QLineEdit>
#include <QPushButton>

// Set by the constructor; the destructor clears it only while it still points at that instance.
TForm37 *Form37 = nullptr;

namespace {
// A refused write leaves no half-edited row behind.
void storeName(qen::Dataset *fl, const QString &name)
{
    try {
        // Expects fl to be already in append or edit mode; both callers put it there first.
        fl->setField(QStringLiteral("fl"), name);
        fl->post();
    } catch (...) {
        fl->cancel();
        throw;
    }
}
} // namespace

TForm37::TForm37(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form37"));
    setWindowTitle(QStringLiteral("事件名称"));
    setClientSize(305, 330);

    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(8, 8, 200, 314);
    // One column, fl, under the heading 事件名称.
    DBGridEh1->setDataset(DATA1->fl, {qen::GridColumn::fitting(QStringLiteral("fl"), QStringLiteral("事件名称"), {})});

    Button5 = addButton("Button5", QStringLiteral("选择"), {224, 8, 73, 25});
    Button1 = addButton("Button1", QStringLiteral("(&A)添加"), {224, 48, 73, 25});
    Button2 = addButton("Button2", QStringLiteral("(&E)修改"), {224, 80, 73, 25});
    Button3 = addButton("Button3", QStringLiteral("(&D)删除"), {224, 112, 73, 25});
    Button4 = addButton("Button4", QStringLiteral("(&C)关闭"), {224, 297, 73, 25});
    setCancelButton(Button4);

    connect(Button5, &QPushButton::clicked, this, &TForm37::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &TForm37::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm37::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm37::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm37::Button4Click);
    // A double click picks the row just as 选择 does.
    connect(DBGridEh1, &qen::DataGrid::doubleClicked, this, &TForm37::Button5Click);
    Form37 = this;
}

TForm37::~TForm37()
{
    if (Form37 == this)
        Form37 = nullptr;
}

void TForm37::showEvent(QShowEvent *event)
{
    // Reopened before the base showEvent, so the grid has the current names when it appears.
    DATA1->fl->reopen(QStringLiteral("select * from fl"));
    SuiteDialog::showEvent(event);
}

void TForm37::done(int result)
{
    // Every close goes through done, so fl is closed whatever the result.
    DATA1->fl->close();
    SuiteDialog::done(result);
}

void TForm37::Button5Click()
{
    qen::Dataset *fl = DATA1->fl;
    // With no current name, nothing is picked and the dialog stays open.
    if (!fl->isActive() || fl->eof())
        return;
    // With no Form38, the name goes nowhere, but the dialog still closes with 1.
    if (Form38)
        Form38->custom->setText(fl->fieldText(QStringLiteral("fl")));
    done(1);
}

void TForm37::Button1Click()
{
    // Form8 must exist. Only its result 1 adds the name.
    Form8->Edit1->clear();
    if (Form8->exec() != 1)
        return;
    DATA1->fl->append();
    storeName(DATA1->fl, Form8->Edit1->text());
}

void TForm37::Button2Click()
{
    qen::Dataset *fl = DATA1->fl;
    // fl is open here because showEvent reopened it; at its end there is nothing to rename.
    if (fl->eof())
        return;
    Form8->Edit1->setText(fl->fieldText(QStringLiteral("fl")));
    if (Form8->exec() != 1)
        return;
    fl->edit();
    storeName(fl, Form8->Edit1->text());
}

void TForm37::Button3Click()
{
    // Deletes the current name after ConfirmDelete's confirmation.
    qen::ConfirmDelete(DATA1->fl);
}

void TForm37::Button4Click()
{
    done(2);
}
