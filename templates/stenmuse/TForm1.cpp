/*
 * Builds the template printer's main window: it opens the template store and the main database,
 * loads the template list, customers and products into datasets, and shows the templates in a
 * grid. Choosing a template by button, double click or Enter reads the current row's category and
 * runs the matching chooser modally. The choosers are made last, because their constructors read
 * Form1->custom and Form1->cp.
 */
#include "TForm1.h"
#include "store/TemplateList.h"

#include "TForm3.h"
#include "TForm4.h"
#include "gui/DataGrid.h"
#include "store/Dataset.h"
#include "store/PlaceholderCatalogue.h"

#include <QPushButton>

using namespace qen;

namespace stenmuse {

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("选择使用已有模板"));
    setClientSize(560, 330);
    // Must be set before the choosers are built below, since their constructors reach the datasets
    // through Form1.
    Form1 = this;

    // A failed open throws out of the constructor, so main reports it and the window never
    // appears.
    AC2.open(QStringLiteral("data/template.mdb"));
    AC1.open(QStringLiteral("data/qendata.mdb"));
    // This program only reads the main database while the main program writes it.
    AC1.exec(QStringLiteral("PRAGMA query_only = ON"));

    Temp = new Dataset(&AC2, QStringLiteral("Temp"), this);
    Temp->reopen(QStringLiteral("select * from Temp"));

    custom = new Dataset(&AC1, QStringLiteral("custom"), this);
    custom->reopen(QStringLiteral("select * from Customer"));

    cp = new Dataset(&AC1, QStringLiteral("cp"), this);
    cp->reopen(QStringLiteral("select * from cp"));

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(10, 10, 540, 270);
    DBGrid1->setDataset(Temp, qen::templates::TemplateList::gridColumns());

    Button1 = addButton("Button1", QStringLiteral("(&l)选择模板"), {370, 292, 85, 25});
    Button4 = addButton("Button4", QStringLiteral("(&C)关闭"), {465, 292, 85, 25});
    setCancelButton(Button4);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(DBGrid1, &DataGrid::doubleClicked, this, &TForm1::Button1Click);
    connect(DBGrid1, &DataGrid::enterPressed, this, &TForm1::Button1Click);

    // Each chooser stores itself in Form3 or Form4; the main window keeps no pointer of its own.
    new TForm3(this);
    new TForm4(this);
}

TForm1::~TForm1()
{
    // Deleting the choosers here removes them while AC1 and AC2, destroyed after this body, still
    // exist.
    delete Form4;
    delete Form3;
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::Button1Click()
{
    // An empty list has no current row whose category could be read.
    if (Temp->recordCount() == 0)
        return;
    const QString category = Temp->fieldText(QStringLiteral("lb"));
    // A category that is neither the customer nor the product one opens nothing.
    if (category == templates::PlaceholderCatalogue::customerCategory())
        Form3->exec();
    else if (category == templates::PlaceholderCatalogue::productCategory())
        Form4->exec();
}

void TForm1::Button4Click()
{
    close();
}

} // namespace stenmuse
