/*
 * Builds the three-edit dialog shared by the account editor's add and change actions. The caller
 * runs prepare() and then exec(). Button1Click checks the edits in order and, when all checks
 * pass, clicks the hidden Button3, whose handler ends the run with 1; cancel ends it with 2.
 * Return in the confirmation edit goes through the same checks.
 */
#include "data/TDATA1.h"
#include "gui/InputLimits.h"
#include "TForm_pass.h"

#include "gui/MessageBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm_pass *Form_pass = nullptr;

TForm_pass::TForm_pass(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form_pass"));
    setClientSize(218, 141);
    Label1 = addLabel("Label1", QStringLiteral("旧密码"), {16, 17});
    Label2 = addLabel("Label2", QStringLiteral("新密码"), {16, 45});
    Label3 = addLabel("Label3", QStringLiteral("确认"), {16, 73});
    Edit1 = addEdit("Edit1", {64, 13, 137, 21});
    // Edit1 is limited by mm's user column only when the data module already exists at
    // construction.
    if (DATA1)
        qen::limitEdit(Edit1, DATA1->AC1, QStringLiteral("mm"), QStringLiteral("user"));
    Edit2 = addEdit("Edit2", {64, 41, 137, 21});
    Edit3 = addEdit("Edit3", {64, 69, 137, 21});
    // Also the user name shows as "*": the dialog looks the same for both uses.
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->setEchoMode(QLineEdit::Password);
    Button1 = addButton("Button1", QStringLiteral("(&S)确定"), {32, 104, 65, 25});
    Button2 = addButton("Button2", QStringLiteral("(&C)取消"), {120, 104, 65, 25});
    // Button3 has zero size and stays hidden, so it is reached only by click() from Button1Click.
    Button3 = addButton("Button3", QString(), {0, 0, 0, 0});
    Button3->hide();
    setCancelButton(Button2);
    connect(Button1, &QPushButton::clicked, this, &TForm_pass::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_pass::Button2Click);
    connect(Button3, &QPushButton::clicked, this, [this] { done(1); });
    connect(Edit3, &QLineEdit::returnPressed, this, &TForm_pass::Edit3KeyPress);
    Form_pass = this;
}

TForm_pass::~TForm_pass()
{
    if (Form_pass == this)
        Form_pass = nullptr;
}

void TForm_pass::prepare(const QString &firstLabel, const QString &caption)
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Label1->setText(firstLabel);
    Label1->adjustSize();
    setWindowTitle(caption);
    // Focus goes back to Edit1 on each new use of the shared dialog.
    Edit1->setFocus();
}

void TForm_pass::Button1Click()
{
    // The checks run in order: empty first edit, empty new password, empty confirmation, then
    // mismatch. An empty confirmation only moves focus, with no message; a mismatch sends focus
    // back to Edit2. Only when every check passes does the dialog close with 1.
    if (Edit1->text().isEmpty()) {
        qen::MessageBoxes::plain(this, QStringLiteral("请输入") + Label1->text());
        Edit1->setFocus();
        return;
    }
    if (Edit2->text().isEmpty()) {
        qen::MessageBoxes::info(this, QStringLiteral("请输入新密码"));
        Edit2->setFocus();
        return;
    }
    if (Edit3->text().isEmpty()) {
        Edit3->setFocus();
        return;
    }
    if (Edit3->text() != Edit2->text()) {
        qen::MessageBoxes::info(this, QStringLiteral("新密码与确认密码不一致"));
        Edit2->setFocus();
        return;
    }
    Button3->click();
}

void TForm_pass::Button2Click()
{
    done(2);
}

void TForm_pass::Edit3KeyPress()
{
    Button1->click();
}
