/*
 * Goal dialog used in two modes set by its opener: creating, narrow with Button1 shown, and
 * viewing, wide with the figure boxes and Button2 for a running goal. Button1Click appends a new
 * row to DATA1->mbxt and Button2Click ends the current one; both cancel and rethrow when writing
 * fails and close with 1 only after a successful post. The done override hides both action buttons
 * on every close, so each opener shows what it needs afresh. The instance registers itself in
 * Form5.
 */
#include "TForm5.h"
#include "gui/SuiteDateEdit.h"
#include "gui/FormBehaviour.h"

#include "GoalBook.h"
#include "GoalFigures.h"
#include "gui/InputLimits.h"
#include "data/DateText.h"
#include "data/TDATA1.h"
#include "gui/MessageBoxes.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TForm5 *Form5 = nullptr;

namespace {

// Each helper creates a child of parent, so Qt's parent ownership deletes it with its group box,
// and sets its object name from the C string.
QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    return l;
}

QLineEdit *edit(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(geometry);
    return e;
}

// Figures sit at x 96 in their box, read-only and frameless so they read as labels; only
// showFigures and clearFigures change them.
QLineEdit *figure(QWidget *parent, const char *name, int y)
{
    QLineEdit *e = edit(parent, name, {96, y, 130, 21});
    e->setReadOnly(true);
    e->setFrame(false);
    return e;
}

QDateEdit *picker(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *d = qen::makeDateEdit(parent, name);
    d->setGeometry(geometry);
    return d;
}

// The validator is parented to the edit and goes with it; both patterns also accept an empty text.
void setAllowed(QLineEdit *e, const QString &pattern)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
}

} // namespace

TForm5::TForm5(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("我的目标"));
    // Starts at the viewing width; each opener sets its own width through setWidthForUse before
    // showing.
    setClientSize(ViewingWidth, 330);

    QLabel *title = addLabel("Label1", QStringLiteral("目标名称"), {16, 18});
    title->setStyleSheet(QStringLiteral("color: red"));
    Edit1 = addEdit("Edit1", {88, 12, 285, 25});
    Edit1->setMaxLength(50);
    QFont big = Edit1->font();
    big.setPixelSize(14);
    Edit1->setFont(big);
    Edit1->setStyleSheet(QStringLiteral("color: red"));

    GroupBox1 = new QGroupBox(QStringLiteral("我的目标"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 44, 375, 240);
    label(GroupBox1, "Label2", QStringLiteral("从"), 12, 28);
    DateTimePicker1 = picker(GroupBox1, "DateTimePicker1", {32, 24, 120, 21});
    label(GroupBox1, "Label3", QStringLiteral("到"), 164, 28);
    DateTimePicker2 = picker(GroupBox1, "DateTimePicker2", {184, 24, 120, 21});
    label(GroupBox1, "Label4", QStringLiteral("新增客户数量"), 12, 60);
    Edit3 = edit(GroupBox1, "Edit3", {100, 56, 100, 21});
    Edit3->setMaxLength(5);
    setAllowed(Edit3, QStringLiteral("[0-9]*"));
    label(GroupBox1, "Label5", QStringLiteral("产品销售额"), 12, 92);
    Edit4 = edit(GroupBox1, "Edit4", {100, 88, 160, 21});
    Edit4->setMaxLength(20);
    setAllowed(Edit4, QStringLiteral("[0-9.]*"));
    label(GroupBox1, "Label6", QStringLiteral("订单数量"), 12, 124);
    Edit5 = edit(GroupBox1, "Edit5", {100, 120, 100, 21});
    Edit5->setMaxLength(5);
    setAllowed(Edit5, QStringLiteral("[0-9]*"));
    label(GroupBox1, "Label7", QStringLiteral("其它目标"), 12, 156);
    Memo1 = new QPlainTextEdit(GroupBox1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(100, 152, 262, 78);
    // Memo1 is capped at 255 characters through limitMemo, while Edit1 and Edit3 to Edit5 use
    // setMaxLength.
    qen::limitMemo(Memo1, 255);

    GroupBox2 = new QGroupBox(QStringLiteral("数据统计"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(400, 12, 234, 120);
    label(GroupBox2, "Label8", QStringLiteral("总客户数"), 12, 28);
    Edit2 = figure(GroupBox2, "Edit2", 24);
    label(GroupBox2, "Label9", QStringLiteral("总销售额"), 12, 56);
    Edit9 = figure(GroupBox2, "Edit9", 52);
    label(GroupBox2, "Label10", QStringLiteral("总订单数量"), 12, 84);
    Edit10 = figure(GroupBox2, "Edit10", 80);

    GroupBox3 = new QGroupBox(QStringLiteral("完成情况"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(400, 140, 234, 120);
    label(GroupBox3, "Label11", QStringLiteral("客户数量"), 12, 28);
    Edit8 = figure(GroupBox3, "Edit8", 24);
    label(GroupBox3, "Label12", QStringLiteral("产品销售额"), 12, 56);
    Edit7 = figure(GroupBox3, "Edit7", 52);
    label(GroupBox3, "Label13", QStringLiteral("订单数量"), 12, 84);
    Edit6 = figure(GroupBox3, "Edit6", 80);

    Button1 = addButton("Button1", QStringLiteral("制定新目标"), {288, 294, 95, 25});
    Button2 = addButton("Button2", QStringLiteral("结束该目标"), {440, 294, 95, 25});
    Button3 = addButton("Button3", QStringLiteral("关闭"), {544, 294, 90, 25});
    // Both action buttons start hidden; Tform6 shows Button1 for a new goal and Button2 for a
    // running one.
    Button1->hide();
    Button2->hide();
    setCancelButton(Button3);
    setDefaultButton(Button1);

    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
    Form5 = this;
}

TForm5::~TForm5()
{
    if (Form5 == this)
        Form5 = nullptr;
}

void TForm5::setWidthForUse(int width)
{
    // Only the width changes: at CreatingWidth 391 the figure boxes, which start at x 400, fall
    // outside the window; at ViewingWidth 642 they fit.
    setClientSize(width, 330);
}

void TForm5::done(int result)
{
    // Hiding before closing makes every opening start with both buttons hidden, whatever the
    // previous opener showed.
    Button1->hide();
    Button2->hide();
    SuiteDialog::done(result);
}

void TForm5::showFigures(const qen::GoalFigures &f)
{
    Edit2->setText(f.totalCustomers);
    Edit9->setText(f.totalSales);
    Edit10->setText(f.totalOrders);
    Edit8->setText(f.newCustomers);
    Edit7->setText(f.sales);
    Edit6->setText(f.orders);
}

void TForm5::clearFigures()
{
    // Clears the same six fields that showFigures fills.
    for (QLineEdit *e : {Edit2, Edit9, Edit10, Edit8, Edit7, Edit6})
        e->clear();
}

void TForm5::Button1Click()
{
    // When the dates are refused nothing is appended and the dialog stays open.
    if (qen::SuiteDateEdit::refuseImpossibleDates(this))
        return;
    qen::Dataset *goals = DATA1->mbxt;
    // The dataset may not be open yet when the first goal is created.
    if (!goals->isActive())
        goals->open();
    goals->append();
    try {
        const QString start = qen::DateText::format(DateTimePicker1->date());
        goals->setField(QStringLiteral("bt"), Edit1->text());
        goals->setField(QStringLiteral("cdate"), start);
        goals->setField(QStringLiteral("daate"), qen::DateText::format(DateTimePicker2->date()));
        // jsdate starts equal to the start date and gets the real end only when the goal is ended;
        // countedUntil ignores it while the goal runs.
        goals->setField(QStringLiteral("jsdate"), start);
        goals->setField(QStringLiteral("khsl"), Edit3->text());
        goals->setField(QStringLiteral("xssl"), Edit4->text());
        goals->setField(QStringLiteral("ddsl"), Edit5->text());
        goals->setField(QStringLiteral("bz"), Memo1->toPlainText());
        goals->setField(QStringLiteral("zt"), qen::GoalBook::Running);
        goals->post();
    } catch (...) {
        // Cancelling drops the half-written row so the dataset leaves append state; the error then
        // passes on and the dialog stays open.
        goals->cancel();
        throw;
    }
    // Result 1 tells Tform6 to reload its list.
    done(1);
}

void TForm5::Button2Click()
{
    qen::Dataset *goals = DATA1->mbxt;
    // Does nothing, and leaves the dialog open, without a current row or when the goal is not
    // running.
    if (!goals->isActive() || goals->eof() || goals->fieldText(QStringLiteral("zt")) != qen::GoalBook::Running)
        return;
    const QString plannedText = goals->fieldText(QStringLiteral("daate"));
    const QDate planned = qen::DateText::parse(plannedText);
    // An unreadable planned end stops here, before the row enters edit state, so nothing changes.
    if (!planned.isValid()) {
        qen::MessageBoxes::info(this, QStringLiteral("这个目标的结束时间“%1”不是正确的日期，目标没有结束。").arg(plannedText));
        return;
    }
    goals->edit();
    try {
        // With planned day 20, ending on day 25 keeps the stored planned text; ending on day 15
        // records today's date.
        goals->setField(QStringLiteral("jsdate"), qen::GoalBook::endDateText(plannedText, planned, QDate::currentDate()));
        goals->setField(QStringLiteral("zt"), qen::GoalBook::Ended);
        goals->post();
    } catch (...) {
        goals->cancel();
        throw;
    }
    done(1);
}

void TForm5::Button3Click()
{
    // 2 marks a close that wrote nothing.
    done(2);
}
