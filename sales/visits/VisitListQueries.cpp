#include "VisitListQueries.h"

#include "data/DateText.h"

namespace qen {
namespace {

// The filter of a view, to follow "where" or "and"; empty for all visits.
QString doneFilter(VisitListQueries::View view)
{
    switch (view) {
    case VisitListQueries::View::Visited:
        return QStringLiteral("sfbf='是'");
    case VisitListQueries::View::NotVisited:
        return QStringLiteral("sfbf='否'");
    case VisitListQueries::View::All:
        break;
    }
    return QString();
}

QString whereDone(VisitListQueries::View view)
{
    const QString filter = doneFilter(view);
    return filter.isEmpty() ? QString() : QStringLiteral(" where ") + filter;
}

} // namespace

VisitListQueries::Statement VisitListQueries::categoryCounts(View view)
{
    return {QStringLiteral("select bffl, count(*) from bf") + whereDone(view) + QStringLiteral(" group by bffl"), {}};
}

VisitListQueries::Statement VisitListQueries::categoryVisits(View view, const QString &category, qint64 after, int limit,
                                                             qint64 before, bool fromLast)
{
    // Key order is the order "bffl = ?" hands the rows out in; the category index keeps it.
    const QString filter = doneFilter(view);
    return {QStringLiteral("select qenid, custom, cid from bf where bffl=?")
                + (filter.isEmpty() ? QString() : QStringLiteral(" and ") + filter)
                + (fromLast ? QStringLiteral(" and qenid>? and qenid<? order by qenid desc limit ?")
                            : QStringLiteral(" and qenid>? and qenid<? order by qenid limit ?")),
            {category, after, before, limit}};
}

VisitListQueries::Statement VisitListQueries::grid(View view)
{
    // By the date, newest first; a date that cannot be read goes last; visits of one day in the
    // order they were entered. The reminder file indexes this order per view and for all visits.
    return {QStringLiteral("select * from bf") + whereDone(view) + DateText::newestFirst(QStringLiteral("bfdate")), {}};
}

VisitListQueries::Statement VisitListQueries::customerNodeFallback(View view, const QString &currentCategory)
{
    switch (view) {
    case View::Visited:
        return {QStringLiteral("select * from bf where sfbf='是'"), {}};
    case View::NotVisited:
        return {QStringLiteral("select * from bf where sfbf='否' and bffl=?"), {currentCategory}};
    case View::All:
        break;
    }
    return {};
}

VisitListQueries::Statement VisitListQueries::today()
{
    return {QStringLiteral("select * from bf where bfdate=?"), {DateText::today()}};
}

} // namespace qen
