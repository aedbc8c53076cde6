#pragma once

#include "FieldTable.h"

#include <QDate>
#include <QHash>

namespace qen {

class Dataset;

// What a copier needs of a record window's controls; the window answers by the field's control.
class FieldAccess
{
public:
    virtual ~FieldAccess() = default;

    // Edits and memos: their text; lists: the shown item's text.
    virtual QString text(const FieldSpec &field) const = 0;
    virtual void setText(const FieldSpec &field, const QString &value) = 0;
    // SelectComboItem: the last item equal to value; none keeps the selection.
    virtual void selectItem(const FieldSpec &field, const QString &value) = 0;
    virtual QDate date(const FieldSpec &field) const = 0;
    virtual void setDate(const FieldSpec &field, const QDate &value) = 0;
};

// Dates by column name.
using FieldDates = QHash<QString, QDate>;

// What an empty date column means on loading: the picker keeps its date, or the row is refused.
enum class EmptyDate { KeepsPicker, Refused };

// Copies between a row and the controls of a record window by its field table, without widgets.
// Edits, memos, lists and dates are copied here; the window copies its custom fields and its
// creation date itself.
namespace RecordCopier {
// Every field's column of the current row.
FieldValues read(const Dataset &row, FieldTable fields);
// The dates of the row's date fields, read before any control changes: a text that is no
// "yyyy-M-d" date throws DbError.
FieldDates dates(const FieldValues &row, FieldTable fields, EmptyDate empty);
// Shows the row: the dates given first, then the texts, then the lists' items; a choice whose
// column holds none of its answers shows its first-use answer.
void show(FieldTable fields, const FieldValues &row, const FieldDates &dates, FieldAccess &controls);
// The controls' texts by column, a date as "yyyy-M-d".
FieldValues collect(FieldTable fields, const FieldAccess &controls);
// Assigns the columns values holds, in the table's order, to the row being appended or edited.
void assign(Dataset &row, FieldTable fields, const FieldValues &values);
// Assigns and posts; a refused post leaves no half-written row.
void write(Dataset &row, FieldTable fields, const FieldValues &values);
} // namespace RecordCopier

} // namespace qen
