#include "ProductCatalog.h"

#include "store/Dataset.h"

#include <cstdint>
#include <string>
#include <string_view>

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

char foldByte(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// Category names to groups, looked up with a product row's category bytes as they lie in the
// statement, folded on the fly: a general hash map (hashing, then comparing a copy) costs about
// as much as reading the row itself.
class GroupIndex
{
public:
    explicit GroupIndex(size_t keys)
    {
        size_t size = 16;
        while (size < keys * 2)
            size <<= 1;
        m_slots.resize(size);
    }

    // The group of a folded key, adding it with the given group when new.
    int insert(std::string_view folded, int group)
    {
        Slot &slot = find(folded, hashOf(folded));
        if (slot.group < 0)
            slot = {folded, hashOf(folded), group};
        return slot.group;
    }

    // The group of a stored category, or -1.
    int groupOf(std::string_view raw) const
    {
        return const_cast<GroupIndex *>(this)->find(raw, hashOf(raw)).group;
    }

private:
    struct Slot {
        std::string_view key;   // folded
        uint32_t hash = 0;
        int group = -1;
    };

    static uint32_t hashOf(std::string_view text)
    {
        uint32_t h = 2166136261u;   // FNV-1a
        for (char c : text)
            h = (h ^ uint8_t(foldByte(c))) * 16777619u;
        return h;
    }

    static bool sameFolded(std::string_view raw, std::string_view folded)
    {
        if (raw.size() != folded.size())
            return false;
        for (size_t i = 0; i < raw.size(); ++i)
            if (foldByte(raw[i]) != folded[i])
                return false;
        return true;
    }

    Slot &find(std::string_view raw, uint32_t hash)
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot &slot = m_slots[i];
            if (slot.group < 0 || (slot.hash == hash && sameFolded(raw, slot.key)))
                return slot;
        }
    }

    std::vector<Slot> m_slots;
};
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

void CategoryTree::read(Connection &connection, const QStringList &categories)
{
    m_names = categories;
    m_groupOf.clear();
    m_groupSize.clear();
    m_products.clear();
    m_bytes.clear();

    // Groups are keyed by the folded UTF-8 bytes, so a product row costs no conversion and no
    // allocation.
    std::vector<std::string> folded;
    folded.reserve(size_t(categories.size()));
    for (const QString &name : categories)
        folded.push_back(nocaseKey(name).toStdString());
    GroupIndex groups(folded.size());
    m_groupOf.reserve(folded.size());
    for (const std::string &key : folded) {
        const int group = groups.insert(key, int(m_groupSize.size()));
        if (group == int(m_groupSize.size()))
            m_groupSize.push_back(0);
        m_groupOf.push_back(group);
    }
    if (m_groupOf.empty())
        return;

    const QString sql = QStringLiteral("select cpfl, cpname from cp where cpfl is not null order by qenid");
    sqlite3_stmt *stmt = connection.prepare(sql);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto *category = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        const int group = groups.groupOf({category, size_t(sqlite3_column_bytes(stmt, 0))});
        if (group < 0)
            continue;   // a category no longer listed: such products show only in the grid
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
        const int length = name ? sqlite3_column_bytes(stmt, 1) : 0;
        m_products.push_back({group, int(m_bytes.size()), length});
        if (length > 0)
            m_bytes.append(name, length);
        ++m_groupSize[size_t(group)];
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        connection.fail(sql);
}

QStringList CategoryTree::products(int category) const
{
    const int group = m_groupOf[size_t(category)];
    QStringList names;
    names.reserve(m_groupSize[size_t(group)]);
    for (const Product &p : m_products)
        if (p.group == group)
            names << QString::fromUtf8(m_bytes.data() + p.offset, p.length);
    return names;
}

} // namespace qen::ProductCatalog
