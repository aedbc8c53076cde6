/*
 * Asks whether to save changes: Save ends with 1, while Not needed, Esc through it, and the close
 * box end with 2.
 */
#include "TForm_save.h"

#include <QLabel>
#include <QPushButton>

TForm_save *Form_save = nullptr;

TForm_save::TForm_save(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form_save"));
    setWindowTitle(QStringLiteral("保存"));
    setClientSize(197, 81);
    Label1 = addLabel("Label1", QStringLiteral("您做的修改是否需要保存?"), {28, 16});
    Button1 = addButton("Button1", QStringLiteral("(&S)保存"), {22, 46, 65, 25});
    Button2 = addButton("Button2", QStringLiteral("(&C)不需要"), {110, 46, 65, 25});
    // Esc clicks Not needed, so Esc answers the same as that button.
    setCancelButton(Button2);
    connect(Button1, &QPushButton::clicked, this, &TForm_save::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_save::Button2Click);
    Form_save = this;
}

TForm_save::~TForm_save()
{
    if (Form_save == this)
        Form_save = nullptr;
}

void TForm_save::Button1Click()
{
    done(1);
}

void TForm_save::Button2Click()
{
    done(2);
}
