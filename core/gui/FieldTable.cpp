/*
 * Finds a field by column name regardless of letter case; first match, otherwise null.
 */
#include "FieldTable.h"

namespace qen::Fields {

const FieldSpec *byColumn(FieldTable fields, const QString &column)
{
    for (const FieldSpec &f : fields)
        if (column.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace qen::Fields
