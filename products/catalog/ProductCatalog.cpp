#include "ProductCatalog.h"

#include "data/TDATA1.h"
#include "store/Dataset.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace qen::ProductCatalog {
namespace {
// The store compares text with SQLite's NOCASE: only the letters A to Z fold.
void foldAscii(std::string &text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
}

// Eight bytes at a time with the letters A to Z folded: a high bit marks each byte from 'A' to
// 'Z'; the bytes of other characters in UTF-8 have their own high bit set and stay as they are.
uint64_t foldWord(uint64_t w)
{
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t high = 0x8080808080808080ull;
    const uint64_t low = w & ~high;
    const uint64_t fromA = low + (0x80 - 'A') * ones;
    const uint64_t pastZ = low + (0x80 - 'Z' - 1) * ones;
    return w | ((fromA & ~pastZ & ~w & high) >> 2);
}

uint64_t load8(const char *p)
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The bytes from `at` to the end (fewer than eight) as one word, zeros above them.
uint64_t tailWord(std::string_view text, size_t at)
{
    const size_t n = text.size() - at;
    if constexpr (std::endian::native == std::endian::little) {
        if (text.size() >= 8)   // the last eight bytes, those before `at` shifted out
            return load8(text.data() + text.size() - 8) >> (8 * (8 - n));
    }
    uint64_t w = 0;
    std::memcpy(&w, text.data() + at, n);
    return w;
}

// Category names to groups, looked up with a product row's category bytes as they lie in the
// statement, folded on the fly: a general hash map (hashing, then comparing a folded copy) costs
// a good part of what reading the row itself costs.
class GroupIndex
{
public:
    explicit GroupIndex(size_t keys)
    {
        int bits = 4;
        while ((size_t(1) << bits) < keys * 2)
            ++bits;
        m_slots.resize(size_t(1) << bits);
        m_shift = 64 - bits;
    }

    // The group of a folded key, adding it with the given group when new.
    int insert(std::string_view folded, int group)
    {
        const uint64_t hash = hashOf(folded);
        Slot &slot = m_slots[slotOf(folded, hash)];
        if (slot.group < 0)
            slot = {folded, hash, group};
        return slot.group;
    }

    // The group of a stored category, or -1.
    int groupOf(std::string_view raw) const
    {
        return m_slots[slotOf(raw, hashOf(raw))].group;
    }

private:
    struct Slot {
        std::string_view key;   // folded
        uint64_t hash = 0;
        int group = -1;
    };

    static uint64_t hashOf(std::string_view raw)
    {
        constexpr uint64_t mul = 0x9E3779B97F4A7C15ull;
        uint64_t h = raw.size() * mul;
        size_t i = 0;
        for (; i + 8 <= raw.size(); i += 8)
            h = (h ^ foldWord(load8(raw.data() + i))) * mul;
        if (i < raw.size())
            h = (h ^ foldWord(tailWord(raw, i))) * mul;
        return h;
    }

    static bool sameFolded(std::string_view raw, std::string_view folded)
    {
        if (raw.size() != folded.size())
            return false;
        size_t i = 0;
        for (; i + 8 <= raw.size(); i += 8)
            if (foldWord(load8(raw.data() + i)) != load8(folded.data() + i))
                return false;
        return i == raw.size() || foldWord(tailWord(raw, i)) == tailWord(folded, i);
    }

    // The key's slot, or the empty one where it would go.
    size_t slotOf(std::string_view raw, uint64_t hash) const
    {
        // The product's high bits depend on every byte; its low bits on the first ones only.
        const size_t mask = m_slots.size() - 1;
        for (size_t i = size_t(hash >> m_shift);; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (slot.group < 0 || (slot.hash == hash && sameFolded(raw, slot.key)))
                return i;
        }
    }

    std::vector<Slot> m_slots;
    int m_shift = 60;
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
    return TDATA1::allDealsSql();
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

void CategoryTree::read(Connection &connection)
{
    m_names.clear();
    m_groupOf.clear();
    m_groupSize.clear();
    m_products.clear();
    m_bytes.clear();

    // Groups are keyed by the folded UTF-8 bytes, so a product row costs no conversion and no
    // allocation.
    std::vector<std::string> folded;
    const QString categorySql = QStringLiteral("select fl from cfl order by qenid");
    sqlite3_stmt *stmt = connection.prepare(categorySql);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        const int length = name ? sqlite3_column_bytes(stmt, 0) : 0;
        m_names << QString::fromUtf8(name, length);
        foldAscii(folded.emplace_back(name ? name : "", size_t(length)));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        connection.fail(categorySql);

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
    stmt = connection.prepare(sql);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto *category = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        const int group = groups.groupOf({category, size_t(sqlite3_column_bytes(stmt, 0))});
        if (group < 0)
            continue;   // a category no longer listed: such products show only in the grid
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
        const int length = name ? sqlite3_column_bytes(stmt, 1) : 0;
        if (length > 0)
            m_bytes.append(name, size_t(length));
        m_products.push_back({group, unsigned(m_bytes.size())});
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
    unsigned start = 0;
    for (const Product &p : m_products) {
        if (p.group == group)
            names << QString::fromUtf8(m_bytes.data() + start, qsizetype(p.end - start));
        start = p.end;
    }
    return names;
}

} // namespace qen::ProductCatalog
