/*
 * Drives the document dialog and its file chooser from tests. A handler is registered for the next
 * TFormch_file. It fills the name and note fields from a DocumentAnswer and can first pick a file
 * through chooseDocumentFile. It then clicks Button2, and clicks Button3 if the dialog is still
 * visible. chooseDocumentFile registers its chooser handler before clicking Button5, because that
 * click opens the chooser.
 */
#include "DocumentDialogAnswers.h"

#include "TFormch_file.h"
#include "TestKit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qen::test {

void chooseDocumentFile(const QString &path)
{
    whenModal<QFileDialog>([path](QFileDialog *d) {
        if (path.isEmpty()) {
            d->reject();
            return;
        }
        d->setDirectory(QFileInfo(path).absolutePath());
        // Typed into the chooser's name box, as a person would.
        child<QLineEdit>(d, QStringLiteral("fileNameEdit"))->setText(QFileInfo(path).fileName());
        static_cast<QDialog *>(d)->done(QDialog::Accepted);
    }, 5000);
    Formch_file->Button5->click();
}

void answerDocumentDialog(const DocumentAnswer &answer)
{
    whenModal<TFormch_file>([answer](TFormch_file *d) {
        if (!answer.choose.isEmpty())
            chooseDocumentFile(answer.choose);
        // The offered name is read before the name is typed, so it can be the one that choosing a
        // file put there.
        if (answer.shownName)
            *answer.shownName = d->Edit3->text();
        if (!answer.name.isEmpty())
            d->Edit3->setText(answer.name);
        if (!answer.note.isEmpty())
            d->bz->setPlainText(answer.note);
        if (answer.beforeOk)
            answer.beforeOk();
        if (answer.ok)
            d->Button2->click();
        if (d->isVisible())
            d->Button3->click();
    });
}

} // namespace qen::test
