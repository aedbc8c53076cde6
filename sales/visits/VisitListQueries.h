#pragma once

#include <QString>
#include <limits>
#include <QVariantList>

namespace qen {

// The visit list's three views and what each selects. The category text is bound, so any text
// a user typed into the category list is just a value.
class VisitListQueries final
{
public:
    enum class View { Visited = 0, NotVisited = 1, All = 2 };

    struct Statement {
        QString sql;
        QVariantList values;
    };

    // How many visits of the view each category holds (the category, the count), in one read.
    static Statement categoryCounts(View view);
    // The visits of one category node (key, customer, customer key) in the order the category's
    // own statement lists them: those with a key between `after` and `before`, at most `limit` of
    // them, the first or with fromLast the last of them (then in descending order).
    static Statement categoryVisits(View view, const QString &category, qint64 after, int limit,
                                    qint64 before = std::numeric_limits<qint64>::max(), bool fromLast = false);
    // The grid's visits, newest date first.
    static Statement grid(View view);
    // A customer node double-clicked while the grid stands at its end.
    static Statement customerNodeFallback(View view, const QString &currentCategory);
    // What the data module's bf holds once the list closes: today's visits.
    static Statement today();
};

} // namespace qen
