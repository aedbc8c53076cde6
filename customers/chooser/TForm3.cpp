/*
 * Builds the related-customer dialog in code and drives it. "..." reopens the data module's
 * custom1 without the customer whose summary is open and lends it to the customer chooser. The
 * chosen row's name and qenid are copied into Edit1 and the hidden Edit2. OK closes with result 1
 * through the hidden Button4, but only when a name is set; close gives 2. Any change to the name
 * or the note enables OK again, and done() enables it on every close.
 */
#include "TForm3.h"

#include "TFormbf_custom.h"
#include "data/TDATA1.h"
#include "gui/InputLimits.h"
#include "store/Dataset.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Set by the constructor; the destructor clears it only while it still points at this dialog.
TForm3 *Form3 = nullptr;

namespace {
constexpr int NoteLength = 255;
}

TForm3::TForm3(QWidget *parent)
    : qen::SuiteDialog(parent)
{
    Form3 = this;
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("相关客户"));
    setClientSize(396, 230);

    Label1 = addLabel("Label1", QStringLiteral("相关客户"), {16, 20});
    Edit1 = addEdit("Edit1", {80, 16, 250, 22});
    Edit1->setReadOnly(true);
    qen::limitEdit(Edit1, DATA1->AC1, QStringLiteral("xggh"), QStringLiteral("xggh"));
    Button1 = addButton("Button1", QStringLiteral("..."), {336, 15, 40, 24});

    // The key lies under the note and is never seen.
    Edit2 = addEdit("Edit2", {80, 60, 60, 22});
    Edit2->hide();
    Label2 = addLabel("Label2", QStringLiteral("备注"), {16, 52});
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(80, 48, 296, 130);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Button2 = addButton("Button2", QStringLiteral("确定"), {210, 192, 80, 25});
    Button3 = addButton("Button3", QStringLiteral("关闭"), {296, 192, 80, 25});
    Button4 = addButton("Button4", QString(), {0, 0, 10, 10});
    Button4->hide();
    setCancelButton(Button3);
    setDefaultButton(Button2);

    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    connect(Button4, &QPushButton::clicked, this, [this] { done(1); });
    connect(Edit1, &QLineEdit::textChanged, this, &TForm3::Edit1Change);
    qen::limitMemo(Memo1, NoteLength);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TForm3::Edit1Change);
}

TForm3::~TForm3()
{
    if (Form3 == this)
        Form3 = nullptr;
}

void TForm3::Button1Click()
{
    qen::Dataset *others = DATA1->custom1;
    // With the summary's dataset closed or past its last row the key is empty, and toLongLong
    // binds 0 in its place.
    const QString shown = DATA1->custom->isActive() && !DATA1->custom->eof()
                              ? DATA1->custom->fieldText(QStringLiteral("qenid")) : QString();
    // The customer whose summary is open is not offered.
    others->reopen(QStringLiteral("select * from customer where qenid<>?"), {shown.toLongLong()});
    // Without a chooser, custom1 is still reopened but nothing is shown.
    if (!Formbf_custom)
        return;
    Formbf_custom->showDataset(others);
    // Any result but 1, or a chooser left on no row, keeps the earlier choice and note untouched.
    if (Formbf_custom->exec() != 1 || others->eof())
        return;
    Edit1->setText(others->fieldText(QStringLiteral("name")));
    Edit2->setText(others->fieldText(QStringLiteral("qenid")));
    // The chosen name cannot be typed into; what is typed next is the note.
    Memo1->setFocus(Qt::OtherFocusReason);
}

void TForm3::Button2Click()
{
    // With no related customer chosen OK does nothing and the dialog stays open; a note alone is
    // not enough.
    if (!Edit1->text().isEmpty())
        Button4->click();
}

void TForm3::Button3Click()
{
    done(2);
}

void TForm3::Edit1Change()
{
    Button2->setEnabled(true);
}

void TForm3::done(int result)
{
    // OK is left enabled after every close, whether by OK or by close.
    Button2->setEnabled(true);
    SuiteDialog::done(result);
}
