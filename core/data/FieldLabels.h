#pragma once

#include <QString>

namespace qen {

class Dataset;

// Display labels and grid widths of the persistent fields, shipped with the schemas.
class FieldLabels final
{
public:
    // Gives the dataset the labels of database.table; columns without a label stay hidden.
    static void apply(Dataset *dataset, const QString &database, const QString &table);
    static QString label(const QString &database, const QString &table, const QString &column);
};

} // namespace qen
