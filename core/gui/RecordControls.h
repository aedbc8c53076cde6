#pragma once

#include "RecordCopier.h"

#include <QHash>
#include <QList>

class QWidget;

namespace qen {

// The controls of a record window made from its field table: created by kind, found by name, and
// read and written by field. The window lays them out on its pages itself.
class RecordControls final : public FieldAccess
{
public:
    explicit RecordControls(FieldTable fields) : m_fields(fields) {}

    // A new control for field, named after its control and taking at most the field's limit or
    // the column's length, whichever is smaller (0: not known). Null for the kinds the window
    // builds itself or that have no control.
    QWidget *create(const FieldSpec &field, QWidget *parent, int columnLength = 0);
    // A control the window built itself, to be found by name too.
    void add(const QString &name, QWidget *control) { m_byName.insert(name, control); }
    // A control by its object name; null when there is none.
    QWidget *control(const QString &name) const { return m_byName.value(name); }
    // The text of a control by name: an edit's or memo's, a list's shown item; else empty.
    QString textOf(const QString &name) const;
    // The controls create() made, in that order.
    QList<QWidget *> controls() const { return m_created; }

    QString text(const FieldSpec &field) const override;
    void setText(const FieldSpec &field, const QString &value) override;
    void selectItem(const FieldSpec &field, const QString &value) override;
    QDate date(const FieldSpec &field) const override;
    void setDate(const FieldSpec &field, const QDate &value) override;

    // The controls' texts by column; a date as "yyyy-M-d".
    FieldValues values() const { return RecordCopier::collect(m_fields, *this); }
    // Shows a row; a date column that holds no date throws, and nothing is shown.
    void setValues(const FieldValues &row, EmptyDate empty);
    // Texts emptied, lists on their first item, dates today.
    void clear();

private:
    QWidget *controlOf(const FieldSpec &field) const { return control(field.controlName()); }

    FieldTable m_fields;
    QHash<QString, QWidget *> m_byName;
    QList<QWidget *> m_created;
};

} // namespace qen
