/*
 * The reference window: ComboBox1 holds the reference categories that Form1 puts in for a
 * template's category. Choosing one reopens Form1->Tlink on that category's table, and the grid
 * shows its qenid, Tname and sm. Double click or Enter on a row copies its Tname and sm into
 * read-only edits. The grid is attached to Tlink on show, and close ends the dialog with 2.
 */
#include "TForm4.h"

#include "TForm1.h"
#include "gui/DataGrid.h"
#include "store/Dataset.h"
#include "store/PlaceholderCatalogue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace qen;

namespace stenwright {

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("引用说明"));
    setClientSize(430, 360);
    Form4 = this;

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(10, 10, 200, 22);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(10, 40, 410, 210);

    addLabel("Label1", QStringLiteral("引用名"), {10, 264});
    Edit1 = addEdit("Edit1", {60, 260, 150, 22});
    Edit1->setReadOnly(true);
    addLabel("Label2", QStringLiteral("说明"), {220, 264});
    Edit2 = addEdit("Edit2", {260, 260, 160, 22});
    Edit2->setReadOnly(true);
    addLabel("Label3", QStringLiteral("当天日期"), {10, 296});
    Edit3 = addEdit("Edit3", {60, 292, 150, 22});
    // The fixed reference name for today's date, shown beside the chosen one.
    Edit3->setText(QStringLiteral("T_date"));
    Edit3->setReadOnly(true);

    Button1 = addButton("Button1", QStringLiteral("(&C)关闭"), {340, 325, 80, 25});
    setCancelButton(Button1);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    // activated fires on each user choice, even of the item already shown, unlike
    // currentIndexChanged.
    connect(ComboBox1, &QComboBox::activated, this, &TForm4::ComboBox1Click);
    connect(DBGrid1, &DataGrid::doubleClicked, this, &TForm4::Button2Click);
    connect(DBGrid1, &DataGrid::enterPressed, this, &TForm4::Button2Click);
}

TForm4::~TForm4()
{
    if (Form4 == this)
        Form4 = nullptr;
}

void TForm4::showEvent(QShowEvent *event)
{
    SuiteDialog::showEvent(event);
    FormShow();
}

void TForm4::FormShow()
{
    // Attached only once; later shows find Tlink in place and keep its current rows.
    if (DBGrid1->dataset() != Form1->Tlink)
        DBGrid1->setDataset(Form1->Tlink,
                            {GridColumn::fitting(QStringLiteral("qenid"), QStringLiteral("编号"), GridSample::Number).centred(),
                             GridColumn::fitting(QStringLiteral("Tname"), QStringLiteral("引用名"), QStringLiteral("T_customer_name")),
                             GridColumn::fitting(QStringLiteral("sm"), QStringLiteral("说明"), {})});
}

void TForm4::ComboBox1Click()
{
    // "请选择" keeps the list last shown.
    const QString table = templates::PlaceholderCatalogue::referenceTable(ComboBox1->currentText());
    // An item without a table, such as "请选择", leaves Tlink and the grid as they were.
    if (table.isEmpty())
        return;
    // The table name comes from the catalogue, not from typed text.
    Form1->Tlink->reopen(QStringLiteral("select * from ") + table);
}

void TForm4::Button2Click()
{
    Dataset *tlink = Form1->Tlink;
    // Before any category has been chosen Tlink has no open statement, so there is no row to copy.
    if (!tlink->isActive() || tlink->recordCount() == 0)
        return;
    Edit1->setText(tlink->fieldText(QStringLiteral("Tname")));
    Edit2->setText(tlink->fieldText(QStringLiteral("sm")));
}

void TForm4::Button1Click()
{
    done(2);
}

} // namespace stenwright
