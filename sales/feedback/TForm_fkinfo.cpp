/*
 * Feedback entry dialog: the visible fkr list of names drives the hidden cid list of keys by
 * index, manyi holds a five-step rating that starts on its first item, and fkxx holds the text.
 * Confirming goes through Button1Click, which refuses an empty text and otherwise clicks the
 * hidden Button3 so the dialog ends with result 1; the caller then reads the fields. The instance
 * registers itself in Form_fkinfo while it exists.
 */
#include "TForm_fkinfo.h"

#include "gui/FormConventions.h"
#include "gui/MessageBoxes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TForm_fkinfo *Form_fkinfo = nullptr;

TForm_fkinfo::TForm_fkinfo(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form_fkinfo"));
    setWindowTitle(QStringLiteral("客户反馈"));
    setClientSize(400, 300);

    GroupBox1 = new QGroupBox(QStringLiteral("反馈内容"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 384, 248);

    auto *l1 = new QLabel(QStringLiteral("反馈人"), GroupBox1);
    l1->setObjectName(QStringLiteral("Label1"));
    l1->move(12, 28);
    fkr = new QComboBox(GroupBox1);
    fkr->setObjectName(QStringLiteral("fkr"));
    fkr->setGeometry(60, 24, 120, 21);
    cid = new QComboBox(GroupBox1);
    cid->setObjectName(QStringLiteral("cid"));
    // cid is never shown; it only carries the key at fkr's index, so both lists must be filled in
    // the same order.
    cid->hide();

    auto *l2 = new QLabel(QStringLiteral("客户满意度"), GroupBox1);
    l2->setObjectName(QStringLiteral("Label2"));
    l2->move(196, 28);
    manyi = new QComboBox(GroupBox1);
    manyi->setObjectName(QStringLiteral("manyi"));
    manyi->setGeometry(268, 24, 100, 21);
    manyi->addItems({QStringLiteral("满意"), QStringLiteral("较满意"), QStringLiteral("一般"),
                     QStringLiteral("不满意"), QStringLiteral("很差")});
    manyi->setCurrentIndex(0);

    fkxx = new QPlainTextEdit(GroupBox1);
    fkxx->setObjectName(QStringLiteral("fkxx"));
    fkxx->setGeometry(12, 56, 360, 180);
    fkxx->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Button1 = addButton("Button1", QStringLiteral("(&S)确定"), {228, 266, 75, 25});
    Button2 = addButton("Button2", QStringLiteral("(&C)关闭"), {312, 266, 75, 25});
    Button3 = addButton("Button3", QString(), {0, 0, 10, 10});
    Button3->hide();
    setCancelButton(Button2);
    setDefaultButton(Button1);

    qen::enableOkOnChange(Button1, {fkr, fkxx, manyi});
    connect(fkr, &QComboBox::currentIndexChanged, this, &TForm_fkinfo::fkrChange);
    connect(Button1, &QPushButton::clicked, this, &TForm_fkinfo::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_fkinfo::Button2Click);
    // Button3 is the one path that ends the dialog with 1, and it is clicked only from
    // Button1Click.
    connect(Button3, &QPushButton::clicked, this, [this] { done(1); });
    Form_fkinfo = this;
}

TForm_fkinfo::~TForm_fkinfo()
{
    // Clears the global only while it still points here, so an instance registered later stays
    // reachable.
    if (Form_fkinfo == this)
        Form_fkinfo = nullptr;
}

void TForm_fkinfo::fkrChange()
{
    // Copies the index, not the text: with fkr at index 2, cid selects its third item.
    cid->setCurrentIndex(fkr->currentIndex());
}

void TForm_fkinfo::Button1Click()
{
    // Only a completely empty text is refused, and the dialog stays open.
    if (fkxx->toPlainText().isEmpty()) {
        qen::MessageBoxes::plain(this, QStringLiteral("请输入反馈内容"));
        return;
    }
    Button3->click();
}

void TForm_fkinfo::Button2Click()
{
    qen::AskSaveOnClose(this, Button1);
}
