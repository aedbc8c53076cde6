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

} // namespace qen
