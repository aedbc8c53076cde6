/*
 * Asks to confirm a deletion: OK ends with 1, while Cancel, Esc through Cancel, and the close box
 * end with 2.
 */
#include "TForm_delect.h"

#include <QLabel>
#include <QPushButton>

TForm_delect *Form_delect = nullptr;

TForm_delect::TForm_delect(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form_delect"));
    setWindowTitle(QStringLiteral("删除"));
    setClientSize(191, 80);
    Label1 = addLabel("Label1", QStringLiteral("您确定要删除吗？"), {44, 16});
    Button1 = addButton("Button1", QStringLiteral("(&S)确定"), {20, 44, 65, 25});
    Button2 = addButton("Button2", QStringLiteral("(&C)取消"), {106, 44, 65, 25});
    setCancelButton(Button2);
    connect(Button1, &QPushButton::clicked, this, &TForm_delect::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_delect::Button2Click);
    Form_delect = this;
}

TForm_delect::~TForm_delect()
{
    // Clears the global only while it still names this instance, so destroying an older copy
    // leaves a newer one registered.
    if (Form_delect == this)
        Form_delect = nullptr;
}

void TForm_delect::Button1Click()
{
    done(1);
}

void TForm_delect::Button2Click()
{
    done(2);
}
