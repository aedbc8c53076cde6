/*
 * Runs the account editor over DATA1->logo. Add and change collect their text through the shared
 * Form_pass dialog and hand it to AccountBook; delete asks ConfirmDelete and then drops the
 * account's remembered login. Every add and change path ends by reopening logo on the full mm
 * table, because AccountBook::add leaves it filtered to one name. When an exception is thrown, the
 * full list is restored first and the exception then goes on. Double-click and Enter in the grid
 * both run the change.
 */
#include "TForm_id.h"
#include "quenvar/startup/RememberedLogin.h"

#include "AccountBook.h"
#include "TForm_pass.h"
#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/FormConventions.h"
#include "gui/MessageBoxes.h"

#include <QLineEdit>
#include <QPushButton>

// Set by the constructor; the destructor clears it only while it still points at that instance, so
// destroying an older editor never clears a newer one.
TForm_id *Form_id = nullptr;

using qen::AccountBook;

TForm_id::TForm_id(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form_id"));
    setWindowTitle(QStringLiteral("帐号管理"));
    setClientSize(303, 378);

    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(16, 15, 198, 345);
    DBGridEh1->setDataset(DATA1->logo, {qen::GridColumn::fitting(QStringLiteral("user"), QStringLiteral("帐号"), {})});

    Button3 = addButton("Button3", QStringLiteral("(&A)添加"), {224, 16, 65, 25});
    Button1 = addButton("Button1", QStringLiteral("(&E)修改"), {224, 48, 65, 25});
    Button2 = addButton("Button2", QStringLiteral("(&D)删除"), {224, 80, 65, 25});
    Button4 = addButton("Button4", QStringLiteral("(&C)关闭"), {224, 335, 65, 25});
    setCancelButton(Button4);

    connect(Button1, &QPushButton::clicked, this, &TForm_id::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_id::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm_id::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm_id::Button4Click);
    connect(DBGridEh1, &qen::DataGrid::doubleClicked, this, &TForm_id::Button1Click);
    connect(DBGridEh1, &qen::DataGrid::enterPressed, this, &TForm_id::DBGridEh1KeyPress);
    Form_id = this;
}

TForm_id::~TForm_id()
{
    if (Form_id == this)
        Form_id = nullptr;
}

void TForm_id::listAllAccounts()
{
    DATA1->logo->reopen(QStringLiteral("select * from mm"));
}

// Form_pass returns 1 only through its hidden Button3, after the name and both password edits are
// filled and the two passwords match.
void TForm_id::Button3Click()
{
    Form_pass->prepare(QStringLiteral("用户名"), QStringLiteral("添加用户"));
    if (Form_pass->exec() == 1) {
        AccountBook::AddResult result;
        // result is left unread on the throwing path, because the catch always rethrows after
        // restoring the list.
        try {
            result = AccountBook::add(DATA1->logo, Form_pass->Edit1->text(), Form_pass->Edit2->text());
        } catch (...) {
            listAllAccounts();
            throw;
        }
        if (result == AccountBook::AddResult::NameTaken)
            qen::MessageBoxes::info(this, QStringLiteral("添加失败,用户名已存在"));
    }
    listAllAccounts();
}

// Works on the grid's current row. With logo at eof no dialog opens, but the list is still
// reloaded.
void TForm_id::Button1Click()
{
    qen::Dataset *logo = DATA1->logo;
    if (!logo->eof()) {
        Form_pass->prepare(QStringLiteral("旧密码"), QStringLiteral("修改密码"));
        if (Form_pass->exec() == 1) {
            AccountBook::ChangeResult result;
            try {
                result = AccountBook::changePassword(logo, Form_pass->Edit1->text(), Form_pass->Edit2->text());
            } catch (...) {
                listAllAccounts();
                throw;
            }
            if (result == AccountBook::ChangeResult::WrongPassword)
                qen::MessageBoxes::info(this, QStringLiteral("修改失败,旧密码错误"));
        }
    }
    listAllAccounts();
}

void TForm_id::Button2Click()
{
    // rmid is read before the delete moves the cursor, and it is 0 when there is no row. Only a
    // confirmed delete passes it to RememberedLogin::forget.
    const qint64 rmid = DATA1->logo->eof() ? 0 : DATA1->logo->fieldText(QStringLiteral("rmid")).toLongLong();
    if (qen::ConfirmDelete(DATA1->logo))
        qen::RememberedLogin::forget(rmid);
}

void TForm_id::Button4Click()
{
    // Ends the modal run with 2, the same closing result the other dialogs here use.
    done(2);
}

void TForm_id::DBGridEh1KeyPress()
{
    // Enter goes through Button1->click(), so it takes exactly the path of the change button.
    Button1->click();
}
