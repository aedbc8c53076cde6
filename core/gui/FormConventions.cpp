/*
 * Shared behaviour of the suite's windows: lookup combos filled from a table and extended through
 * the Form8 dialog, deleting the dataset's current row after Form_delect agrees, and closing
 * record dialogs through Form_save. An enabled OK button serves as the unsaved-changes flag.
 * enableOkOnChange sets it through onAnyChange on any edit, failCheck clears it, and
 * AskSaveOnClose reads it. AddLookupItem recognises the add item only by the text that
 * FillLookupCombo wrote through lookupAddItemText.
 */
#include "FormConventions.h"

#include "FormBehaviour.h"
#include "MessageBoxes.h"
#include "SuiteDateEdit.h"
#include "TForm8.h"
#include "TForm_delect.h"
#include "TForm_save.h"
#include "store/Dataset.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace qen {
namespace {
// Used twice among the four fixed items, once on each side of the add item.
const QString kSeparator = QStringLiteral("----------");

bool isAddItem(const QString &text)
{
    // Either add text counts, so the check need not know which kind the combo was filled with.
    return text == lookupAddItemText(LookupAddItem::Category) || text == lookupAddItemText(LookupAddItem::Place);
}
} // namespace

QString lookupAddItemText(LookupAddItem item)
{
    return item == LookupAddItem::Place ? QStringLiteral("添加新地区") : QStringLiteral("添加新类别");
}

void FillLookupCombo(QComboBox *combo, Dataset *dataset, const QString &table, const QString &column,
                     LookupAddItem addItem)
{
    dataset->reopen(QStringLiteral("select * from ") + table);
    const int col = dataset->columnIndex(column);
    // The column is checked before the combo is touched, so on DbError the combo keeps its old
    // items.
    if (col < 0)
        throw DbError(QStringLiteral("字段 \"%1\" 不存在").arg(column));
    // Table values follow the four fixed items from index 4 on; a table of rows A and B gives six
    // items.
    QStringList items{QStringLiteral("请选择"), kSeparator, lookupAddItemText(addItem), kSeparator};
    for (int row = 0; row < dataset->recordCount(); ++row)
        items << dataset->text(row, col);
    // Clearing and refilling emit currentIndexChanged, so a combo watched through onAnyChange
    // reports a change here.
    combo->clear();
    combo->addItems(items);
}

bool AddLookupItem(QComboBox *combo, Dataset *dataset, const QString &column)
{
    // Any other selection returns false at once without showing the dialog.
    if (!isAddItem(combo->currentText()))
        return false;
    Q_ASSERT(Form8);
    // Cleared so that the dialog does not offer the value entered the previous time.
    Form8->Edit1->clear();
    // Any result but 1 leaves both the table and the combo unchanged.
    if (Form8->exec() != 1)
        return false;
    const QString value = Form8->Edit1->text();
    dataset->append();
    dataset->setField(column, value);
    dataset->post();
    // Listed only once the row is stored, so the combo never offers a value the table refused.
    combo->addItem(value);
    return true;
}

void SelectComboItem(QComboBox *combo, const QString &value)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == value)
            combo->setCurrentIndex(i);
}

bool ConfirmDelete(Dataset *dataset)
{
    // At eof there is no current row, so nothing is asked and nothing is removed.
    if (dataset->eof())
        return false;
    Q_ASSERT(Form_delect);
    if (Form_delect->exec() != 1)
        return false;
    dataset->remove();
    return true;
}

void AskSaveOnClose(QDialog *dialog, QAbstractButton *ok)
{
    if (ok->isEnabled()) {
        Q_ASSERT(Form_save);
        if (Form_save->exec() == 1) {
            // Returns without done(2): the dialog closes only if OK's own handler ends it.
            ok->click();
            return;
        }
    }
    // Reached with OK disabled, or when Form_save returns anything but 1.
    dialog->done(2);
}

void onAnyChange(QObject *context, const QList<QWidget *> &inputs, const std::function<void()> &changed)
{
    for (QWidget *w : inputs) {
        // A QDateEdit or QTimeEdit matches the QDateTimeEdit case. The button case catches check
        // boxes and radio buttons, whose toggled signal fires only when they are checkable.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            QObject::connect(e, &QLineEdit::textChanged, context, changed);
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            QObject::connect(t, &QTextEdit::textChanged, context, changed);
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            QObject::connect(p, &QPlainTextEdit::textChanged, context, changed);
        else if (auto *c = qobject_cast<QComboBox *>(w))
            QObject::connect(c, &QComboBox::currentIndexChanged, context, changed);
        else if (auto *d = qobject_cast<QDateTimeEdit *>(w)) {
            // With context as the receiver, each connection ends when context is destroyed.
            QObject::connect(d, &QDateTimeEdit::dateTimeChanged, context, changed);
            if (auto *typedInto = qobject_cast<SuiteDateEdit *>(d))   // an impossible date changes no date
                QObject::connect(typedInto, &SuiteDateEdit::typed, context, changed);
        }
        else if (auto *s = qobject_cast<QSpinBox *>(w))
            QObject::connect(s, &QSpinBox::valueChanged, context, changed);
        else if (auto *ds = qobject_cast<QDoubleSpinBox *>(w))
            QObject::connect(ds, &QDoubleSpinBox::valueChanged, context, changed);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            QObject::connect(b, &QAbstractButton::toggled, context, changed);
        else
            qWarning("onAnyChange: %s has no change signal", qPrintable(w->objectName()));
    }
}

void enableOkOnChange(QAbstractButton *ok, const QList<QWidget *> &inputs)
{
    // ok is the context as well as the captured pointer, so the lambda never runs after ok is
    // gone.
    onAnyChange(ok, inputs, [ok] { ok->setEnabled(true); });
}

void failCheck(QAbstractButton *ok, QWidget *input, const QString &message)
{
    // Without an input the box has no parent, so MessageBoxes falls back to the active window.
    MessageBoxes::info(input ? input->window() : nullptr, message);
    revealField(input);
    ok->setEnabled(false);
}

} // namespace qen
