/*
 * Shows the data module's qt in a grid with new, edit, delete and close buttons, as one instance
 * registered in the global Form_qt. Each static opener reopens qt with its own query and then runs
 * that instance modally. New and edit hand qt to the schedule-entry helpers along with a callback
 * that re-reads it. Every closing goes through done, which puts qt back on today's entries.
 */
#include "TForm_qt.h"

#include "ScheduleEntries.h"
#include "data/DateText.h"
#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/FormConventions.h"

#include <QPushButton>

TForm_qt *Form_qt = nullptr;

TForm_qt::TForm_qt(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form_qt"));
    setWindowTitle(QStringLiteral("日程提醒"));
    setClientSize(640, 380);

    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(8, 8, 624, 326);
    using qen::GridColumn;
    // Each column is sized by fitting a sample: 21 copies of one wide character for the content
    // column, a fixed phrase for the event column, and GridSample values for the rest.
    DBGridEh1->setDataset(
        DATA1->qt, {GridColumn::fitting(QStringLiteral("qtsj"), QStringLiteral("事件"), QStringLiteral("给客户打电话确认")),
                    GridColumn::fitting(QStringLiteral("qtdate"), QStringLiteral("日期"), qen::GridSample::Date),
                    GridColumn::fitting(QStringLiteral("hour"), QStringLiteral("时"), qen::GridSample::Hour),
                    GridColumn::fitting(QStringLiteral("fen"), QStringLiteral("分"), qen::GridSample::Minute),
                    GridColumn::fitting(QStringLiteral("qtlr"), QStringLiteral("内容"), QString(21, QChar(0x4E2D))),
                    GridColumn::fitting(QStringLiteral("qttx"), QStringLiteral("是否完成"), qen::GridSample::YesNo)});

    Button1 = addButton("Button1", QStringLiteral("(&A)新建"), {296, 346, 75, 25});
    Button4 = addButton("Button4", QStringLiteral("(&E)编辑"), {380, 346, 75, 25});
    Button3 = addButton("Button3", QStringLiteral("(&D)删除"), {464, 346, 75, 25});
    Button2 = addButton("Button2", QStringLiteral("(&C)关闭"), {548, 346, 75, 25});
    setCancelButton(Button2);

    connect(Button1, &QPushButton::clicked, this, &TForm_qt::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TForm_qt::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TForm_qt::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_qt::Button2Click);
    connect(DBGridEh1, &qen::DataGrid::doubleClicked, this, &TForm_qt::Button4Click);
    // Registered last. The destructor clears the global only while it still points here, so a
    // newer instance stays registered.
    Form_qt = this;
}

TForm_qt::~TForm_qt()
{
    if (Form_qt == this)
        Form_qt = nullptr;
}

void TForm_qt::openFromMenu()
{
    DATA1->qt->reopen(QStringLiteral("select * from qt"));
    // With no registered instance, qt is still reopened but nothing is shown.
    if (Form_qt)
        Form_qt->exec();
}

void TForm_qt::openByDate()
{
    DATA1->qt->reopen(QStringLiteral("select * from qt") + qen::DateText::newestFirst(QStringLiteral("qtdate")));
    if (Form_qt)
        Form_qt->exec();
}

void TForm_qt::done(int result)
{
    // Reopening before the base done means qt already holds the rows for today's date, bound as a
    // parameter, by the time the result is seen. Accept and reject both pass through here.
    DATA1->qt->reopen(QStringLiteral("select * from qt where qtdate=?"), {qen::DateText::today()});
    SuiteDialog::done(result);
}

// A saved entry is listed where the list's order puts it.
void TForm_qt::Button1Click()
{
    NewScheduleEntry(DATA1->qt, [] { DATA1->qt->reopenOnCurrent(QStringLiteral("qenid")); });
}

void TForm_qt::Button4Click()
{
    EditScheduleEntry(DATA1->qt, [] { DATA1->qt->reopenOnCurrent(QStringLiteral("qenid")); });
}

void TForm_qt::Button3Click()
{
    qen::ConfirmDelete(DATA1->qt);
}

void TForm_qt::Button2Click()
{
    done(2);
}
