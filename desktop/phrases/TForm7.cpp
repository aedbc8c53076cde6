/*
 * A dialog listing the motivational phrases held in the data module's title set, with one grid
 * column showing the lr field. New and edit both go through the Form71 phrase dialog and post its
 * text to title, and a double click edits like the edit button. The context menu's 立即应用 stores the
 * current row's qenid in the setup ini file and shows its text on the desktop phrase line at once.
 * Form7 points at the first dialog built and is cleared only by that dialog's destructor.
 */
#include "TForm7.h"

#include "PhraseLine.h"
#include "TForm71.h"

#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/FormConventions.h"
#include "gui/StripeGridRow.h"
#include "gui/SettingsWriter.h"
#include "settings/IniFile.h"
#include "session/Session.h"
#include "store/Dataset.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

// The first TForm7 made; TForm_HMD reloads its banner through this pointer when the skin changes.
TForm7 *Form7 = nullptr;

namespace {
constexpr quint32 CellLineColour = 14941439;   // E3FCFF
}

TForm7::TForm7(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("自我激励系统"));
    setClientSize(637, 440);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 637, 70);
    Image1->setScaledContents(true);

    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(8, 78, 621, 300);
    DBGridEh1->setItemDelegate(new qen::StripeGridRow(qen::StripeGridRow::OddColour, qen::StripeGridRow::EvenColour,
                                                      CellLineColour, DBGridEh1));
    DBGridEh1->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #FF8080; }"));
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    if (DATA1)
        DBGridEh1->setDataset(DATA1->title, {qen::GridColumn::fitting(QStringLiteral("lr"), QStringLiteral("内容"), {})});
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &TForm7::Button2Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("立即应用"));
    N1->setObjectName(QStringLiteral("N1"));
    connect(N1, &QAction::triggered, this, &TForm7::N1Click);
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu pops up at the click point, converted from the viewport's coordinates to screen
    // coordinates.
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(at)); });

    Label11 = addLabel("Label11", QStringLiteral("小提示：自我激励话语会以循环方式出现在首页"), QPoint(8, 388));
    Label11->setStyleSheet(QStringLiteral("color: red;"));

    Button1 = addButton("Button1", QStringLiteral("(&A)新建"), QRect(285, 406, 80, 26));
    Button2 = addButton("Button2", QStringLiteral("(&E)查看"), QRect(371, 406, 80, 26));
    Button3 = addButton("Button3", QStringLiteral("(&D)删除"), QRect(457, 406, 80, 26));
    Button6 = addButton("Button6", QStringLiteral("(&C)关闭"), QRect(543, 406, 80, 26));
    setCancelButton(Button6);
    connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm7::Button3Click);
    connect(Button6, &QPushButton::clicked, this, &TForm7::Button6Click);

    loadSkinPicture();
    if (!Form7)
        Form7 = this;
}

TForm7::~TForm7()
{
    if (Form7 == this)
        Form7 = nullptr;
}

void TForm7::loadSkinPicture()
{
    Image1->setPixmap(QPixmap(qen::Session::skinPicture(QStringLiteral("Jl.png"))));
}

// Clears the memo so a new phrase starts empty. Only an accepted dialog (exec returning 1 from 确定)
// appends a record, and by then Form71 has already shown the text on the desktop.
void TForm7::Button1Click()
{
    if (!Form71)
        return;
    Form71->Memo1->clear();
    if (Form71->exec() != 1)
        return;
    qen::Dataset *title = DATA1->title;
    title->append();
    title->setField(QStringLiteral("lr"), Form71->Memo1->toPlainText());
    title->post();
}

// Edits the current record in the same dialog, and returns without opening it when title is
// inactive or at eof. Closing with 关闭 gives result 2 and leaves the record unchanged.
void TForm7::Button2Click()
{
    qen::Dataset *title = DATA1->title;
    if (!Form71 || !title->isActive() || title->eof())
        return;
    Form71->Memo1->setPlainText(title->fieldText(QStringLiteral("lr")));
    if (Form71->exec() != 1)
        return;
    title->edit();
    title->setField(QStringLiteral("lr"), Form71->Memo1->toPlainText());
    title->post();
}

void TForm7::Button3Click()
{
    qen::ConfirmDelete(DATA1->title);
}

// Result 2 marks closing, as it does in Form71.
void TForm7::Button6Click()
{
    done(2);
}

// Applies the current phrase, with the same guard as Button2Click.
void TForm7::N1Click()
{
    qen::Dataset *title = DATA1->title;
    if (!title->isActive() || title->eof())
        return;
    // The phrase shows now even when it cannot be kept for the next start.
    qen::SettingsWriter(this, qen::IniFile::setup()).write(QStringLiteral("setting"), QStringLiteral("title"), title->fieldText(QStringLiteral("qenid")));
    qen::desktop::showPhrase(title->fieldText(QStringLiteral("lr")));
}
