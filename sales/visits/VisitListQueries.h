#pragma once

#include <QString>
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

    // The category and customer of every visit of the view, in the order each category's own
    // statement lists them: the whole tree in one read.
    static Statement treeRows(View view);
    // The grid's visits, newest date first.
    static Statement grid(View view);
    // A customer node double-clicked while the grid stands at its end.
    static Statement customerNodeFallback(View view, const QString &currentCategory);
    // What the data module's bf holds once the list closes: today's visits.
    static Statement today();
};

} // namespace qen
