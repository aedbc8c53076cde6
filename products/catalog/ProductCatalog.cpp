#include "ProductCatalog.h"

#include "store/Dataset.h"

#include <QHash>

namespace qen::ProductCatalog {
namespace {
// The store compares text with SQLite's NOCASE: only the letters A to Z fold.
QString nocaseKey(const QString &text)
{
    QString key = text;
    for (QChar &c : key)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return key;
}
} // namespace

QString allProducts()
{
    return QStringLiteral("select * from cp");
}

QString searchStatement()
{
    return QStringLiteral("select * from cp where cpname like '%' || ? || '%' "
                          "or cpbh like '%' || ? || '%' or cpjg like '%' || ? || '%'");
}

QVariantList searchValues(const QString &text)
{
    return {text, text, text};
}

QString byNameStatement()
{
    return QStringLiteral("select * from cp where cpname=?");
}

QString documentsStatement()
{
    return QStringLiteral("select * from fileb where cid=?");
}

QString allDealsStatement()
{
    return QStringLiteral("select * from gmcp order by datekey(cjdate) desc");
}

QString productDealsStatement()
{
    return QStringLiteral("select * from gmcp where gmcp=?");
}

ProductRow ProductRow::read(const Dataset &cp)
{
    ProductRow r;
    r.cpfl = cp.fieldText(QStringLiteral("cpfl"));
    r.cpname = cp.fieldText(QStringLiteral("cpname"));
    r.cpbh = cp.fieldText(QStringLiteral("cpbh"));
    r.cpjg = cp.fieldText(QStringLiteral("cpjg"));
    r.cpjgb = cp.fieldText(QStringLiteral("cpjgb"));
    r.cpjs = cp.fieldText(QStringLiteral("cpjs"));
    r.cpcs = cp.fieldText(QStringLiteral("cpcs"));
    r.cpfx = cp.fieldText(QStringLiteral("cpfx"));
    r.img1 = cp.fieldText(QStringLiteral("img1"));
    r.img2 = cp.fieldText(QStringLiteral("img2"));
    return r;
}

void ProductRow::write(Dataset &cp) const
{
    try {
        cp.setField(QStringLiteral("cpfl"), cpfl);
        cp.setField(QStringLiteral("cpname"), cpname);
        cp.setField(QStringLiteral("cpbh"), cpbh);
        cp.setField(QStringLiteral("cpjg"), cpjg);
        cp.setField(QStringLiteral("cpjgb"), cpjgb);
        cp.setField(QStringLiteral("cpjs"), cpjs);
        cp.setField(QStringLiteral("cpcs"), cpcs);
        cp.setField(QStringLiteral("cpfx"), cpfx);
        cp.setField(QStringLiteral("img1"), img1);
        cp.setField(QStringLiteral("img2"), img2);
        cp.post();
    } catch (...) {
        cp.cancel();
        throw;
    }
}

std::vector<CategoryNode> categoryTree(Connection &connection, const QStringList &categories)
{
    // One pass over the products instead of one statement per category.
    Dataset products(&connection, QStringLiteral("cpTree"));
    products.setCommandText(QStringLiteral("select cpfl, cpname from cp where cpfl is not null order by qenid"));
    products.open();
    QHash<QString, QStringList> byCategory;
    for (int row = 0; row < products.recordCount(); ++row)
        byCategory[nocaseKey(products.text(row, 0))] << products.text(row, 1);

    std::vector<CategoryNode> tree;
    tree.reserve(size_t(categories.size()));
    for (const QString &name : categories)
        tree.push_back({name, byCategory.value(nocaseKey(name))});
    return tree;
}

} // namespace qen::ProductCatalog
