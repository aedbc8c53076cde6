#include "StatementShape.h"

#include <QRegularExpression>

namespace qen::StatementShape {

QString quoted(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString unquoted(QString table)
{
    if ((table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']')))
        || (table.startsWith(QLatin1Char('"')) && table.endsWith(QLatin1Char('"'))))
        table = table.mid(1, table.size() - 2);
    return table;
}

const QRegularExpression &singleTableRe()
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+(.*?)\\s+from\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|[^\\s,;()]+)(\\s+(?:where|order)\\b.*|\\s*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

bool mergesRows(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral("\\b(union|intersect|except|group\\s+by|having|distinct|limit|join)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

bool ordersRows(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("\\border\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

} // namespace qen::StatementShape
