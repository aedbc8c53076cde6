#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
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

// The category tree: every `cfl` row in order, each with the names of the products whose
// category equals it (letter case ignored as the store compares text), in table order.
struct CategoryNode {
    QString name;
    QStringList products;
};
std::vector<CategoryNode> categoryTree(Connection &connection, const QStringList &categories);

} // namespace ProductCatalog
} // namespace qen
