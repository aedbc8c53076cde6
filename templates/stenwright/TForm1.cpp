/*
 * The template manager's main window: it opens the template store, lists the templates in Temp and
 * offers new, edit and delete. New fills the add dialog's categories from Templb, runs it, creates
 * the file and row through TemplateList::create, opens the new file through the hidden Button5,
 * then shows the reference window for its category. Edit opens the current row's file and the same
 * reference window; delete asks the shared confirm dialog first. The dialogs are made in
 * constructor order and destroyed in reverse.
 */
#include "TForm1.h"

#include "TForm3.h"
#include "TForm4.h"
#include "gui/DataGrid.h"
#include "gui/DesktopOpener.h"
#include "gui/MessageBoxes.h"
#include "gui/SharedDialogs.h"
#include "gui/TForm8.h"
#include "gui/TForm_delect.h"
#include "store/Dataset.h"
#include "store/PlaceholderCatalogue.h"
#include "store/TemplateFiles.h"
#include "store/TemplateList.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace qen;
using qen::templates::TemplateFiles;

namespace stenwright {

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("模板管理"));
    setClientSize(560, 330);
    // Set before the dialogs are built; the reference window reaches Tlink through Form1.
    Form1 = this;

    ac1.open(QStringLiteral("data/template.mdb"));
    Temp = new Dataset(&ac1, QStringLiteral("Temp"), this);
    Temp->reopen(QStringLiteral("select * from Temp"));
    lb = new Dataset(&ac1, QStringLiteral("lb"), this);
    // Only the statement is kept here; Button1Click reopens it on each new template.
    lb->setCommandText(QStringLiteral("select * from Templb"));
    // Tlink gets no statement until a reference category is chosen, which is why the reference
    // window checks isActive.
    Tlink = new Dataset(&ac1, QStringLiteral("Tlink"), this);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(10, 10, 450, 310);
    DBGrid1->setDataset(Temp, qen::templates::TemplateList::gridColumns());

    Button1 = addButton("Button1", QStringLiteral("(&A)新建"), {470, 10, 80, 25});
    Button2 = addButton("Button2", QStringLiteral("(&E)修改"), {470, 45, 80, 25});
    Button3 = addButton("Button3", QStringLiteral("(&D)删除"), {470, 80, 80, 25});
    Button4 = addButton("Button4", QStringLiteral("(&C)关闭"), {470, 295, 80, 25});
    Button5 = addButton("Button5", QStringLiteral("Button5"), {470, 120, 80, 25});
    Button5->hide();
    setCancelButton(Button4);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(DBGrid1, &DataGrid::doubleClicked, this, &TForm1::Button2Click);
    connect(DBGrid1, &DataGrid::enterPressed, this, &TForm1::Button2Click);

    new TForm3(this);
    createSharedDialogs(SharedDialogSet(SharedDialog::Delete) | SharedDialog::Save | SharedDialog::Input, this);
    // This program's copy of the input dialog has no Enter handler.
    Form8->setEnterClicksOk(false);
    new TForm4(this);

    // Typed texts never exceed their columns.
    for (const Connection::ColumnInfo &c : ac1.columns(QStringLiteral("Temp"))) {
        if (c.name.compare(QLatin1String("Fname"), Qt::CaseInsensitive) == 0)
            Form3->Fname->setMaxLength(c.maxLength);
        else if (c.name.compare(QLatin1String("sm"), Qt::CaseInsensitive) == 0)
            Form3->sm->setMaxLength(c.maxLength);
    }
}

TForm1::~TForm1()
{
    // Reverse of creation: reference window, shared dialogs, then the add dialog.
    delete Form4;
    destroySharedDialogs();
    delete Form3;
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::Button1Click()
{
    // Reopened each time so categories added since the last new template appear.
    lb->reopen(QStringLiteral("select * from Templb"));
    Form3->lb->clear();
    for (lb->first(); !lb->eof(); lb->next())
        Form3->lb->addItem(lb->fieldText(QStringLiteral("lb")));
    // The first category is chosen, or none at all when Templb is empty; then the dialog refuses
    // OK with its category message.
    Form3->lb->setCurrentIndex(Form3->lb->count() > 0 ? 0 : -1);
    Form3->Fname->clear();
    Form3->sm->clear();
    // Disabled after filling the list, because the index change above fires lbChange and would
    // leave OK enabled.
    Form3->Button1->setEnabled(false);
    // Only the add dialog's hidden Button3, reached after its checks pass, ends it with 1.
    if (Form3->exec() != 1)
        return;

    const QString name = Form3->Fname->text().trimmed();
    const QString category = Form3->lb->currentText();
    QString error;
    // The callback is asked only when a file of this name already exists, and its answer decides
    // whether to overwrite; error is filled when creation fails.
    const auto created = templates::TemplateList::create(
        *Temp, name, category, Form3->sm->text(),
        [this, &name] {
            return MessageBoxes::okCancel(this, QStringLiteral("Dalvinor Inc."),
                                          QStringLiteral("已有名件:") + name + TemplateFiles::extension()
                                              + QStringLiteral("存在,是否覆盖?"));
        },
        &error);
    if (created == templates::TemplateList::Created::Failed) {
        MessageBoxes::error(this, QStringLiteral("无法建立模板文件“%1%2”：%3").arg(name, TemplateFiles::extension(), error));
        return;
    }
    // Any result other than Yes or Failed ends quietly.
    if (created != templates::TemplateList::Created::Yes)
        return;
    // Button5Click reads the name from Fname again, so the dialog's text must still be there.
    Button5->click();
    prepareReference(category);
    Form4->exec();
}

void TForm1::Button5Click()
{
    const QString name = Form3->Fname->text().trimmed();
    // The stored dir is resolved to a path; an empty result means the file lies outside the
    // template folder.
    openForEditing(TemplateFiles::resolve(TemplateFiles::storedDir(name)), name + TemplateFiles::extension());
}

void TForm1::openForEditing(const QString &path, const QString &shownName)
{
    if (path.isEmpty()) {
        MessageBoxes::info(this, QStringLiteral("模板文件“%1”不在模板文件夹中，不能打开").arg(shownName));
        return;
    }
    if (!QFileInfo(path).isFile()) {
        MessageBoxes::info(this, QStringLiteral("找不到模板文件“%1”").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Any failure of the desktop open is reported with the same message.
    if (!DesktopOpener::openFile(path))
        MessageBoxes::plain(this, QStringLiteral("WORD没有安装"));
}

void TForm1::Button2Click()
{
    if (Temp->recordCount() == 0)
        return;
    // The reference list is filled before the file opens, and the reference window is shown
    // modally afterwards.
    prepareReference(Temp->fieldText(QStringLiteral("lb")));
    const QString dir = Temp->fieldText(QStringLiteral("dir"));
    openForEditing(TemplateFiles::resolve(dir), dir);
    Form4->exec();
}

void TForm1::Button3Click()
{
    if (Temp->recordCount() == 0)
        return;
    // The row and its file are removed only when the confirmation ends with 1.
    if (Form_delect->exec() == 1)
        templates::TemplateList::removeCurrent(*Temp);
}

void TForm1::Button4Click()
{
    close();
}

void TForm1::prepareReference(const QString &category)
{
    Form4->ComboBox1->clear();
    Form4->ComboBox1->addItems(templates::PlaceholderCatalogue::referenceItems(category));
    Form4->ComboBox1->setCurrentIndex(Form4->ComboBox1->count() > 0 ? 0 : -1);
}

} // namespace stenwright
