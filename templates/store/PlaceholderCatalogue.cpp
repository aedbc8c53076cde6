/*
 * Holds the fixed lists of table names the template catalogue may refer to, and checks names read
 * from the databases against them. A name is matched case-insensitively after trimming. It comes
 * back in the list's own spelling, so callers can quote it and compare it exactly. Reference items
 * map to placeholder tables through a fixed list of pairs.
 */
#include "PlaceholderCatalogue.h"

#include "store/Connection.h"

namespace qen::templates {
namespace {
// Returns the list entry, not the argument: " tcustom " yields "Tcustom", and no match yields an
// empty text.
QString allowed(const QStringList &list, const QString &name)
{
    for (const QString &entry : list)
        if (entry.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

struct ReferenceItem {
    const char *item;
    const char *table;
};
// Pairs each reference item with its placeholder table; an item not listed here, such as the
// leading prompt item, maps to an empty text.
constexpr ReferenceItem kReferenceItems[] = {
    {"客户资料", "Tcustom"}, {"客户反馈", "Tfk"}, {"客户购买记录", "Tgmcp1"}, {"客户新的联系方式", "Tnewlxfs"},
    {"产品资料", "Tcp"}, {"产品销售记录", "Tgmcp2"}, {"公司信息", "Tcpzl"},
};
} // namespace

const QStringList &PlaceholderCatalogue::placeholderTables()
{
    static const QStringList tables{QStringLiteral("Tcustom"), QStringLiteral("Tfk"), QStringLiteral("Tgmcp1"),
                                    QStringLiteral("Tnewlxfs"), QStringLiteral("Tcp"), QStringLiteral("Tgmcp2"),
                                    QStringLiteral("Tcpzl")};
    return tables;
}

const QStringList &PlaceholderCatalogue::sourceTables()
{
    static const QStringList tables{QStringLiteral("customer"), QStringLiteral("fk"), QStringLiteral("gmcp"),
                                    QStringLiteral("newlxfs"), QStringLiteral("cp"), QStringLiteral("cpzl")};
    return tables;
}

QString PlaceholderCatalogue::placeholderTable(const QString &name)
{
    return allowed(placeholderTables(), name);
}

QString PlaceholderCatalogue::sourceTable(const QString &name)
{
    return allowed(sourceTables(), name);
}

QString PlaceholderCatalogue::sourceColumn(Connection &mainDb, const QString &table, const QString &column)
{
    // The table is checked first, so columns() is only ever asked about an allowed table.
    const QString checkedTable = sourceTable(table);
    if (checkedTable.isEmpty())
        return QString();
    // Compared case-insensitively against the table's real columns; the column's stored spelling
    // is what is returned.
    for (const Connection::ColumnInfo &c : mainDb.columns(checkedTable))
        if (c.name.compare(column.trimmed(), Qt::CaseInsensitive) == 0)
            return c.name;
    return QString();
}

QStringList PlaceholderCatalogue::referenceItems(const QString &templateCategory)
{
    // An exact comparison: any other spelling of a category gets no items.
    if (templateCategory == customerCategory())
        return {QStringLiteral("请选择"), QStringLiteral("客户资料"), QStringLiteral("客户反馈"),
                QStringLiteral("客户购买记录"), QStringLiteral("客户新的联系方式"), QStringLiteral("公司信息")};
    if (templateCategory == productCategory())
        return {QStringLiteral("请选择"), QStringLiteral("产品资料"), QStringLiteral("产品销售记录"),
                QStringLiteral("公司信息")};
    return {};
}

QString PlaceholderCatalogue::referenceTable(const QString &item)
{
    for (const ReferenceItem &r : kReferenceItems)
        if (item == QString::fromUtf8(r.item))
            return QString::fromLatin1(r.table);
    return QString();
}

} // namespace qen::templates
