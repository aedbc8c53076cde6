/*
 * Builds the contact-method dialog and checks it on OK. The kind and the number or address must
 * both be non-empty; otherwise a message names the empty one and focus moves there. A passing
 * check closes with result 1 through the hidden Button3, and close gives 2. Any edit to either box
 * enables OK again.
 */
#include "TFormch_newlxfs.h"

#include "data/TDATA1.h"
#include "gui/InputLimits.h"
#include "gui/MessageBoxes.h"

#include <QLineEdit>
#include <QPushButton>

TFormch_newlxfs *Formch_newlxfs = nullptr;

TFormch_newlxfs::TFormch_newlxfs(QWidget *parent)
    : qen::SuiteDialog(parent)
{
    Formch_newlxfs = this;
    setObjectName(QStringLiteral("Formch_newlxfs"));
    setWindowTitle(QStringLiteral("新联系方式"));
    setClientSize(244, 119);

    addLabel("Label1", QStringLiteral("联系方式"), {12, 16});
    Edit2 = addEdit("Edit2", {72, 12, 160, 22});
    addLabel("Label2", QStringLiteral("代码"), {12, 48});
    Edit3 = addEdit("Edit3", {72, 44, 160, 22});
    // The length limits are read from the data module's AC1 for the newlxfs columns lxfs and lr;
    // without a data module they are skipped and the dialog is still built.
    if (DATA1) {
        qen::limitEdit(Edit2, DATA1->AC1, QStringLiteral("newlxfs"), QStringLiteral("lxfs"));
        qen::limitEdit(Edit3, DATA1->AC1, QStringLiteral("newlxfs"), QStringLiteral("lr"));
    }

    Button1 = addButton("Button1", QStringLiteral("(&S)确定"), {72, 82, 76, 25});
    Button2 = addButton("Button2", QStringLiteral("(&C)关闭"), {156, 82, 76, 25});
    Button3 = addButton("Button3", QString(), {0, 0, 10, 10});
    Button3->hide();
    setCancelButton(Button2);
    setDefaultButton(Button1);

    connect(Button1, &QPushButton::clicked, this, &TFormch_newlxfs::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormch_newlxfs::Button2Click);
    connect(Button3, &QPushButton::clicked, this, [this] { done(1); });
    // Both boxes share one slot, so any edit in either marks the record unsaved by enabling OK.
    connect(Edit2, &QLineEdit::textChanged, this, &TFormch_newlxfs::Edit3Change);
    connect(Edit3, &QLineEdit::textChanged, this, &TFormch_newlxfs::Edit3Change);
}

TFormch_newlxfs::~TFormch_newlxfs()
{
    if (Formch_newlxfs == this)
        Formch_newlxfs = nullptr;
}

void TFormch_newlxfs::Button1Click()
{
    // A failed check leaves OK enabled, unlike most record dialogs.
    if (Edit2->text().isEmpty()) {
        qen::MessageBoxes::info(this, QStringLiteral("请输入联系方式名"));
        Edit2->setFocus();
        return;
    }
    if (Edit3->text().isEmpty()) {
        qen::MessageBoxes::info(this, QStringLiteral("请输入联系方式"));
        Edit3->setFocus();
        return;
    }
    // Reached only when both boxes hold text; the hidden button closes with result 1.
    Button3->click();
}

void TFormch_newlxfs::Button2Click()
{
    done(2);
}

void TFormch_newlxfs::Edit3Change()
{
    Button1->setEnabled(true);
}
