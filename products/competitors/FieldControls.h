#pragma once

#include "RecordFields.h"

#include <QList>

class QWidget;

namespace qen {

class Connection;

// The controls of a record window built from its field descriptions: one per field, on its page
// with its caption, capped at what its column stores (or the field's own smaller limit).
class FieldControls final
{
public:
    // pages[i] receives the fields of page i, in the order of the list, below what it holds.
    FieldControls(const std::vector<FieldSpec> &fields, const QList<QWidget *> &pages, Connection &connection,
                  const QString &table);

    QWidget *control(const QString &column) const;
    QList<QWidget *> controls() const;

    // The controls' texts by column; a date as "yyyy-M-d".
    FieldValues values() const;
    // Sets every control from values; a choice without an equal item keeps its selection. A date
    // column that holds no "yyyy-M-d" date throws, and nothing is shown.
    void setValues(const FieldValues &values);
    // Texts emptied, choices on their first item, dates today.
    void clear();

private:
    const std::vector<FieldSpec> &m_fields;
    QList<QWidget *> m_controls;   // in the order of m_fields
};

} // namespace qen
