/*
 * Asks for one line of text: OK refuses an empty edit and otherwise ends with 1 by clicking the
 * hidden Button3, Close and Esc end with 2, and Enter in the edit presses OK unless
 * setEnterClicksOk turned it off.
 */
#include "TForm8.h"
#include "MessageBoxes.h"

#include <QLineEdit>
#include <QPushButton>

TForm8 *Form8 = nullptr;

TForm8::TForm8(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("请输入内容"));
    setClientSize(195, 79);
    Edit1 = addEdit("Edit1", {12, 12, 171, 21});
    Edit1->setMaxLength(20);
    Button1 = addButton("Button1", QStringLiteral("(&S)确定"), {24, 44, 65, 25});
    Button2 = addButton("Button2", QStringLiteral("(&C)关闭"), {106, 44, 65, 25});
    Button3 = addButton("Button3", QString(), {0, 0, 0, 0});
    Button3->hide();
    setCancelButton(Button2);
    connect(Button1, &QPushButton::clicked, this, &TForm8::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm8::Button2Click);
    // The hidden button ends the dialog with 1, so OK's result goes through its click.
    connect(Button3, &QPushButton::clicked, this, [this] { done(1); });
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm8::Edit1KeyPress);
    Form8 = this;
}

TForm8::~TForm8()
{
    if (Form8 == this)
        Form8 = nullptr;
}

void TForm8::Button1Click()
{
    // An empty edit keeps the dialog open with the focus back in it.
    if (Edit1->text().isEmpty()) {
        qen::MessageBoxes::info(this, QStringLiteral("请输入内容"));
        Edit1->setFocus();
        return;
    }
    Button3->click();
}

void TForm8::Button2Click()
{
    done(2);
}

void TForm8::Edit1KeyPress()
{
    if (m_enterClicksOk)
        Button1->click();
}
