/*
 * Shows the competitor rows in a three-column grid and drives the dossier dialog Form_jzls for
 * adding and editing; delete asks for confirmation and close ends with result 2. Form_jzls must
 * exist before New or Edit is used, since both dereference it.
 */
#include "TForm_jzlist.h"

#include "DossierFields.h"
#include "TForm_jzls.h"
#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/FormConventions.h"
#include "gui/RecordSave.h"

#include <QPushButton>

TForm_jzlist *Form_jzlist = nullptr;

TForm_jzlist::TForm_jzlist(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form_jzlist"));
    setWindowTitle(QStringLiteral("竞争对手"));
    setClientSize(600, 400);

    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(8, 8, 584, 348);
    // The address column is sized from a sample of fourteen copies of one character.
    DBGridEh1->setDataset(DATA1->jzls, {qen::GridColumn::fitting(QStringLiteral("jzcomname"), QStringLiteral("公司名称"), qen::GridSample::Company),
                                        qen::GridColumn::fitting(QStringLiteral("jzcomzname"), QStringLiteral("公司地址"), QString(14, QChar(0x4E2D))),
                                        qen::GridColumn::fitting(QStringLiteral("www"), QStringLiteral("网址"), {})});

    Button1 = addButton("Button1", QStringLiteral("(&A)新建"), {8, 366, 75, 25});
    Button2 = addButton("Button2", QStringLiteral("(&E)编辑"), {91, 366, 75, 25});
    Button3 = addButton("Button3", QStringLiteral("(&D)删除"), {174, 366, 75, 25});
    Button4 = addButton("Button4", QStringLiteral("(&C)关闭"), {517, 366, 75, 25});
    setCancelButton(Button4);

    connect(Button1, &QPushButton::clicked, this, &TForm_jzlist::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_jzlist::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm_jzlist::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm_jzlist::Button4Click);
    // Double-click and Enter on the grid both act like Edit.
    connect(DBGridEh1, &qen::DataGrid::doubleClicked, this, &TForm_jzlist::Button2Click);
    connect(DBGridEh1, &qen::DataGrid::enterPressed, this, &TForm_jzlist::Button2Click);
    Form_jzlist = this;
}

TForm_jzlist::~TForm_jzlist()
{
    if (Form_jzlist == this)
        Form_jzlist = nullptr;
}

void TForm_jzlist::Button1Click()
{
    // The dialog is reset before it opens; the lambda given to execAndSave opens jzls if needed,
    // appends, and writes the dialog's answers as they are when it runs.
    Form_jzls->prepareNew();
    qen::Dataset *jzls = DATA1->jzls;
    qen::execAndSave(Form_jzls, [jzls] {
        if (!jzls->isActive())
            jzls->open();
        jzls->append();
        qen::RecordCopier::write(*jzls, qen::Dossier::fields(), Form_jzls->values());
    });
}

void TForm_jzlist::Button2Click()
{
    qen::Dataset *jzls = DATA1->jzls;
    // With the dataset closed, positioned past its end or empty, there is no current row to edit,
    // so nothing opens.
    if (!jzls->isActive() || jzls->eof() || jzls->recordCount() == 0)
        return;
    // If prepareEdit throws on a stored date, the exception leaves this method before execAndSave
    // is reached.
    Form_jzls->prepareEdit(qen::RecordCopier::read(*jzls, qen::Dossier::fields()));
    qen::execAndSave(Form_jzls, [jzls] {
        jzls->edit();
        qen::RecordCopier::write(*jzls, qen::Dossier::fields(), Form_jzls->values());
    });
}

void TForm_jzlist::Button3Click()
{
    if (DATA1->jzls->isActive())
        qen::ConfirmDelete(DATA1->jzls);
}

void TForm_jzlist::Button4Click()
{
    done(2);
}
