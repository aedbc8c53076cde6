#include "DateText.h"

#include <QRegularExpression>
#include <QStringList>

namespace qen {

QString DateText::format(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // The year always has its four digits, so that the text of year 5 reads back as year 5.
    return QStringLiteral("%1-%2-%3").arg(date.year(), 4, 10, QLatin1Char('0')).arg(date.month()).arg(date.day());
}

QDate DateText::parse(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QString DateText::today()
{
    return format(QDate::currentDate());
}

QString DateText::indexedKey(const QString &column)
{
    const QString c = column;
    QStringList shapes;
    for (const char *shape : {"[0-9]-[0-9]", "[0-9]-[0-9][0-9]", "[0-9][0-9]-[0-9]", "[0-9][0-9]-[0-9][0-9]"})
        shapes << QStringLiteral("%1 GLOB '[1-9][0-9][0-9][0-9]-%2'").arg(c, QLatin1String(shape));
    // The padded text; julianday and back turns an impossible day ("2023-2-29") into another date.
    const QString padded = QStringLiteral("printf('%s-%02d-%02d', substr(") + c + QStringLiteral(", 1, 4), CAST(substr(") + c
        + QStringLiteral(", 6) AS INTEGER), CAST(substr(") + c + QStringLiteral(", 8 + (substr(") + c
        + QStringLiteral(", 7, 1) <> '-')) AS INTEGER))");
    return QStringLiteral("(CASE WHEN ") + shapes.join(QStringLiteral(" OR ")) + QStringLiteral(" THEN (CASE WHEN date(julianday(")
        + padded + QStringLiteral(")) = ") + padded + QStringLiteral(" THEN ") + padded + QStringLiteral(" END) END)");
}

namespace {

QString digits(int n)
{
    return QStringLiteral("[0-9]").repeated(n);
}

QString piece(const QString &text, int from, int length)
{
    return QStringLiteral("substr(") + text + QStringLiteral(", ") + QString::number(from) + QStringLiteral(", ")
        + QString::number(length) + QLatin1Char(')');
}

// A piece of `length` digits padded to `width` with zeros.
QString padded(const QString &text, int from, int length, int width)
{
    return (length < width ? QStringLiteral("'") + QString(width - length, QLatin1Char('0')) + QStringLiteral("' || ")
                           : QString())
        + piece(text, from, length);
}

// The "yyyy-MM-dd" of the date at the start of `text` with the pieces this long, when it is a
// real day of a year from 100 on; julianday and back turns an impossible day ("2023-2-29") into
// another date.
QString checkedDay(const QString &text, int yl, int ml, int dl)
{
    const QString day = padded(text, 1, yl, 4) + QStringLiteral(" || '-' || ") + padded(text, yl + 2, ml, 2)
        + QStringLiteral(" || '-' || ") + padded(text, yl + ml + 3, dl, 2);
    return QStringLiteral("(CASE WHEN date(julianday(") + day + QStringLiteral(")) = ") + day + QStringLiteral(" AND ")
        + day + QStringLiteral(" >= '0100' THEN ") + day + QStringLiteral(" END)");
}

} // namespace

QString DateText::sortKey(const QString &column)
{
    // Nearly every stored date is the plain "yyyy-M-d": those shapes come first, told apart by
    // their length before one GLOB, so an insert or the index's build spends little on them.
    QStringList plain;
    for (int ml : {1, 2})
        for (int dl : {1, 2})
            plain << QStringLiteral("WHEN length(") + column + QStringLiteral(") = ") + QString::number(6 + ml + dl)
                    + QStringLiteral(" AND ") + column + QStringLiteral(" GLOB '") + digits(4) + QLatin1Char('-') + digits(ml)
                    + QLatin1Char('-') + digits(dl) + QStringLiteral("' THEN ") + checkedDay(column, 4, ml, dl);
    // Any other form datekey reads: blanks and tabs around go; the date runs to the first blank,
    // tabs before it ignored, the time follows it. Each shape has its pieces at fixed places; the
    // longer piece is tried first, as the reader takes all it can.
    const QString t = QStringLiteral("trim(") + column + QStringLiteral(", ' ' || char(9))");
    QStringList dates;
    for (int yl : {4, 3})
        for (int ml : {2, 1})
            for (int dl : {2, 1})
                dates << QStringLiteral("WHEN ") + t + QStringLiteral(" GLOB '") + digits(yl) + QStringLiteral("[-/]")
                        + digits(ml) + QStringLiteral("[-/]") + digits(dl) + QStringLiteral("*' AND ") + piece(t, yl + 1, 1)
                        + QStringLiteral(" = ") + piece(t, yl + ml + 2, 1) + QStringLiteral(" AND (ltrim(substr(") + t
                        + QStringLiteral(", ") + QString::number(yl + ml + dl + 3)
                        + QStringLiteral("), char(9)) || ' ') GLOB ' *' THEN ") + checkedDay(t, yl, ml, dl);
    const QString time = QStringLiteral("ltrim(substr(") + t + QStringLiteral(", instr(") + t
        + QStringLiteral(", ' ')), ' ' || char(9))");
    QStringList times;
    for (int hl : {2, 1})
        for (int ml : {2, 1})
            for (int sl : {2, 1, 0}) {
                QString shape = digits(hl) + QLatin1Char(':') + digits(ml);
                QStringList checks;
                if (hl == 2)
                    checks << piece(time, 1, 2) + QStringLiteral(" <= '23'");
                if (ml == 2)
                    checks << piece(time, hl + 2, 2) + QStringLiteral(" <= '59'");
                QString seconds = QStringLiteral("'00'");
                if (sl > 0) {
                    shape += QLatin1Char(':') + digits(sl);
                    seconds = padded(time, hl + ml + 3, sl, 2);
                    if (sl == 2)
                        checks << piece(time, hl + ml + 3, 2) + QStringLiteral(" <= '59'");
                }
                times << QStringLiteral("WHEN ") + time + QStringLiteral(" GLOB '") + shape + QStringLiteral("'")
                        + (checks.isEmpty() ? QString() : QStringLiteral(" AND ") + checks.join(QStringLiteral(" AND ")))
                        + QStringLiteral(" THEN ' ' || ") + padded(time, 1, hl, 2) + QStringLiteral(" || ':' || ")
                        + padded(time, hl + 2, ml, 2) + QStringLiteral(" || ':' || ") + seconds;
            }
    return QStringLiteral("(CASE ") + plain.join(QLatin1Char(' ')) + QStringLiteral(" ELSE (CASE ")
        + dates.join(QLatin1Char(' ')) + QStringLiteral(" END) || (CASE WHEN instr(") + t
        + QStringLiteral(", ' ') = 0 THEN '' ") + times.join(QLatin1Char(' ')) + QStringLiteral(" END) END)");
}

QString DateText::newestFirst(const QString &column)
{
    return QStringLiteral(" order by ") + sortKey(column) + QStringLiteral(" desc, qenid");
}

} // namespace qen
