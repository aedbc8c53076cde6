#pragma once

#include <QString>

namespace qen {
class Connection;
}

namespace qen::templates {

class TemplateDocument;

// Fills a customer's or a product's data into a template: "T_date" becomes today's date, then
// the placeholder tables of the kind, in the order of Tword, are filled from their source tables.
// A single-row source (the customer, the product, the company's first row) fills every
// occurrence; a source of several rows puts its k-th row into the k-th remaining occurrence,
// leaving extra occurrences as they are and dropping extra rows. Throws TemplateError when the
// catalogue names a table or column it may not use, DbError when the database fails.
class TemplateFill final
{
public:
    TemplateFill(Connection &templateDb, Connection &mainDb);

    void fillCustomer(TemplateDocument &document, const QString &customerKey);
    void fillProduct(TemplateDocument &document, const QString &productKey, const QString &productName);

    // The whole print: reads the template, fills it and writes the result as a new file of the
    // output folder; returns that file. The template file is never written.
    QString writeCustomerCopy(const QString &templatePath, const QString &customerKey);
    QString writeProductCopy(const QString &templatePath, const QString &productKey, const QString &productName);

private:
    struct Kind {
        QString tword;        // Tword.lb: "custom" or "cp"
        QString singleTable;  // the chosen row's table
        QString singleKey;
        QString childColumn;  // how child rows point to the chosen row
        QString childValue;
    };
    void fill(TemplateDocument &document, const Kind &kind);
    QString writeCopy(const QString &templatePath, const Kind &kind);

    Connection &m_templateDb;
    Connection &m_mainDb;
};

} // namespace qen::templates
