/*
 * Text-level helpers that inspect and rewrite SELECT statements without parsing them. They quote
 * names, recognise a single-table select, spot clauses that merge or order rows, and split,
 * reverse and check an ORDER BY list. orderTerms does the splitting that reversedOrder and
 * endsWithKey build on.
 */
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
    // Strips one pair of brackets or quotes only; doubled quotes inside stay doubled.
    if ((table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']')))
        || (table.startsWith(QLatin1Char('"')) && table.endsWith(QLatin1Char('"'))))
        table = table.mid(1, table.size() - 2);
    return table;
}

const QRegularExpression &singleTableRe()
{
    // Captures the select list, the table name (bracketed, quoted or bare) and an optional tail
    // that starts with where or order. Anything else after the table, such as a join or a second
    // table, fails the match.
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

QStringList orderTerms(const QString &order)
{
    QStringList terms;
    int depth = 0;
    QChar quote;
    int start = 0;
    // Example: "a, f(b, c) desc, [x,y]" splits into three terms, because commas inside
    // parentheses, quotes or brackets are skipped; an empty list gives one empty term.
    for (int i = 0; i < order.size(); ++i) {
        const QChar c = order[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            terms << order.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    terms << order.mid(start).trimmed();
    return terms;
}

namespace {
const QRegularExpression &directionRe()
{
    static const QRegularExpression re(QStringLiteral("\\s+(asc|desc)$"), QRegularExpression::CaseInsensitiveOption);
    return re;
}
} // namespace

QString reversedOrder(const QString &order)
{
    static const QRegularExpression nulls(QStringLiteral("\\bnulls\\s+(first|last)$"), QRegularExpression::CaseInsensitiveOption);
    QStringList turned;
    for (QString term : orderTerms(order)) {
        // A term with an explicit NULLS placement makes the whole result empty, so callers get no
        // reversed order.
        if (nulls.match(term).hasMatch())
            return QString();
        const auto m = directionRe().match(term);
        const bool descending = m.hasMatch() && m.captured(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
        if (m.hasMatch())
            term.truncate(m.capturedStart());
        // A term without a direction counts as ascending: "name, id DESC" becomes "name DESC, id
        // ASC".
        turned << term + (descending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    return turned.join(QStringLiteral(", "));
}

bool endsWithKey(const QString &order, const QString &key)
{
    QString last = orderTerms(order).constLast();
    const auto m = directionRe().match(last);
    if (m.hasMatch())
        last.truncate(m.capturedStart());
    // Example: "[ID] desc" ends with the key "id".
    return unquoted(last.trimmed()).compare(key, Qt::CaseInsensitive) == 0;
}

} // namespace qen::StatementShape
