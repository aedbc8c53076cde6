#pragma once

#include <QString>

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

} // namespace qen::StatementShape
