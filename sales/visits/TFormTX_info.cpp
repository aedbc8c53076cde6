/*
 * Builds the visit-plan editor and checks it before it is accepted. The customer chooser and the
 * summary live in function-local statics, shared by every instance and set through the static
 * setters. "..." reopens the data module's custom on all customers. When the chooser returns 1, it
 * copies the current customer's name and key into the read-only custom edit and the hidden cid
 * edit. "详细资料" finds the customer of bf1's current visit and runs the summary. OK runs the checks
 * and then clicks the hidden Button1, whose handler ends the dialog with 1.
 */
#include "TFormTX_info.h"
#include "gui/SuiteDateEdit.h"
#include "gui/FormBehaviour.h"

#include "VisitPlanChecks.h"
#include "data/TDATA1.h"
#include "gui/FormConventions.h"
#include "store/Dataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

TFormTX_info *FormTX_info = nullptr;

namespace {
// A function-local static exists from its first call, so a setter may run before any dialog is
// built. It stays empty until set.
std::function<int()> &chooser()
{
    static std::function<int()> c;
    return c;
}

std::function<void()> &summary()
{
    static std::function<void()> s;
    return s;
}

QComboBox *makeCombo(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(geometry);
    return c;
}

QToolButton *makeSpeedButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setGeometry(geometry);
    return b;
}
} // namespace

TFormTX_info::TFormTX_info(QWidget *parent)
    : SuiteDialog(parent)
{
    // Registered first, so FormTX_info already points here while the widgets below are built.
    FormTX_info = this;
    setObjectName(QStringLiteral("FormTX_info"));
    setWindowTitle(QStringLiteral("拜访计划"));
    setClientSize(420, 370);

    addLabel("Label1", QStringLiteral("拜访客户："), {16, 20});
    custom = addEdit("custom", {110, 16, 200, 21});
    custom->setReadOnly(true);
    SpeedButton1 = makeSpeedButton(this, "SpeedButton1", QStringLiteral("..."), {312, 16, 21, 21});
    SpeedButton1->hide();
    SpeedButton2 = makeSpeedButton(this, "SpeedButton2", QStringLiteral("详细资料"), {336, 16, 64, 21});
    SpeedButton2->hide();
    // Holds the chosen customer's qenid next to the shown name. Within this file, only
    // SpeedButton1Click writes it.
    cid = addEdit("cid", {0, 0, 10, 10});
    cid->setReadOnly(true);
    cid->hide();

    addLabel("Label2", QStringLiteral("拜访类别："), {16, 50});
    bffl = makeCombo(this, "bffl", {110, 46, 200, 21});
    addLabel("Label3", QStringLiteral("访问目的："), {16, 80});
    bfmd = makeCombo(this, "bfmd", {110, 76, 200, 21});

    addLabel("Label4", QStringLiteral("预定拜访时间："), {16, 110});
    bfdate = qen::makeDateEdit(this, "bfdate");
    bfdate->setGeometry(110, 106, 110, 21);
    hour = makeCombo(this, "hour", {226, 106, 50, 21});
    hour->addItems(qen::visitHours());
    // On this non-editable list, setCurrentText selects "8" only when visitHours holds that text;
    // otherwise the selection is left as it was.
    hour->setCurrentText(QStringLiteral("8"));
    addLabel("Label5", QStringLiteral("时"), {280, 110});
    fen = makeCombo(this, "fen", {296, 106, 50, 21});
    fen->addItems(qen::visitMinutes());
    fen->setCurrentText(QStringLiteral("00"));
    addLabel("Label6", QStringLiteral("分"), {350, 110});

    addLabel("Label7", QStringLiteral("详细说明："), {16, 140});
    bfjl = new QPlainTextEdit(this);
    bfjl->setObjectName(QStringLiteral("bfjl"));
    bfjl->setGeometry(110, 136, 290, 130);
    bfjl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    sfbf = new QCheckBox(QStringLiteral("是否已完成"), this);
    sfbf->setObjectName(QStringLiteral("sfbf"));
    sfbf->setGeometry(110, 274, 120, 20);
    sfbf->hide();

    // The alarm and its days ahead are kept in the row but nothing uses them: always hidden.
    bftx = new QCheckBox(QStringLiteral("闹铃提醒"), this);
    bftx->setObjectName(QStringLiteral("bftx"));
    bftx->setGeometry(240, 274, 90, 20);
    bftx->setChecked(true);
    bftx->hide();
    Label9 = addLabel("Label9", QStringLiteral("提前："), {16, 300});
    Label9->hide();
    bftian = makeCombo(this, "bftian", {60, 296, 60, 21});
    bftian->addItems({QStringLiteral("一天"), QStringLiteral("二天"), QStringLiteral("三天")});
    bftian->hide();
    Label10 = addLabel("Label10", QStringLiteral("通知我"), {124, 300});
    Label10->hide();

    Label8 = addLabel("Label8", QStringLiteral("我如何比昨天更成功？"), {16, 340});
    QFont underlined = Label8->font();
    underlined.setUnderline(true);
    Label8->setFont(underlined);
    Label8->setStyleSheet(QStringLiteral("color: red;"));

    Button2 = addButton("Button2", QStringLiteral("(&S)确定"), {236, 334, 80, 25});
    Button3 = addButton("Button3", QStringLiteral("(&C)关闭"), {324, 334, 80, 25});
    Button1 = addButton("Button1", QString(), {0, 0, 10, 10});
    Button1->hide();
    setCancelButton(Button3);
    setDefaultButton(Button2);

    connect(Button2, &QPushButton::clicked, this, &TFormTX_info::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormTX_info::Button3Click);
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormTX_info::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormTX_info::SpeedButton2Click);
    // activated fires on each choice the user makes, even when the same item is chosen again, but
    // not on changes made from code.
    connect(bffl, &QComboBox::activated, this, &TFormTX_info::bfflClick);
    connect(bfmd, &QComboBox::activated, this, &TFormTX_info::bfmdClick);
    // The hidden done, alarm and days-ahead controls are passed along with the visible ones.
    qen::enableOkOnChange(Button2, {custom, bffl, bfmd, bfdate, hour, fen, bfjl, bftian, bftx, sfbf});
}

TFormTX_info::~TFormTX_info()
{
    if (FormTX_info == this)
        FormTX_info = nullptr;
}

void TFormTX_info::setCustomerChooser(std::function<int()> c)
{
    // Replaces the one chooser shared by all instances.
    chooser() = std::move(c);
}

void TFormTX_info::setCustomerSummary(std::function<void()> s)
{
    summary() = std::move(s);
}

void TFormTX_info::done(int result)
{
    SpeedButton1->hide();
    SpeedButton2->hide();
    SuiteDialog::done(result);
}

void TFormTX_info::bfflClick()
{
    qen::AddLookupItem(bffl, DATA1->bffl, QStringLiteral("bffl"));
}

void TFormTX_info::bfmdClick()
{
    qen::AddLookupItem(bfmd, DATA1->bfmd, QStringLiteral("bfmd"));
}

void TFormTX_info::SpeedButton1Click()
{
    qen::Dataset *customers = DATA1->custom;
    // Reopened before the chooser is checked, so custom holds all customers even when no chooser
    // is set or the chooser does not return 1.
    customers->reopen(QStringLiteral("select * from customer"));
    // The edits change only when a chooser is set, it returns 1, and custom has a current row. Any
    // other outcome leaves the name and key as they were.
    if (!chooser() || chooser()() != 1 || customers->eof())
        return;
    custom->setText(customers->fieldText(QStringLiteral("name")));
    cid->setText(customers->fieldText(QStringLiteral("qenid")));
}

void TFormTX_info::SpeedButton2Click()
{
    // Only the desktop's today grid shows this button, so the visit is the current row of bf1.
    qen::Dataset *today = DATA1->bf1;
    // An inactive bf1 gives an empty key, which is still bound into the lookup.
    const QString key = today->isActive() ? today->fieldText(QStringLiteral("cid")) : QString();
    qen::Dataset *customers = DATA1->custom;
    customers->reopen(QStringLiteral("select * from customer where qenid=?"), {key});
    // The summary runs only when a customer with that key was found. It then reads custom, which
    // now holds just the rows with that key.
    if (customers->recordCount() == 0)
        return;
    if (summary())
        summary()();
}

void TFormTX_info::Button2Click()
{
    using namespace qen::VisitPlanChecks;
    // The first failing check stops the save, in this order: customer, category, purpose, dates. A
    // category or purpose text that isFixedItem accepts is refused.
    if (custom->text().isEmpty()) {
        qen::failCheck(Button2, custom, QString::fromUtf8(NoCustomer));
        return;
    }
    if (isFixedItem(bffl->currentText())) {
        qen::failCheck(Button2, bffl, QString::fromUtf8(NoCategory));
        return;
    }
    if (isFixedItem(bfmd->currentText())) {
        qen::failCheck(Button2, bfmd, QString::fromUtf8(NoPurpose));
        return;
    }
    if (qen::SuiteDateEdit::refuseImpossibleDates(this, Button2))
        return;
    // Acceptance goes through the hidden button's click, which ends the dialog with 1.
    Button1->click();
}

void TFormTX_info::Button3Click()
{
    qen::AskSaveOnClose(this, Button2);
}
