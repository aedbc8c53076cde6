/*
 * Goals window listing DATA1->mbxt in a grid, reloaded every time it is shown. Button1 resets the
 * shared Form5 for a new goal and reloads the list when it returns 1; Button2 or a double-click
 * reads the current row's dates, computes its figures and opens Form5 in viewing mode; Button3
 * hands deletion to ConfirmDelete; Button6 closes with 2. Every path through Form5 needs that
 * instance to exist already.
 */
#include "Tform6.h"

#include "GoalBook.h"
#include "GoalFigures.h"
#include "TForm5.h"
#include "data/DateText.h"
#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/FormConventions.h"
#include "gui/MessageBoxes.h"
#include "gui/StripeGridRow.h"
#include "session/Session.h"
#include "store/DbError.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

Tform6 *form6 = nullptr;

Tform6::Tform6(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("form6"));
    setWindowTitle(QStringLiteral("目标系统"));
    setClientSize(620, 420);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 620, 60);
    auto *hint = addLabel("Label1", QStringLiteral("小提示：制定合理的目标是行动的第一动力。"), {12, 66});
    hint->setStyleSheet(QStringLiteral("color: green"));

    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(8, 88, 604, 284);
    // Rows are striped in two colours, with GridLineColour for the cell lines.
    DBGridEh1->setItemDelegate(new qen::StripeGridRow(qen::StripeGridRow::OddColour, qen::StripeGridRow::EvenColour,
                                                      GridLineColour, DBGridEh1));
    using qen::GridColumn;
    // Each column's width fits a sample text: twelve identical wide characters for the name and
    // other goals, a date for both dates, and "已完成" for the status.
    DBGridEh1->setDataset(
        DATA1->mbxt, {GridColumn::fitting(QStringLiteral("bt"), QStringLiteral("目标名称"), QString(12, QChar(0x4E2D))),
                      GridColumn::fitting(QStringLiteral("cdate"), QStringLiteral("开始时间"), qen::GridSample::Date),
                      GridColumn::fitting(QStringLiteral("daate"), QStringLiteral("结束时间"), qen::GridSample::Date),
                      GridColumn::fitting(QStringLiteral("bz"), QStringLiteral("其它目标"), QString(12, QChar(0x4E2D))),
                      GridColumn::fitting(QStringLiteral("zt"), QStringLiteral("状态"), QStringLiteral("已完成"))});

    Button1 = addButton("Button1", QStringLiteral("(&A)制定新目标"), {196, 384, 100, 25});
    Button2 = addButton("Button2", QStringLiteral("(&E)查看"), {304, 384, 95, 25});
    Button3 = addButton("Button3", QStringLiteral("(&D)删除"), {408, 384, 95, 25});
    Button6 = addButton("Button6", QStringLiteral("(&C)关闭"), {512, 384, 95, 25});
    setCancelButton(Button6);

    connect(Button1, &QPushButton::clicked, this, &Tform6::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tform6::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tform6::Button3Click);
    connect(Button6, &QPushButton::clicked, this, &Tform6::Button6Click);
    // Double-clicking a row views it just like Button2.
    connect(DBGridEh1, &qen::DataGrid::doubleClicked, this, &Tform6::Button2Click);
    form6 = this;
    // Called last, once Image1 exists.
    loadSkinPicture();
}

Tform6::~Tform6()
{
    if (form6 == this)
        form6 = nullptr;
}

void Tform6::loadSkinPicture()
{
    // The picture only decorates the window: a skin without it leaves the place empty rather
    // than stopping the start-up with a message.
    QPixmap picture(qen::Session::skinPicture(QStringLiteral("Mb.png")));
    Image1->setPixmap(picture);
}

void Tform6::showEvent(QShowEvent *event)
{
    // Reloading before the base showEvent lets the grid show rows written since the last showing.
    DATA1->mbxt->reopen();
    SuiteDialog::showEvent(event);
}

void Tform6::Button1Click()
{
    // Form5 must already exist; it is used without a check.
    TForm5 *f = Form5;
    f->Edit1->clear();
    f->Edit3->clear();
    f->Edit4->clear();
    f->Edit5->clear();
    f->Memo1->clear();
    f->DateTimePicker1->setDate(QDate::currentDate());
    f->DateTimePicker2->setDate(QDate::currentDate());
    // Only Button1 is shown; Button2 stays hidden because TForm5::done hides both on every close.
    f->Button1->show();
    f->setWidthForUse(TForm5::CreatingWidth);
    // Only a written goal (result 1) reloads the list, staying on the current row through its
    // qenid.
    if (f->exec() == 1)
        DATA1->mbxt->reopenOnCurrent(QStringLiteral("qenid"));
}

void Tform6::Button2Click()
{
    qen::Dataset *goals = DATA1->mbxt;
    // Without an open dataset or a current row nothing is shown.
    if (!goals->isActive() || goals->eof())
        return;
    TForm5 *f = Form5;
    // Figures of a goal that cannot be shown must not stay from the one viewed before.
    f->clearFigures();
    qen::GoalDates dates;
    QString unreadable;
    // An unreadable date stops here, before any field of Form5 changes, so its figures stay
    // cleared.
    if (!dates.read(goals, &unreadable)) {
        qen::MessageBoxes::info(this, QStringLiteral("这个目标的%1不是正确的日期，无法查看。").arg(unreadable));
        return;
    }
    qen::GoalFigures figures;
    try {
        // jsdate stays the start while the goal runs; its figures still count every day so far.
        const bool running = goals->fieldText(QStringLiteral("zt")) == qen::GoalBook::Running;
        // With start day 10 and planned day 20, a running goal viewed on day 15 counts days 10 to
        // 15; an ended goal counts up to its stored jsdate.
        figures = qen::GoalFigures::compute(DATA1->AC1, dates.start, dates.countedUntil(running, QDate::currentDate()));
    } catch (const qen::DbError &error) {
        qen::MessageBoxes::error(this, QStringLiteral("无法统计这个目标的完成情况：%1").arg(error.message()));
        return;
    }
    f->Edit1->setText(goals->fieldText(QStringLiteral("bt")));
    f->DateTimePicker1->setDate(dates.start);
    f->DateTimePicker2->setDate(dates.planned);
    f->Edit3->setText(goals->fieldText(QStringLiteral("khsl")));
    f->Edit4->setText(goals->fieldText(QStringLiteral("xssl")));
    f->Edit5->setText(goals->fieldText(QStringLiteral("ddsl")));
    f->Memo1->setPlainText(goals->fieldText(QStringLiteral("bz")));
    f->showFigures(figures);
    f->setWidthForUse(TForm5::ViewingWidth);
    // Ending is offered only for a running goal, and Button1 stays hidden while viewing.
    f->Button2->setVisible(goals->fieldText(QStringLiteral("zt")) == qen::GoalBook::Running);
    f->exec();
}

void Tform6::Button3Click()
{
    qen::ConfirmDelete(DATA1->mbxt);
}

void Tform6::Button6Click()
{
    // The same result 2 that Form5 uses for a close that wrote nothing.
    done(2);
}
