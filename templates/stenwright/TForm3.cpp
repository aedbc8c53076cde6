/*
 * The add-template dialog: a category list, a file-name edit and a purpose edit. Any user edit or
 * category change enables OK. OK checks that a name is given, that a category is chosen and that
 * the name passes as a plain file name within Fname's length, then clicks the hidden Button3,
 * which ends the dialog with 1. The caller fills the category list, clears the edits and disables
 * OK before each run.
 */
#include "TForm3.h"

#include "gui/FormConventions.h"
#include "store/TemplateFiles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qen;

namespace stenwright {

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("添加模板"));
    setClientSize(300, 150);
    Form3 = this;

    addLabel("Label1", QStringLiteral("模板类别"), {16, 20});
    lb = new QComboBox(this);
    lb->setObjectName(QStringLiteral("lb"));
    lb->setGeometry(80, 16, 200, 22);
    lb->setToolTip(QStringLiteral("模板类别决定该模板使用到哪些表的资料"));
    addLabel("Label2", QStringLiteral("文件名"), {16, 52});
    Fname = addEdit("Fname", {80, 48, 200, 22});
    addLabel("Label3", QStringLiteral("作用说明"), {16, 84});
    sm = addEdit("sm", {80, 80, 200, 22});
    sm->setToolTip(QStringLiteral("如:用来打印客户资料"));

    Button1 = addButton("Button1", QStringLiteral("(&S)确定"), {120, 115, 75, 25});
    Button2 = addButton("Button2", QStringLiteral("(&C)关闭"), {205, 115, 75, 25});
    Button3 = addButton("Button3", QStringLiteral("Button3"), {16, 115, 75, 25});
    Button3->hide();
    setCancelButton(Button2);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    // 1 is the result Form1 waits for before creating the template.
    connect(Button3, &QPushButton::clicked, this, [this] { done(1); });
    connect(lb, &QComboBox::currentIndexChanged, this, &TForm3::lbChange);
    // textEdited fires only on user typing, not on the caller's clear(), so clearing leaves OK
    // disabled.
    connect(Fname, &QLineEdit::textEdited, this, &TForm3::lbChange);
    connect(sm, &QLineEdit::textEdited, this, &TForm3::lbChange);
    // Enter in the last input clicks OK.
    connect(sm, &QLineEdit::returnPressed, Button1, &QPushButton::click);
}

TForm3::~TForm3()
{
    if (Form3 == this)
        Form3 = nullptr;
}

void TForm3::lbChange()
{
    Button1->setEnabled(true);
}

void TForm3::Button1Click()
{
    // The checks run in order; the first failure sends focus to its input and stops.
    if (Fname->text().trimmed().isEmpty()) {
        failCheck(Button1, Fname, QStringLiteral("请输入文件名称"));
        return;
    }
    if (lb->currentText().isEmpty()) {
        failCheck(Button1, lb, QStringLiteral("请选择模板类别"));
        return;
    }
    // The name becomes a file of the template folder: only a plain file name will do.
    const QString problem = templates::TemplateFiles::nameProblem(Fname->text().trimmed(), Fname->maxLength());
    if (!problem.isEmpty()) {
        failCheck(Button1, Fname, problem);
        return;
    }
    Button3->click();
}

void TForm3::Button2Click()
{
    // Closing goes through AskSaveOnClose with OK, rather than ending the dialog directly.
    AskSaveOnClose(this, Button1);
}

} // namespace stenwright
