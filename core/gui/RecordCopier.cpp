/*
 * Moves field values between a dataset row, a column-keyed FieldValues map and a FieldAccess,
 * driven by the field table. Loading goes read, then dates, then show; saving goes collect, then
 * write, which assigns and posts. Dates are parsed in their own pass, so a bad date throws before
 * show changes any control.
 */
#include "RecordCopier.h"

#include "data/DateText.h"
#include "store/Dataset.h"
#include "store/DbError.h"

namespace qen::RecordCopier {
namespace {
// A choice column that holds none of its answers (an imported row's is empty) shows the first-use
// answer, never the one the previous record left in the list.
QString shownItem(const FieldSpec &f, const QString &stored)
{
    // Only choices are replaced; a lookup's stored text goes through unchanged even when it is not
    // listed.
    if (f.kind == FieldKind::Choice && !f.answerList().contains(stored))
        return f.firstUseAnswer();
    return stored;
}
} // namespace

// One entry per field of every kind, keyed by column name, so the map holds a column's text even
// for fields with no control.
FieldValues read(const Dataset &row, FieldTable fields)
{
    FieldValues values;
    for (const FieldSpec &f : fields)
        values.insert(f.columnName(), row.fieldText(f.columnName()));
    return values;
}

FieldDates dates(const FieldValues &row, FieldTable fields, EmptyDate empty)
{
    FieldDates dates;
    for (const FieldSpec &f : fields) {
        if (!Fields::isDate(f.kind))
            continue;
        const QString text = row.value(f.columnName());
        // With KeepsPicker an empty column is left out of the result, so show() leaves that picker
        // as it is; with Refused it is parsed like any other text.
        if (text.isEmpty() && empty == EmptyDate::KeepsPicker)
            continue;
        const QDate date = DateText::parse(text);
        // The message quotes the text that failed to parse.
        if (!date.isValid())
            throw DbError(QStringLiteral("\"%1\" 不是有效的日期").arg(text));
        dates.insert(f.columnName(), date);
    }
    return dates;
}

void show(FieldTable fields, const FieldValues &row, const FieldDates &dates, FieldAccess &controls)
{
    // A date field missing from dates, such as an empty one under KeepsPicker, is not touched.
    for (const FieldSpec &f : fields)
        if (Fields::isDate(f.kind) && dates.contains(f.columnName()))
            controls.setDate(f, dates.value(f.columnName()));
    for (const FieldSpec &f : fields)
        if (Fields::isText(f.kind))
            controls.setText(f, row.value(f.columnName()));
    for (const FieldSpec &f : fields)
        if (Fields::isList(f.kind))
            controls.selectItem(f, shownItem(f, row.value(f.columnName())));
}

FieldValues collect(FieldTable fields, const FieldAccess &controls)
{
    FieldValues values;
    for (const FieldSpec &f : fields) {
        // Only FieldKind::Date is collected: a creation date, custom or untouched field has no
        // entry, so assign() leaves its column as the row holds it.
        if (f.kind == FieldKind::Date)
            values.insert(f.columnName(), DateText::format(controls.date(f)));
        else if (Fields::isText(f.kind) || Fields::isList(f.kind))
            values.insert(f.columnName(), controls.text(f));
    }
    return values;
}

void assign(Dataset &row, FieldTable fields, const FieldValues &values)
{
    for (const FieldSpec &f : fields) {
        const auto value = values.constFind(f.columnName());
        // Columns absent from values are not set, so the row keeps what it had in them.
        if (value != values.cend())
            row.setField(f.columnName(), *value);
    }
}

void write(Dataset &row, FieldTable fields, const FieldValues &values)
{
    // The catch covers both a failed assignment and a refused post.
    try {
        assign(row, fields, values);
        row.post();
    } catch (...) {
        // The row is cancelled before the same exception is rethrown to the caller.
        row.cancel();
        throw;
    }
}

} // namespace qen::RecordCopier
