#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <string>
#include <vector>

namespace qen {

class Connection;
class Dataset;

// What the product windows ask of the store, without widgets.
namespace ProductCatalog {

QString allProducts();        // "select * from cp"
// The quick search: the text anywhere in the name, number or price ("%" and "_" stay wildcards);
// bind searchValues(text).
QString searchStatement();
QVariantList searchValues(const QString &text);
// One product by name, for the category tree; bind the name.
QString byNameStatement();
// A product's documents in `fileb`; bind the product's key.
QString documentsStatement();
// All deals newest first, and the deals of one product by its name (bind the name).
QString allDealsStatement();
QString productDealsStatement();

// A product row as the record dialog shows it.
struct ProductRow {
    QString cpfl, cpname, cpbh, cpjg, cpjgb, cpjs, cpcs, cpfx, img1, img2;

    static ProductRow read(const Dataset &cp);
    // Assigns the ten columns to the row being appended or edited and posts it; a refused post
    // leaves no half-written row.
    void write(Dataset &cp) const;
};

// The category tree as read at a refresh: every `cfl` row in table order, each with the names of
// the products whose category equals it (letter case ignored as the store compares text), in
// table order. Two plain statements read it; the names stay the store's UTF-8 until a category is
// opened, as most never are.
class CategoryTree
{
public:
    // Replaces what was read before; the buffers are kept, so a refresh writes no fresh memory.
    void read(Connection &connection);

    int size() const { return int(m_names.size()); }
    const QString &name(int category) const { return m_names[category]; }
    bool hasProducts(int category) const { return m_groupSize[size_t(m_groupOf[size_t(category)])] > 0; }
    QStringList products(int category) const;

private:
    struct Product {
        int group;
        unsigned end;   // of the name in m_bytes; it starts where the one before ends
    };
    QStringList m_names;
    std::vector<int> m_groupOf;     // per category: categories equal but for case share a group
    std::vector<int> m_groupSize;   // products per group
    std::vector<Product> m_products;
    std::string m_bytes;            // the product names, one after another
};

} // namespace ProductCatalog
} // namespace qen
