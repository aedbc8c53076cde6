#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

#include <vector>

namespace qen {

class Connection;

// Which deals a listing shows and what they add up to. The listing and its totals use one
// condition, so the figures always belong to the rows on screen.
class SalesQuery final
{
public:
    // All products, newest first.
    static SalesQuery allProducts();
    // One product's deals, matched by name, in the database's order.
    static SalesQuery product(const QString &name);
    // Deals dated from first to last, both days included, compared as dates; of one product
    // unless product is empty. In the database's order. A date that cannot be read is left out.
    static SalesQuery range(const QString &product, const QDate &first, const QDate &last);

    // The statement for the list: every column of gmcp, in the grid's order.
    QString listingSql() const;
    QString totalsSql() const;
    QVariantList values() const { return m_values; }
    // Whether the list has an order of its own (all products, newest first); the others list
    // in the table's order.
    bool ordered() const { return !m_order.isEmpty(); }
    // The keys of an unordered listing, in the table's order.
    std::vector<qint64> keys(Connection &connection) const;

    struct Totals {
        QString price;      // sum of the deal prices zjg, as the desktop's 总销售额
        QString quantity;   // sum of the quantities sl
    };
    // Adds up in decimal; an empty price or quantity counts as 0. A text that is not a number
    // throws DbError naming the field and the text.
    Totals totals(Connection &connection) const;

private:
    QString m_where;
    QString m_order;
    QVariantList m_values;
};

} // namespace qen
