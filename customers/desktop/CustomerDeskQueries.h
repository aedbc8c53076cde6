#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <limits>
#include <vector>

namespace qen {

class Connection;

// A statement and the values bound to its "?" marks.
struct BoundStatement {
    QString sql;
    QVariantList values;
};

// Which customers the desktop lists: the mode label's "1", "2" and "3".
enum class DealFilter { All = 1, WithDeal = 2, WithoutDeal = 3 };

// The customer desktop's statements. Texts typed or stored by users are always bound.
class CustomerDeskQueries final
{
public:
    static BoundStatement all();
    static BoundStatement view(DealFilter filter);
    static BoundStatement category(const QString &category);
    static BoundStatement byName(const QString &name);
    static BoundStatement byKey(const QString &qenid);
    // The quick search over name, phones, mobile, e-mail and company. The text is bound inside
    // the pattern, so "%" and "_" keep their LIKE meaning and a quote is just a character. A text
    // without wildcards or ASCII letters is looked for with instr: the same rows, found faster.
    static BoundStatement search(const QString &text);
    // The customers of one category node, in the table's order: those with a key between `after`
    // and `before`, at most `limit` of them (all when limit < 0), the first or with fromLast the
    // last of them (then in descending order), each with its key.
    static BoundStatement categoryMembers(const QString &category, DealFilter filter, qint64 after, int limit,
                                          qint64 before = std::numeric_limits<qint64>::max(), bool fromLast = false);
};

// One first-level node of the category tree.
struct TreeCategory {
    QString name;
    bool hasCustomers = false;   // the node gets children when opened
};

// The category tree without widgets: the categories in the table's order, each telling whether
// it has customers under the filter (one index probe per category: counting them would read the
// whole category index of a large file while the window waits); a node's customers are read when
// the node is opened.
class CategoryTreeQueries final
{
public:
    static std::vector<TreeCategory> categories(Connection &conn, DealFilter filter);
    static QStringList members(Connection &conn, const QString &category, DealFilter filter);
    // A node's customers a part at a time, so a category of tens of thousands opens at once.
    struct Members {
        QStringList names;
        QList<qint64> keys;   // each customer's key, in the statement's order
    };
    static constexpr qint64 BeforeFirstKey = std::numeric_limits<qint64>::min();
    static Members members(Connection &conn, const QString &category, DealFilter filter, qint64 after, int limit,
                           qint64 before = std::numeric_limits<qint64>::max(), bool fromLast = false);
};

} // namespace qen
