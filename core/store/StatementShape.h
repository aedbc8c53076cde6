#pragma once

#include <QString>
#include <QStringList>

class QRegularExpression;

// What a dataset needs to know of the statements it is given, read from their text.
namespace qen::StatementShape {

// A name in double quotes, its own quotes doubled.
QString quoted(const QString &name);
// A table name as the statement wrote it, without [] or "".
QString unquoted(QString table);
// "select <list> from <table> [where ...] [order by ...]": the statements whose rows can be
// fetched again by key. Anything that merges, groups or limits rows is read whole.
const QRegularExpression &singleTableRe();
bool mergesRows(const QString &sql);
bool ordersRows(const QString &sql);
// The terms of an "order by" clause, split at the commas outside brackets and quotes.
QStringList orderTerms(const QString &order);
// The clause that lists the same rows in the opposite order: each term's direction turned. Empty
// when a term names where its NULLs go (then no plain turn gives the exact reverse).
QString reversedOrder(const QString &order);
// Whether the clause's last term is the column `key` itself, so the order has no ties.
bool endsWithKey(const QString &order, const QString &key);

} // namespace qen::StatementShape
