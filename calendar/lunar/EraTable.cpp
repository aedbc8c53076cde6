/*
 * Loads the era CSV from the Qt resource, dropping blank lines and lines that start with #. Each
 * row is split into trimmed fields, and its start year is kept in a parallel list. A lookup finds
 * the row whose span from its own start up to the next row's start holds the year, then formats
 * that row's dynasty, title, name and era with the year of the era.
 */
#include "EraTable.h"

#include <QFile>

namespace qen {
namespace {

QStringList loadShippedRows()
{
    QFile file(QStringLiteral(":/calendar/eras.csv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#')))
            rows << trimmed;
    }
    return rows;
}

} // namespace

EraTable::EraTable(const QStringList &rows)
{
    for (const QString &row : rows) {
        QStringList fields = row.split(QLatin1Char(','));
        for (QString &field : fields)
            field = field.trimmed();
        // Padding to seven fields keeps the reads of fields 3 to 6 in text() inside the list even
        // for a short row.
        while (fields.size() < 7)
            fields << QString();
        bool ok = false;
        const int start = fields.at(0).toInt(&ok);
        // A start that does not parse is stored as 0 so m_starts stays index-aligned with m_rows.
        m_starts << (ok ? start : 0);
        m_rows << fields;
    }
}

const EraTable &EraTable::shipped()
{
    // A function-local static, so the resource is read and parsed once, on the first call.
    static const EraTable table(loadShippedRows());
    return table;
}

QString EraTable::text(int year) const
{
    if (year < kFirstYear || year >= kEndYear)
        return {};
    // Row i covers start_i up to but not including start_(i+1). For a row starting at 1862, year
    // 1862 gives 元年 and 1864 gives 3年; a year at or past the last row's start matches nothing and
    // gives an empty text.
    for (int i = 0; i + 1 < m_rows.size(); ++i) {
        if (m_starts.at(i) <= year && m_starts.at(i + 1) > year) {
            const QStringList &f = m_rows.at(i);
            const QString number = year == m_starts.at(i) ? QStringLiteral("元") : QString::number(year - m_starts.at(i) + 1);
            return QLatin1Char('[') + f.at(3) + QLatin1Char(']') + f.at(4) + QLatin1Char(' ') + f.at(5)
                + QLatin1Char(' ') + f.at(6) + number + QStringLiteral("年");
        }
    }
    return {};
}

} // namespace qen
