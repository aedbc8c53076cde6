#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace qen {

// The era-name table: rows of seven comma-separated fields (start year, number of years, the
// year before the start, dynasty, ruler's title, ruler's personal name, era name) in the order of
// their start years. The last row only closes the one before it.
class EraTable final
{
public:
    static constexpr int kFirstYear = -2069;
    static constexpr int kEndYear = 1949;

    explicit EraTable(const QStringList &rows);
    // The table shipped with the program.
    static const EraTable &shipped();

    int rowCount() const { return int(m_rows.size()); }
    QStringList fields(int row) const { return m_rows.at(row); }
    // "[dynasty]title name eraYEAR年" for kFirstYear <= year < kEndYear, else empty.
    QString text(int year) const;

private:
    QVector<QStringList> m_rows;
    QVector<int> m_starts;
};

} // namespace qen
