/*
 * Replaces the placeholders of a loaded template document with values from the main database. The
 * template database's Tword rows of one kind list the sources. Each placeholder table lists
 * placeholder words and the columns that feed them. Every table and column name is checked against
 * PlaceholderCatalogue before it is quoted into a statement. For each source, fill treats it as
 * the chosen row, the company table or the chosen row's child rows. writeCopy loads the template,
 * fills it in memory and hands it to FilledCopy.
 */
#include "TemplateFill.h"

#include "FilledCopy.h"
#include "PlaceholderCatalogue.h"
#include "data/DateText.h"
#include "docx/TemplateDocument.h"
#include "docx/TemplateError.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/StatementShape.h"

#include <vector>

namespace qen::templates {
namespace {
struct Placeholder {
    QString word;
    QString column;
};

struct Source {
    QString placeholderTable;
    QString table;
};

// The catalogue rows of one kind, every name checked before any statement uses it.
std::vector<Source> sourcesOf(Connection &templateDb, const QString &kind)
{
    std::vector<Source> sources;
    Dataset tword(&templateDb, QStringLiteral("Tword"));
    // The kind is bound as a parameter. One invalid Tname or bname stops the whole fill before any
    // value is read, because all sources are collected first.
    tword.reopen(QStringLiteral("select * from Tword where lb = ?"), {kind});
    for (tword.first(); !tword.eof(); tword.next()) {
        Source s{PlaceholderCatalogue::placeholderTable(tword.fieldText(QStringLiteral("Tname"))),
                 PlaceholderCatalogue::sourceTable(tword.fieldText(QStringLiteral("bname")))};
        if (s.placeholderTable.isEmpty())
            throw TemplateError(QStringLiteral("引用目录中的表名“%1”无效").arg(tword.fieldText(QStringLiteral("Tname"))));
        if (s.table.isEmpty())
            throw TemplateError(QStringLiteral("引用目录中的数据表名“%1”无效").arg(tword.fieldText(QStringLiteral("bname"))));
        sources.push_back(s);
    }
    return sources;
}

std::vector<Placeholder> placeholdersOf(Connection &templateDb, Connection &mainDb, const Source &source)
{
    std::vector<Placeholder> words;
    Dataset tlink(&templateDb, QStringLiteral("Tlink"));
    // The table name was already checked in sourcesOf, so quoting it is all that remains.
    tlink.reopen(QStringLiteral("select * from ") + StatementShape::quoted(source.placeholderTable));
    for (tlink.first(); !tlink.eof(); tlink.next()) {
        const QString named = tlink.fieldText(QStringLiteral("Fname"));
        // Each Fname must be a real column of the source table in the main database. The first one
        // that is not throws, naming the placeholder, the field and the table.
        const QString column = PlaceholderCatalogue::sourceColumn(mainDb, source.table, named);
        if (column.isEmpty())
            throw TemplateError(QStringLiteral("引用“%1”对应的字段“%2”不是表“%3”的字段")
                                    .arg(tlink.fieldText(QStringLiteral("Tname")), named, source.table));
        words.push_back({tlink.fieldText(QStringLiteral("Tname")), column});
    }
    return words;
}
} // namespace

TemplateFill::TemplateFill(Connection &templateDb, Connection &mainDb)
    : m_templateDb(templateDb), m_mainDb(mainDb)
{
}

void TemplateFill::fillCustomer(TemplateDocument &document, const QString &customerKey)
{
    // A customer's child rows point to it through cid, which holds the customer key.
    fill(document, {QStringLiteral("custom"), QStringLiteral("customer"), customerKey, QStringLiteral("cid"), customerKey});
}

void TemplateFill::fillProduct(TemplateDocument &document, const QString &productKey, const QString &productName)
{
    // A product's child rows point to it through gmcp, which holds the product name rather than
    // its key.
    fill(document, {QStringLiteral("cp"), QStringLiteral("cp"), productKey, QStringLiteral("gmcp"), productName});
}

void TemplateFill::fill(TemplateDocument &document, const Kind &kind)
{
    // The date is filled first, before any table values.
    document.replaceAll(QStringLiteral("T_date"), DateText::today());

    // One dataset, reopened for each source in turn.
    Dataset rows(&m_mainDb, QStringLiteral("Nlink"));
    for (const Source &source : sourcesOf(m_templateDb, kind.tword)) {
        const std::vector<Placeholder> words = placeholdersOf(m_templateDb, m_mainDb, source);
        const QString table = StatementShape::quoted(source.table);
        if (source.table.compare(kind.singleTable, Qt::CaseInsensitive) == 0) {
            rows.reopen(QStringLiteral("select * from ") + table + QStringLiteral(" where qenid = ?"), {kind.singleKey});
            // An empty result means the chosen row was deleted after the list was read.
            if (rows.eof())
                throw TemplateError(QStringLiteral("所选的资料已不存在，请刷新列表后再试"));
            for (const Placeholder &p : words)
                document.replaceAll(p.word, rows.fieldText(p.column));
        } else if (source.table == QLatin1String("cpzl")) {
            rows.reopen(QStringLiteral("select * from ") + table);
            for (const Placeholder &p : words)
                for (rows.first(); !rows.eof(); rows.next())
                    document.replaceAll(p.word, rows.fieldText(p.column));
        } else {
            // The linking column is checked like a placeholder column before it is quoted into the
            // where clause.
            const QString link = PlaceholderCatalogue::sourceColumn(m_mainDb, source.table, kind.childColumn);
            if (link.isEmpty())
                throw TemplateError(QStringLiteral("表“%1”没有字段“%2”").arg(source.table, kind.childColumn));
            rows.reopen(QStringLiteral("select * from ") + table + QStringLiteral(" where ")
                            + StatementShape::quoted(link) + QStringLiteral(" = ?"),
                        {kind.childValue});
            // replaceFirst once per row: with three occurrences of a word and two rows, the two
            // rows fill the first two occurrences and the third stays as it is.
            for (const Placeholder &p : words)
                for (rows.first(); !rows.eof(); rows.next())
                    document.replaceFirst(p.word, rows.fieldText(p.column));
        }
    }
}

QString TemplateFill::writeCopy(const QString &templatePath, const Kind &kind)
{
    TemplateDocument document(templatePath);
    fill(document, kind);
    // The writer puts the filled package at the temporary path FilledCopy supplies; shownAs names
    // the final copy in any error.
    return FilledCopy::write(templatePath, [&document](const QString &path, const QString &shownAs) {
        document.writePackage(path, shownAs);
    });
}

QString TemplateFill::writeCustomerCopy(const QString &templatePath, const QString &customerKey)
{
    return writeCopy(templatePath, {QStringLiteral("custom"), QStringLiteral("customer"), customerKey,
                                    QStringLiteral("cid"), customerKey});
}

QString TemplateFill::writeProductCopy(const QString &templatePath, const QString &productKey, const QString &productName)
{
    return writeCopy(templatePath, {QStringLiteral("cp"), QStringLiteral("cp"), productKey, QStringLiteral("gmcp"), productName});
}

} // namespace qen::templates
