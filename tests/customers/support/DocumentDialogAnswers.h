#pragma once

#include <QString>
#include <functional>

namespace qen::test {

// Answers the file chooser that the document dialog's Button5 opens, then clicks Button5:
// the file at `path` is chosen, an empty path cancels the chooser.
void chooseDocumentFile(const QString &path);

// How a test fills the document dialog once it shows.
struct DocumentAnswer {
    QString choose;                 // a file to choose; empty: keep what the caller loaded
    QString name;                   // display name to type; empty: keep
    QString note;                   // note; empty: keep
    bool ok = true;                 // OK, or leave with Cancel
    QString *shownName = nullptr;   // receives the display name the dialog offered
    std::function<void()> beforeOk; // what happens while the dialog is filled, before OK
};

// Watches for the next document dialog and fills it as `answer` says; a dialog still open
// afterwards (a refused OK) is cancelled.
void answerDocumentDialog(const DocumentAnswer &answer);

} // namespace qen::test
