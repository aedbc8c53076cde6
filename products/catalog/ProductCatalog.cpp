#include "ProductCatalog.h"

#include "store/Dataset.h"

#include <QHash>

#include <sqlite3.h>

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

QString columnText(sqlite3_stmt *stmt, int col)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt, col)) : QString();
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
    // One pass over the products instead of one statement per category, read straight off the
    // statement: the tree needs each row once, so nothing is kept beyond the names.
    const QString sql = QStringLiteral("select cpfl, cpname from cp where cpfl is not null order by qenid");
    sqlite3_stmt *stmt = connection.prepare(sql);
    QHash<QString, QStringList> byCategory;
    QString lastCategory;
    QStringList *lastList = nullptr;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QString category = columnText(stmt, 0);
        // Products of one category often follow each other: skip the look-up then.
        if (!lastList || category != lastCategory) {
            lastCategory = category;
            lastList = &byCategory[nocaseKey(category)];
        }
        lastList->append(columnText(stmt, 1));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        connection.fail(sql);

    std::vector<CategoryNode> tree;
    tree.reserve(size_t(categories.size()));
    for (const QString &name : categories)
        tree.push_back({name, byCategory.value(nocaseKey(name))});
    return tree;
}

} // namespace qen::ProductCatalog
