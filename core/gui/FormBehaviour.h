#pragma once

#include <QDate>

class QAbstractButton;
class QDateEdit;
class QPushButton;
class QWidget;

namespace qen {

// How every form of the suite answers the keyboard, the same in all seven programs.

// Run for every widget as it is polished: a memo (multi-line edit) passes Tab on to the next
// control unless it was given the property "takesTabs"; a line edit shows a text the program
// puts into it from its start.
void polishInput(QWidget *widget);

// Enter anywhere in `form` presses `button`, a check box or a date edit included. A focused
// push button takes Enter itself, a memo keeps it for its new lines.
void pressOnEnter(QWidget *form, QPushButton *button);

// The push or tool button that has the form's focus and so takes Enter itself; none for a
// check box or radio button, where Enter belongs to the form's default button.
QAbstractButton *focusedButton(QWidget *form);

// Puts the focus into the form's first field in tab order, unless a visible field of the
// form already holds it (a caller or the form's own show handler chose one).
void focusFirstField(QWidget *form);

// After a failed check: the page that holds `field` is shown, the field scrolled into view and
// focused, through every tab page and scroll area between it and its window.
void revealField(QWidget *field);

// The suite's date field: typed digits, arrow keys and the calendar drop-down all change the
// date at once; shown (and stored by the callers) as "yyyy-M-d".
QDateEdit *makeDateEdit(QWidget *parent, const char *name, const QDate &date = QDate::currentDate());

} // namespace qen
