/*
 * Carries out the add, view, edit and remove buttons over a document dataset, using the global
 * dialog Formch_file for input and DocumentStore for the files on disk. Add and edit both run the
 * dialog, then copyChosen copies a newly chosen file into the store. Only after that copy succeeds
 * is a row appended or edited and written through writeRow. View and remove act on the dataset's
 * current row and first check hasRow.
 */
#include "DocumentActions.h"

#include "DocumentStore.h"
#include "TFormch_file.h"
#include "gui/DesktopOpener.h"
#include "gui/FormConventions.h"
#include "gui/MessageBoxes.h"
#include "store/Dataset.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qen {
namespace {
const QString kCid = QStringLiteral("cid");
const QString kName = QStringLiteral("filename");
const QString kDir = QStringLiteral("filedir");
const QString kNote = QStringLiteral("bz");

// A refused write leaves no half-written row behind.
template <typename Fn>
void writeRow(Dataset *rows, Fn assign)
{
    // An exception from a setField call or from post cancels the pending append or edit, then
    // reaches the caller unchanged.
    try {
        assign();
        rows->post();
    } catch (...) {
        rows->cancel();
        throw;
    }
}
} // namespace

QString DocumentActions::customerFailureText(const QString &fileName)
{
    return QStringLiteral("添加失败,有相同的文件:") + fileName + QStringLiteral("存在");
}

DocumentActions::DocumentActions(Dataset *rows, FailureText failureText)
    : m_rows(rows), m_failureText(std::move(failureText))
{
}

bool DocumentActions::hasRow() const
{
    // A closed, empty or past-the-end dataset has no current row for the field reads that follow.
    return m_rows->isActive() && !m_rows->eof() && m_rows->recordCount() > 0;
}

bool DocumentActions::copyChosen(QWidget *parent, QString *stored)
{
    // Edit1 holds the chosen file's own name, so the taken-name message uses it rather than the
    // display name in Edit3.
    const QString name = Formch_file->Edit1->text();
    QString failure;
    switch (DocumentStore::copyIn(Formch_file->Edit4->text(), stored, &failure)) {
    case DocumentStore::Copy::Copied:
        return true;
    case DocumentStore::Copy::BadName:
        MessageBoxes::plain(parent, DocumentStore::nameRefusal(QFileInfo(Formch_file->Edit4->text()).fileName()));
        return false;
    case DocumentStore::Copy::Failed:
        break;
    }
    // A copy cut short by the disk or the folder says so; the old text means a taken name.
    MessageBoxes::plain(parent, failure.isEmpty() ? m_failureText(name) : failure);
    return false;
}

bool DocumentActions::add(QWidget *parent, const QString &ownerKey)
{
    Formch_file->prepareNew();
    // Result 1 comes only from the dialog's hidden accept button, and the close button gives 2;
    // any result but 1 writes nothing.
    if (Formch_file->exec() != 1)
        return false;
    QString stored;
    if (!copyChosen(parent, &stored))
        return false;
    // The row is appended only after the copy succeeded, so a refused or failed copy leaves the
    // dataset unchanged.
    m_rows->append();
    writeRow(m_rows, [&] {
        m_rows->setField(kCid, ownerKey);
        m_rows->setField(kName, Formch_file->Edit3->text());
        m_rows->setField(kDir, stored);
        m_rows->setField(kNote, Formch_file->bz->toPlainText());
    });
    return true;
}

void DocumentActions::view(QWidget *parent)
{
    if (!hasRow())
        return;
    const QString dir = m_rows->fieldText(kDir);
    if (dir.isEmpty())
        return;
    // For a location outside Documents, resolve returns an empty path and nothing is opened.
    const QString path = DocumentStore::resolve(dir);
    if (!path.isEmpty())
        DesktopOpener::openFileOrTell(parent, path, m_rows->fieldText(kName));
}

bool DocumentActions::edit(QWidget *parent)
{
    if (!hasRow())
        return false;
    const QString oldDir = m_rows->fieldText(kDir);
    Formch_file->prepareEdit(oldDir, m_rows->fieldText(kName), m_rows->fieldText(kNote));
    if (Formch_file->exec() != 1)
        return false;
    // The stored file itself needs no copy: copying it onto itself could only fail.
    QString stored = oldDir;
    // prepareEdit put the stored location in Edit4, so it differs only after a new file was
    // chosen, and only then does stored change.
    if (Formch_file->Edit4->text() != oldDir && !copyChosen(parent, &stored))
        return false;
    m_rows->edit();
    writeRow(m_rows, [&] {
        m_rows->setField(kName, Formch_file->Edit3->text());
        m_rows->setField(kDir, stored);
        m_rows->setField(kNote, Formch_file->bz->toPlainText());
    });
    return true;
}

bool DocumentActions::remove()
{
    if (!hasRow())
        return false;
    // The location is read before ConfirmDelete is handed the dataset, so it belongs to the row
    // that was current when remove was called.
    const QString dir = m_rows->fieldText(kDir);
    if (!ConfirmDelete(m_rows))
        return false;
    // A file that is gone already, or lies outside Documents, leaves only the row to delete.
    DocumentStore::remove(dir);
    return true;
}

} // namespace qen
