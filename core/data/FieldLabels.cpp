/*
 * Reads a tab-separated label file from the Qt resources once, then answers lookups from it. apply
 * hands every listed column of a database table to a Dataset; label returns one column's label.
 * Keys join database and table in lower case, so neither argument's case matters.
 */
#include "FieldLabels.h"

#include "store/Dataset.h"

#include <QFile>
#include <QHash>
#include <vector>

namespace qen {
namespace {

struct Entry {
    QString column;
    QString label;
    int width;
};

using Table = QHash<QString, std::vector<Entry>>;   // key: "database/table" in lower case

const Table &table()
{
    // Built on the first call only. If the resource cannot be opened the table stays empty, and
    // every lookup then finds nothing.
    static const Table t = [] {
        Table result;
        QFile f(QStringLiteral(":/schema/labels.tsv"));
        if (!f.open(QIODevice::ReadOnly))
            return result;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 1; i < lines.size(); ++i) {   // the first line names the columns
            const QStringList cells = lines[i].split(QLatin1Char('\t'));
            // Skips short or blank rows, such as the empty piece after a final newline.
            if (cells.size() < 4 || cells[0].trimmed().isEmpty())
                continue;
            const QString key = (cells[0].trimmed() + QLatin1Char('/') + cells[1].trimmed()).toLower();
            // Rows keep file order, and a repeated key appends. A missing fifth cell, or one that
            // is not a number, gives width 0.
            result[key].push_back({cells[2].trimmed(), cells[3].trimmed(),
                                   cells.size() > 4 ? cells[4].trimmed().toInt() : 0});
        }
        return result;
    }();
    return t;
}

} // namespace

void FieldLabels::apply(Dataset *dataset, const QString &database, const QString &tableName)
{
    // Same key shape as at load: "Main/Customer" and "main/customer" both match.
    const auto it = table().constFind((database + QLatin1Char('/') + tableName).toLower());
    if (it == table().cend())
        return;
    for (const Entry &e : *it)
        dataset->setFieldLabel(e.column, e.label, e.width);
}

QString FieldLabels::label(const QString &database, const QString &tableName, const QString &column)
{
    const auto it = table().constFind((database + QLatin1Char('/') + tableName).toLower());
    if (it == table().cend())
        return QString();
    // Columns compare without case; the first matching row wins.
    for (const Entry &e : *it)
        if (e.column.compare(column, Qt::CaseInsensitive) == 0)
            return e.label;
    return QString();
}

} // namespace qen
