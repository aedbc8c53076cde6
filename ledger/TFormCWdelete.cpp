/*
 * A confirmation box for deleting an entry. 确定 removes the current AQCW1 row, if there is one, and
 * closes with 1. 取消 closes with 2 and is set as the dialog's cancel button.
 */
#include "TFormCWdelete.h"

#include "TDM4.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TFormCWdelete *FormCWdelete = nullptr;

TFormCWdelete::TFormCWdelete(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("FormCWdelete"));
    setWindowTitle(QStringLiteral("删除数据"));
    setClientSize(240, 100);
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(12, 10, 216, 44);
    auto *text = new QLabel(QStringLiteral("您确定要删除该条数据吗？"), frame);
    text->setObjectName(QStringLiteral("Label1"));
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(2, 2, 212, 40);
    Button1 = addButton("Button1", QStringLiteral("确定"), {40, 64, 70, 25});
    Button2 = addButton("Button2", QStringLiteral("取消"), {130, 64, 70, 25});
    setCancelButton(Button2);
    connect(Button1, &QPushButton::clicked, this, &TFormCWdelete::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormCWdelete::Button2Click);
    FormCWdelete = this;
}

TFormCWdelete::~TFormCWdelete()
{
    if (FormCWdelete == this)
        FormCWdelete = nullptr;
}

void TFormCWdelete::showEvent(QShowEvent *event)
{
    SuiteDialog::showEvent(event);
    // Runs on every show, so each time the box opens Enter answers 确定.
    Button1->setFocus();   // the default button: Enter deletes
}

void TFormCWdelete::Button1Click()
{
    // Closes with 1 even when the list was empty and nothing was removed.
    if (!DM4->AQCW1->eof())
        DM4->AQCW1->remove();
    done(1);
}

void TFormCWdelete::Button2Click()
{
    done(2);
}
