#pragma once

#include <QList>
#include <QString>
#include <functional>

class QAbstractButton;
class QComboBox;
class QDialog;
class QObject;
class QWidget;

namespace qen {

class Dataset;

// What every window of the main program does the same way: lookup combos, deleting a row,
// closing a record dialog with unsaved changes, and failed input checks.

// The third fixed item of a lookup combo, which asks for a new value.
enum class LookupAddItem { Category, Place };
QString lookupAddItemText(LookupAddItem item);

// Re-reads the lookup table ("select * from " + table) and fills the combo with "请选择",
// "----------", the add item, "----------", then the column's text of every row in order.
// The caller selects an item afterwards.
void FillLookupCombo(QComboBox *combo, Dataset *dataset, const QString &table, const QString &column,
                     LookupAddItem addItem = LookupAddItem::Category);

// The combo's click handler: when the add item is chosen, asks for a value through Form8; on OK
// the value becomes the combo's last item and a row of the lookup table at once. The combo stays
// on the add item. True when a value was added.
bool AddLookupItem(QComboBox *combo, Dataset *dataset, const QString &column);

// Selects every item equal to value in turn, so the last equal one wins; none leaves the
// selection as it was.
void SelectComboItem(QComboBox *combo, const QString &value);

// Asks Form_delect unless the dataset is at its end; deletes the current row on 1.
// True when a row was deleted.
bool ConfirmDelete(Dataset *dataset);

// A record dialog's close button: with OK enabled (unsaved changes) Form_save asks; "save"
// clicks OK (a failed check keeps the dialog open). Otherwise the dialog ends with 2.
void AskSaveOnClose(QDialog *dialog, QAbstractButton *ok);

// Runs changed on every edit of the inputs: text, list item, date, number or check, by their kind.
void onAnyChange(QObject *context, const QList<QWidget *> &inputs, const std::function<void()> &changed);
// Record dialogs: OK enabled is the flag for unsaved changes, so every edit enables it.
void enableOkOnChange(QAbstractButton *ok, const QList<QWidget *> &inputs);

// A failed input check: the notice, the input's page shown and the input scrolled into view and
// focused, and OK disabled so that closing
// right away does not ask and OK works again after the next change.
void failCheck(QAbstractButton *ok, QWidget *input, const QString &message);

} // namespace qen
