#pragma once

#include <QString>
#include <QStringList>

namespace qen {
class Connection;
}

namespace qen::templates {

// What the template store's catalogue may name. Tword and the placeholder tables hold table and
// column names as data; a name is used in a statement only when it is one of these tables or a
// real column of the source table, and then quoted.
class PlaceholderCatalogue final
{
public:
    // Template categories that can be filled, and the Tword kind of each.
    static QString customerCategory() { return QStringLiteral("客户资料"); }
    static QString productCategory() { return QStringLiteral("产品资料"); }

    // The seven placeholder tables and the main-database tables that supply values.
    static const QStringList &placeholderTables();
    static const QStringList &sourceTables();

    // The allowed table's own spelling, or an empty text when the name is not allowed.
    static QString placeholderTable(const QString &name);
    static QString sourceTable(const QString &name);
    // The column's own spelling when it is a real column of the table, else an empty text.
    static QString sourceColumn(Connection &mainDb, const QString &table, const QString &column);

    // The reference window's category items for a template category (empty for any other).
    static QStringList referenceItems(const QString &templateCategory);
    // The placeholder table shown for a reference item, or an empty text ("请选择").
    static QString referenceTable(const QString &item);
};

} // namespace qen::templates
