#pragma once

#include <QFlags>

class QWidget;

namespace qen {

// The four shared dialogs. The main program creates all of them at start-up; a sibling program
// creates only those it carries (the template manager Delete|Save|Input, the ledger Input, the
// diary Delete|Save). Each dialog sets its global instance (Form_delect, Form_save, Form8,
// FormAbout) when constructed and clears it when destroyed.
enum class SharedDialog : unsigned {
    Delete = 1,   // TForm_delect
    Save = 2,     // TForm_save
    Input = 4,    // TForm8
    About = 8,    // TFormAbout
};
Q_DECLARE_FLAGS(SharedDialogSet, SharedDialog)
Q_DECLARE_OPERATORS_FOR_FLAGS(SharedDialogSet)

inline constexpr SharedDialogSet AllSharedDialogs =
    SharedDialogSet(SharedDialog::Delete) | SharedDialog::Save | SharedDialog::Input | SharedDialog::About;

// Creates the chosen dialogs that do not exist yet; with an owner they are freed with it.
void createSharedDialogs(SharedDialogSet which = AllSharedDialogs, QWidget *owner = nullptr);
// Frees the existing ones (for programs that created them without an owner, and tests).
void destroySharedDialogs();

} // namespace qen
