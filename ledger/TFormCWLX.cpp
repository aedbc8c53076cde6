/*
 * A two-level category picker over the data module: first-level rows of DM4->fl on the left, and
 * on the right the AQCWLX rows reopened for one first-level key. The hidden Button8 does that
 * reload; showing the dialog, double-clicking the left grid and deleting a first-level row all go
 * through it. Add and edit buttons ask for a name through the shared Form8 and post straight to
 * the dataset. 选中, or a double-click on the right, copies the chosen row's name and key into
 * FormCW1 and closes with 1.
 */
#include "TFormCWLX.h"

#include "LedgerQueries.h"
#include "TDM4.h"
#include "TFormCW1.h"
#include "gui/DataGrid.h"
#include "gui/TForm8.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TFormCWLX *FormCWLX = nullptr;

namespace {

// Asks Form8 for a name, offering `current`; empty when the user closed it.
QString askName(const QString &current)
{
    Form8->Edit1->setText(current);
    // An accepted but empty text returns the same empty string as a cancel, so no caller ever
    // writes an empty name.
    return Form8->exec() == 1 ? Form8->Edit1->text() : QString();
}

QPushButton *groupButton(QWidget *group, const char *name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, group);
    b->setObjectName(QLatin1String(name));
    // Without this, a focused button would become the dialog's default and Enter would press it.
    b->setAutoDefault(false);
    b->setGeometry(geometry);
    return b;
}

} // namespace

TFormCWLX::TFormCWLX(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("FormCWLX"));
    setWindowTitle(QStringLiteral("活动类型"));
    setClientSize(430, 300);

    auto *first = new QGroupBox(QStringLiteral("一级分类"), this);
    first->setObjectName(QStringLiteral("GroupBox1"));
    first->setGeometry(8, 6, 200, 286);
    DBGrid2 = new qen::DataGrid(first);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setGeometry(8, 20, 184, 220);
    DBGrid2->setDataset(DM4->fl, {qen::GridColumn::fitting(QStringLiteral("fl"), QStringLiteral("分类"), {})});
    Button5 = groupButton(first, "Button5", QStringLiteral("新增"), {8, 250, 56, 25});
    Button6 = groupButton(first, "Button6", QStringLiteral("编辑"), {72, 250, 56, 25});
    Button7 = groupButton(first, "Button7", QStringLiteral("删除"), {136, 250, 56, 25});
    // Gets no place on screen; it only serves as the target of the left grid's double-click below.
    Button8 = groupButton(first, "Button8", QString(), {0, 0, 0, 0});
    Button8->hide();

    auto *second = new QGroupBox(QStringLiteral("二级分类"), this);
    second->setObjectName(QStringLiteral("GroupBox2"));
    second->setGeometry(216, 6, 206, 286);
    DBGrid1 = new qen::DataGrid(second);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 20, 190, 220);
    DBGrid1->setDataset(DM4->AQCWLX, {qen::GridColumn::fitting(QStringLiteral("收支类型"), QStringLiteral("收支类型"), {})});
    Button1 = groupButton(second, "Button1", QStringLiteral("选中"), {8, 250, 44, 25});
    Button2 = groupButton(second, "Button2", QStringLiteral("新增"), {56, 250, 44, 25});
    Button3 = groupButton(second, "Button3", QStringLiteral("编辑"), {104, 250, 44, 25});
    Button4 = groupButton(second, "Button4", QStringLiteral("删除"), {152, 250, 44, 25});

    connect(Button1, &QPushButton::clicked, this, &TFormCWLX::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormCWLX::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormCWLX::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFormCWLX::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFormCWLX::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TFormCWLX::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TFormCWLX::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TFormCWLX::Button8Click);
    // Only a double-click reloads the right list; moving the current row on the left with a single
    // click leaves the right list showing the earlier row's children.
    connect(DBGrid2, &QAbstractItemView::doubleClicked, Button8, &QPushButton::click);
    // A double-click on a second-level row picks it just as 选中 does.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFormCWLX::Button1Click);
    FormCWLX = this;
}

TFormCWLX::~TFormCWLX()
{
    // A newer instance may already hold the global; it is cleared only while it still points here.
    if (FormCWLX == this)
        FormCWLX = nullptr;
}

void TFormCWLX::showEvent(QShowEvent *event)
{
    SuiteDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only a
    // show made by the program reloads the right list.
    if (!event->spontaneous())
        FormShow();
}

void TFormCWLX::showSecondLevelOf(const QString &firstLevelKey)
{
    // The key goes in as a bound value, not into the SQL text; reopen reruns AQCWLX with it.
    const auto s = ledger::secondLevelStatement(firstLevelKey);
    DM4->AQCWLX->reopen(s.sql, s.values);
}

void TFormCWLX::FormShow()
{
    Button8Click();
}

void TFormCWLX::Button8Click()
{
    showSecondLevelOf(DM4->fl->fieldText(QStringLiteral("qenid")));
}

void TFormCWLX::Button1Click()
{
    qen::Dataset *second = DM4->AQCWLX;
    // An empty list leaves FormCW1 untouched and the dialog open.
    if (second->eof())
        return;
    FormCW1->Edit1->setText(second->fieldText(QStringLiteral("收支类型")));
    // The chosen row's own key: the first-level grid may have moved since this list was read.
    FormCW1->fl->setText(second->fieldText(QStringLiteral("fl")));
    done(1);
}

void TFormCWLX::Button2Click()
{
    // A second-level row needs its first level; without one the name would be lost.
    if (DM4->fl->eof())
        return;
    const QString owner = DM4->fl->fieldText(QStringLiteral("qenid"));
    const QString name = askName(QString());
    if (name.isEmpty())
        return;
    qen::Dataset *second = DM4->AQCWLX;
    // The new row gets its name and its owner's key together before the single post.
    second->append();
    second->setField(QStringLiteral("收支类型"), name);
    second->setField(QStringLiteral("fl"), owner);
    second->post();
}

void TFormCWLX::Button3Click()
{
    qen::Dataset *second = DM4->AQCWLX;
    if (second->eof())
        return;
    const QString name = askName(second->fieldText(QStringLiteral("收支类型")));
    if (name.isEmpty())
        return;
    second->edit();
    second->setField(QStringLiteral("收支类型"), name);
    second->post();
}

void TFormCWLX::Button4Click()
{
    // Deletes the current second-level row at once, with no confirmation.
    if (!DM4->AQCWLX->eof())
        DM4->AQCWLX->remove();
}

void TFormCWLX::Button5Click()
{
    const QString name = askName(QString());
    if (name.isEmpty())
        return;
    // Only the name is set; the right list is not reloaded for the new row.
    DM4->fl->append();
    DM4->fl->setField(QStringLiteral("fl"), name);
    DM4->fl->post();
}

void TFormCWLX::Button6Click()
{
    qen::Dataset *first = DM4->fl;
    if (first->eof())
        return;
    const QString name = askName(first->fieldText(QStringLiteral("fl")));
    if (name.isEmpty())
        return;
    first->edit();
    first->setField(QStringLiteral("fl"), name);
    first->post();
}

void TFormCWLX::Button7Click()
{
    qen::Dataset *first = DM4->fl;
    if (first->eof())
        return;
    // The key is read first because remove moves the current row away from the deleted one.
    const QString key = first->fieldText(QStringLiteral("qenid"));
    {
        // The category and its second level go together or not at all.
        qen::Transaction tx(DM4->ADOC1);
        first->remove();
        DM4->ADOC1.exec(QStringLiteral("delete from \"收支类型\" where fl = ?"), {key});
        tx.commit();
    }
    // Reloads the right list for whichever first-level row is current after the delete.
    Button8Click();
}
