/*
 * Implements the shared lookup editor: a one-column DataGrid over the member's dataset, with add,
 * change, delete and close buttons. Add and change take their text from the global Form8, which
 * must return 1 to go on. They then put the dataset into append or edit state and write through
 * storeText, which posts, or cancels and rethrows on failure. Delete is left to ConfirmDelete.
 * Double-click always runs the change; Enter runs it only when the member sets enterInGrid.
 */
#include "LookupListEditor.h"

#include "gui/DataGrid.h"
#include "gui/FormConventions.h"
#include "gui/TForm8.h"
#include "store/Dataset.h"

#include <QLineEdit>
#include <QPushButton>

namespace qen {
namespace {
// A refused write leaves no half-edited row behind to be posted again by the next move.
void storeText(Dataset *dataset, const QString &column, const QString &text)
{
    // Expects the dataset already in append or edit state; both callers set that just before
    // calling.
    try {
        dataset->setField(column, text);
        dataset->post();
    } catch (...) {
        dataset->cancel();
        throw;
    }
}
} // namespace

LookupListEditor::LookupListEditor(const Member &member, QWidget *parent)
    : SuiteDialog(parent), m_dataset(member.dataset), m_column(member.column)
{
    setObjectName(QLatin1String(member.objectName));
    setWindowTitle(member.caption);
    setClientSize(303, member.clientHeight);

    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(16, 16, member.gridWidth, 345);
    // One column, titled by the field's label.
    DBGridEh1->setDataset(m_dataset, {GridColumn::fitting(m_column, QString(), {})});

    Button1 = addButton("Button1", QStringLiteral("(&A)添加"), {224, 16, 65, 25});
    Button2 = addButton("Button2", QStringLiteral("(&E)修改"), {224, 48, 65, 25});
    Button3 = addButton("Button3", QStringLiteral("(&D)删除"), {224, 80, 65, 25});
    Button4 = addButton("Button4", QStringLiteral("(&C)关闭"), {224, 336, 65, 25});
    setCancelButton(Button4);

    connect(Button1, &QPushButton::clicked, this, &LookupListEditor::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &LookupListEditor::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &LookupListEditor::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &LookupListEditor::Button4Click);
    connect(DBGridEh1, &DataGrid::doubleClicked, this, &LookupListEditor::Button2Click);
    if (member.enterInGrid)
        connect(DBGridEh1, &DataGrid::enterPressed, this, &LookupListEditor::DBGridEh1KeyPress);
}

void LookupListEditor::Button1Click()
{
    // The edit is emptied first, so a new entry never starts with text left from an earlier use of
    // Form8.
    Form8->Edit1->clear();
    if (Form8->exec() != 1)
        return;
    // append() comes only after Form8 returns 1, so a cancelled dialog adds no row.
    m_dataset->append();
    storeText(m_dataset, m_column, Form8->Edit1->text());
}

void LookupListEditor::Button2Click()
{
    // With no current row there is nothing to change, and Form8 is not shown.
    if (m_dataset->eof())
        return;
    Form8->Edit1->setText(m_dataset->fieldText(m_column));
    if (Form8->exec() != 1)
        return;
    m_dataset->edit();
    storeText(m_dataset, m_column, Form8->Edit1->text());
}

void LookupListEditor::Button3Click()
{
    // The result of ConfirmDelete is not used here.
    ConfirmDelete(m_dataset);
}

void LookupListEditor::Button4Click()
{
    done(2);
}

void LookupListEditor::DBGridEh1KeyPress()
{
    Button2->click();
}

} // namespace qen
