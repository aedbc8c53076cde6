/*
 * Copies field texts between the current dataset row and a map keyed by column; read takes every
 * field's column text, write assigns them all and posts.
 */
#include "RecordFields.h"

#include "store/Dataset.h"

namespace qen::RecordCopier {

FieldValues read(const Dataset &row, const std::vector<FieldSpec> &fields)
{
    FieldValues values;
    for (const FieldSpec &f : fields) {
        const QString column = QString::fromLatin1(f.column);
        values.insert(column, row.fieldText(column));
    }
    return values;
}

void write(Dataset &row, const std::vector<FieldSpec> &fields, const FieldValues &values)
{
    try {
        for (const FieldSpec &f : fields) {
            const QString column = QString::fromLatin1(f.column);
            row.setField(column, values.value(column));
        }
        row.post();
    } catch (...) {
        row.cancel();
        throw;
    }
}

} // namespace qen::RecordCopier
