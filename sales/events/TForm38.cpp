/*
 * Builds the event dialog Form38 at fixed positions and decides when it may close with result 1.
 * Button2, the default, checks that an event name was chosen and that the date field holds a
 * readable date, then clicks the hidden Button1, whose handler is the only path to result 1;
 * Button3 closes with 2. SpeedButton1 opens the name catalogue Form37, which writes the picked
 * name into custom. SpeedButton2 reopens the data module's custom on the customer of sj's current
 * row, then calls showCustomerSummary.
 */
#include "TForm38.h"

#include "gui/InputLimits.h"
#include "TChnCalendarPicker.h"
#include "TForm37.h"
#include "data/TDATA1.h"
#include "gui/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TForm38 *Form38 = nullptr;
// Empty unless a program sets it; SpeedButton2 checks it before calling.
std::function<void()> TForm38::showCustomerSummary;

TForm38::TForm38(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form38"));
    setWindowTitle(QStringLiteral("与客户相关的重要事件"));
    setClientSize(390, 300);

    Label1 = addLabel("Label1", QStringLiteral("客户姓名："), {16, 16});
    Edit1 = addEdit("Edit1", {96, 12, 170, 21});
    // Read-only: only EditCustomerEvent fills it, from the row's cun.
    Edit1->setReadOnly(true);
    SpeedButton2 = addButton("SpeedButton2", QStringLiteral("详细资料"), {272, 12, 65, 21});

    addLabel("Label2", QStringLiteral("事件名称："), {16, 48});
    custom = addEdit("custom", {96, 44, 170, 21});
    // Read-only, so the name comes only from Form37's pick or from the stored row.
    custom->setReadOnly(true);
    SpeedButton1 = addButton("SpeedButton1", QStringLiteral("..."), {268, 44, 23, 21});

    addLabel("Label3", QStringLiteral("提醒时间："), {16, 80});
    bfdate = new TChnCalendarPicker(this);
    bfdate->setObjectName(QStringLiteral("bfdate"));
    bfdate->move(96, 76);

    sfll = new QCheckBox(QStringLiteral("是否启用农历提醒"), this);
    sfll->setObjectName(QStringLiteral("sfll"));
    sfll->setGeometry(96, 104, 170, 21);
    // The whole box is red, not only its outline; a style sheet holds under every widget style.
    sfll->setStyleSheet(QStringLiteral("QCheckBox { background-color: red; }"));

    addLabel("Label4", QStringLiteral("重要度："), {16, 136});
    bfmd = new QComboBox(this);
    bfmd->setObjectName(QStringLiteral("bfmd"));
    bfmd->setGeometry(96, 132, 100, 21);
    // The order matters: NewCustomerEvent selects index 0, and yxj stores the item text, which
    // EditCustomerEvent matches again.
    bfmd->addItems({QStringLiteral("普通"), QStringLiteral("重要"), QStringLiteral("优先")});
    bfmd->setCurrentIndex(0);

    sfbf = new QCheckBox(QStringLiteral("是否提醒"), this);
    sfbf->setObjectName(QStringLiteral("sfbf"));
    sfbf->setGeometry(210, 132, 100, 21);
    // Hidden, yet the operations still read and write it as the row's tx.
    sfbf->hide();

    addLabel("Label5", QStringLiteral("备注："), {16, 168});
    bfjl = new QPlainTextEdit(this);
    bfjl->setObjectName(QStringLiteral("bfjl"));
    bfjl->setGeometry(96, 164, 280, 90);
    bfjl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The remark is limited to 255 through limitMemo.
    qen::limitMemo(bfjl, 255);

    // Hidden carrier of the customer key for NewCustomerEvent; its size and place do not matter.
    cid = addEdit("cid", {0, 0, 10, 10});
    cid->hide();

    Button2 = addButton("Button2", QStringLiteral("(&S)确定"), {216, 266, 75, 25});
    Button3 = addButton("Button3", QStringLiteral("(&C)关闭"), {300, 266, 75, 25});
    // Never shown or clicked by a person; Button2Click clicks it once validation passes.
    Button1 = addButton("Button1", QString(), {0, 0, 10, 10});
    Button1->hide();
    setCancelButton(Button3);
    setDefaultButton(Button2);

    connect(Button2, &QPushButton::clicked, this, &TForm38::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm38::Button3Click);
    // The one place the dialog closes with result 1, which is what the operations treat as OK.
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TForm38::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TForm38::SpeedButton2Click);
    Form38 = this;
}

TForm38::~TForm38()
{
    if (Form38 == this)
        Form38 = nullptr;
}

void TForm38::showCustomerLine(bool visible)
{
    Label1->setVisible(visible);
    Edit1->setVisible(visible);
    SpeedButton2->setVisible(visible);
}

void TForm38::Button2Click()
{
    // An empty name keeps the dialog open and moves focus to the name field.
    if (custom->text().isEmpty()) {
        qen::MessageBoxes::info(this, QStringLiteral("请选择事件名称"));
        custom->setFocus();
        return;
    }
    // The date saved is the date the field shows: a typed date counts, a broken one is refused
    // and stays as typed.
    if (!bfdate->takeTypedDate()) {
        qen::MessageBoxes::info(this, QStringLiteral("提醒时间不是正确的日期，请重新输入"));
        bfdate->setFocus();
        return;
    }
    // Routing through the hidden button keeps result 1 in that button's handler.
    Button1->click();
}

void TForm38::Button3Click()
{
    done(2);
}

void TForm38::SpeedButton1Click()
{
    // Without a Form37, nothing opens.
    if (Form37)
        Form37->exec();
}

void TForm38::SpeedButton2Click()
{
    qen::Dataset *customers = DATA1->custom;
    // The key comes from sj's current row, not from cid or the edited row. With sj closed or at
    // its end, an empty key is bound.
    customers->reopen(QStringLiteral("select * from customer where qenid=?"),
                      {DATA1->sj->isActive() && !DATA1->sj->eof() ? DATA1->sj->fieldText(QStringLiteral("cid")) : QString()});
    // When no customer matches, the summary is not opened.
    if (customers->recordCount() == 0)
        return;
    // The data module's custom is left on that one customer for the summary to read.
    if (showCustomerSummary)
        showCustomerSummary();
}
