#include "VisitListQueries.h"

#include "data/DateText.h"

namespace qen {

VisitListQueries::Statement VisitListQueries::treeRows(View view)
{
    switch (view) {
    case View::Visited:
        return {QStringLiteral("select bffl, custom, cid from bf where sfbf='是' order by qenid"), {}};
    case View::NotVisited:
        return {QStringLiteral("select bffl, custom, cid from bf where sfbf='否' order by qenid"), {}};
    case View::All:
        break;
    }
    return {QStringLiteral("select bffl, custom, cid from bf order by qenid"), {}};
}

VisitListQueries::Statement VisitListQueries::grid(View view)
{
    // By the date, newest first; a date that cannot be read goes last.
    switch (view) {
    case View::Visited:
        return {QStringLiteral("select * from bf where sfbf='是' order by datekey(bfdate) desc"), {}};
    case View::NotVisited:
        return {QStringLiteral("select * from bf where sfbf='否' order by datekey(bfdate) desc"), {}};
    case View::All:
        break;
    }
    return {QStringLiteral("select * from bf order by datekey(bfdate) desc"), {}};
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
