/*
 * Builds a record window's controls from its field table and reads and writes them by field.
 * create() picks a widget by field kind, names it after the field's control and records it both in
 * the name map and in the created list. The FieldAccess methods then find a control by that name
 * and act only when it is the widget type they expect, so a missing control or one of another type
 * is skipped on writes and reads as empty text or an invalid date. setValues hands the whole row
 * to RecordCopier; clear resets each field by its kind.
 */
#include "RecordControls.h"

#include "FormBehaviour.h"
#include "FormConventions.h"
#include "InputLimits.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qen {
namespace {
// The smaller limit when both are positive, else whichever is positive, else 0 for no cap: limit
// 50 with column 30 gives 30, limit 0 with column 30 gives 30, both 0 give 0.
int capOf(const FieldSpec &f, int columnLength)
{
    if (f.limit > 0 && columnLength > 0)
        return qMin(f.limit, columnLength);
    return f.limit > 0 ? f.limit : columnLength;
}
} // namespace

QWidget *RecordControls::create(const FieldSpec &f, QWidget *parent, int columnLength)
{
    const int cap = capOf(f, columnLength);
    QWidget *w = nullptr;
    switch (f.kind) {
    case FieldKind::Edit: {
        auto *e = new QLineEdit(parent);
        // A cap of 0 leaves the line edit's own default length.
        if (cap > 0)
            e->setMaxLength(cap);
        w = e;
        break;
    }
    case FieldKind::Memo: {
        auto *m = new QPlainTextEdit(parent);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        limitMemo(m, cap);
        w = m;
        break;
    }
    case FieldKind::Choice: {
        auto *c = new QComboBox(parent);
        // The list holds the field's answers and starts on the first-use answer, as a new record
        // does.
        c->addItems(f.answerList());
        c->setCurrentText(f.firstUseAnswer());
        w = c;
        break;
    }
    case FieldKind::Lookup:
        // A lookup list is made with no items here.
        w = new QComboBox(parent);
        break;
    case FieldKind::Date:
    case FieldKind::CreationDate:
        w = makeDateEdit(parent, nullptr);
        break;
    // These kinds return before naming, so they are in neither the name map nor controls(); add()
    // registers the window's own controls.
    case FieldKind::Custom:
    case FieldKind::Untouched:
        return nullptr;
    }
    w->setObjectName(f.controlName());
    // QHash::insert replaces an earlier control of the same name, while m_created keeps both.
    m_byName.insert(f.controlName(), w);
    m_created << w;
    return w;
}

QString RecordControls::text(const FieldSpec &f) const
{
    return textOf(f.controlName());
}

// Tries the three text-bearing widget types in turn; a date edit, another widget or an unknown
// name (qobject_cast of null gives null) reads as empty.
QString RecordControls::textOf(const QString &name) const
{
    QWidget *w = control(name);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return {};
}

// Only line edits and plain-text edits are written; a list or date control of that name is left as
// it is.
void RecordControls::setText(const FieldSpec &f, const QString &value)
{
    QWidget *w = controlOf(f);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(value);
        // Even the text it held already shows from its start.
        e->setCursorPosition(0);
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(value);
}

void RecordControls::selectItem(const FieldSpec &f, const QString &value)
{
    // Anything but a list is ignored.
    auto *c = qobject_cast<QComboBox *>(controlOf(f));
    if (!c)
        return;
    // A lookup whose row names no listed item shows the first ("请选择"), not the previous row's.
    if (f.kind == FieldKind::Lookup && c->findText(value) < 0)
        c->setCurrentIndex(0);
    else
        SelectComboItem(c, value);
}

QDate RecordControls::date(const FieldSpec &f) const
{
    // A control that is not a date edit reads as an invalid date.
    auto *d = qobject_cast<QDateEdit *>(controlOf(f));
    return d ? d->date() : QDate();
}

void RecordControls::setDate(const FieldSpec &f, const QDate &value)
{
    if (auto *d = qobject_cast<QDateEdit *>(controlOf(f)))
        d->setDate(value);
}

void RecordControls::setValues(const FieldValues &row, EmptyDate empty)
{
    // dates() is evaluated as an argument before show() runs, so when it throws no control has
    // changed yet.
    RecordCopier::show(m_fields, row, RecordCopier::dates(row, m_fields, empty), *this);
}

// Each field is reset by kind; any other kind is reset only when its control is a list, which
// covers lists the window registered with add().
void RecordControls::clear()
{
    for (const FieldSpec &f : m_fields) {
        if (Fields::isText(f.kind))
            setText(f, QString());
        else if (Fields::isDate(f.kind))
            setDate(f, QDate::currentDate());
        else if (auto *c = qobject_cast<QComboBox *>(controlOf(f)))
            c->setCurrentIndex(0);
    }
}

} // namespace qen
