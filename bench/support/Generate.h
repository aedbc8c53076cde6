#pragma once

// Generated data for every benchmark, shaped like a salesperson's years of work: every column of
// every row filled with Chinese text of the lengths people type, categories used unevenly (a few
// hold most customers), a fifth of the customers holding most of the deals, visits of the shipped
// visit categories, 20,000 products in 300 categories and 100,000 ledger entries. At 100,000
// customers the main file is about 500 MB (rows of about 4.9 KB, most of them in overflow pages),
// which is what decides the cost of a full scan; at 1,000,000 (`./setup.sh bench large`) 5 GB.
//
// Written through the C API with one prepared statement per table: 100,000 customers take a few
// seconds, so a benchmark can make its database once per process.
#include "settings/ProgramFolder.h"
#include "store/Connection.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <functional>
#include <vector>

namespace qen::bench {

// A small, fast, seeded generator: the data must be the same in every run and every process.
class Rng
{
public:
    explicit Rng(uint64_t seed) : m_s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next()
    {
        m_s ^= m_s >> 12;
        m_s ^= m_s << 25;
        m_s ^= m_s >> 27;
        return m_s * 0x2545F4914F6CDD1Dull;
    }
    int bounded(int n) { return int(next() % uint64_t(n)); }
    bool chance(int percent) { return bounded(100) < percent; }

private:
    uint64_t m_s;
};

// The eleven years of work the customers, deals and visits fall in: up to this year, so the
// steps that count this year's rows (今年统计, running goals) meet as many as a user meets.
constexpr int WorkYears = 11;
inline int firstWorkYear() { return QDate::currentDate().year() - WorkYears + 1; }

namespace detail {

// Every character three bytes in UTF-8, so a slice at a multiple of three is whole text.
inline const QByteArray &corpus()
{
    static const QByteArray text = QStringLiteral(
        "客户性格开朗喜欢打高尔夫球注重细节做事谨慎对价格比较敏感喜欢喝茶爱好书法经常出差周末有空关注产品质量和售后服务"
        "决策果断重视长期合作公司规模中等年销售额稳定增长采购流程规范需要三家比价负责人更换频繁需要重新建立关系"
        "上次拜访时提到明年扩大生产线希望我们提供更优惠的报价孩子在读高中明年高考妻子在银行工作父母住在老家"
        "毕业于北京大学经济管理专业曾在外资企业工作多年擅长谈判不喜欢被推销喜欢直接讨论方案和数据"
        "对竞争对手的产品评价一般认为交货期太长服务响应慢我们的优势是本地仓库和技术支持团队"
        "每年春节前后采购量最大中秋节习惯送月饼给合作伙伴喜欢钓鱼和登山偶尔打羽毛球不抽烟少量饮酒"
        "办公室在开发区新大楼十八层停车方便上午比较忙下午三点以后方便见面最好提前一天电话预约"
        "财务付款周期六十天需要增值税专用发票合同由法务部门审核签字流程大约两周预算每年十月制定"
        "介绍新产品带上样品和报价单演示安装过程邀请参观工厂安排技术交流会回访使用情况收集改进意见"
        "华东地区销售经理分管采购和物流两个部门手下有十二个人直接向总经理汇报在公司工作已经八年").toUtf8();
    return text;
}

inline const char *const Surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱",
                                       "胡", "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯"};
inline const char *const Given[] = {"伟", "芳", "娜", "秀英", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰",
                                    "娟", "涛", "明", "超", "秀兰", "霞", "平", "刚", "桂英", "建华", "志强", "丹", "海燕", "鹏"};
inline const char *const Cities[] = {"北京", "上海", "广州", "深圳", "杭州", "成都", "武汉", "南京", "西安", "重庆",
                                     "苏州", "天津", "长沙", "郑州", "青岛", "宁波"};
inline const char *const Trades[] = {"科技", "贸易", "实业", "电子", "建材", "食品", "物流", "医药", "机械", "文化",
                                     "化工", "纺织", "汽车配件", "包装", "环保", "信息技术"};
inline const char *const Titles[] = {"总经理", "采购经理", "销售总监", "财务主管", "技术工程师", "办公室主任", "副总裁", "项目经理"};
inline const char *const Products[] = {"工业传感器", "数控机床配件", "办公软件授权", "服务器维护", "包装材料", "液压泵",
                                       "节能灯具", "安全防护服", "打印耗材", "空气净化设备", "物流软件", "精密轴承"};
inline const char *const Currencies[] = {"人民币", "美元", "港币", "欧元"};
inline const char *const VisitKinds[] = {"拜访", "电话回访", "上门演示", "商务宴请", "售后服务"};
inline const char *const EventNames[] = {"生日", "结婚纪念日", "公司周年庆", "孩子生日", "春节问候", "合同到期"};
inline const char *const Priorities[] = {"普通", "重要", "优先"};
inline const char *const Days[] = {"一天", "二天", "三天"};

template <typename T, size_t N>
inline QByteArray pick(Rng &r, T (&a)[N]) { return QByteArray(a[r.bounded(int(N))]); }

inline QByteArray dateText(Rng &r, int fromYear, int years)
{
    return QByteArray::number(fromYear + r.bounded(years)) + '-' + QByteArray::number(1 + r.bounded(12)) + '-'
        + QByteArray::number(1 + r.bounded(28));
}

inline void exec(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString message = QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        throw DbError(message);
    }
}

// One insert statement with its values bound as text, stepped per row.
class Inserter
{
public:
    Inserter(sqlite3 *db, const QString &table, const QStringList &columns) : m_db(db)
    {
        const QStringList marks(columns.size(), QStringLiteral("?"));
        const QByteArray sql = QStringLiteral("insert into %1 (%2) values (%3)")
                                   .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                                   .toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Inserter() { sqlite3_finalize(m_stmt); }
    void row(const std::vector<QByteArray> &values)
    {
        for (size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(m_stmt, int(i) + 1, values[i].constData(), int(values[i].size()), SQLITE_TRANSIENT);
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_reset(m_stmt);
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// A bulk write: one transaction, no waiting for the disk (the file is thrown away anyway).
class BulkWrite
{
public:
    explicit BulkWrite(Connection &conn) : m_db(conn.handle())
    {
        exec(m_db, "pragma synchronous=off");
        exec(m_db, "begin");
    }
    ~BulkWrite()
    {
        sqlite3_exec(m_db, m_done ? "commit" : "rollback", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "pragma wal_checkpoint(truncate)", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "pragma synchronous=normal", nullptr, nullptr, nullptr);
    }
    void commit() { m_done = true; }
    sqlite3 *db() const { return m_db; }

private:
    sqlite3 *m_db;
    bool m_done = false;
};

} // namespace detail

// Text of `chars` Chinese characters, a slice of the corpus.
inline QByteArray chineseText(Rng &r, int chars)
{
    const QByteArray &c = detail::corpus();
    const int total = int(c.size() / 3);
    chars = std::min(chars, total);
    const int from = r.bounded(total - chars + 1);
    return c.mid(from * 3, chars * 3);
}

// The customer with key `key` always has the same name, so deals, visits and events copy it.
inline QByteArray customerName(qint64 key)
{
    Rng r(uint64_t(key) * 7919u + 17u);
    return detail::pick(r, detail::Surnames) + detail::pick(r, detail::Given);
}

// A fifth of the customers (every fifth key) hold most of the deals.
inline bool isBusyCustomer(qint64 key) { return key % 5 == 1; }

// Categories used unevenly: the weight of category i is 1/(i+1), so the first holds about a
// quarter of the customers and the last few a handful each.
class SkewedPick
{
public:
    explicit SkewedPick(int n)
    {
        double sum = 0;
        for (int i = 0; i < n; ++i)
            m_cumulative.push_back(sum += 1.0 / (i + 1));
        for (double &c : m_cumulative)
            c /= sum;
    }
    int pick(Rng &r) const
    {
        const double u = double(r.next() >> 11) / double(1ull << 53);
        return int(std::lower_bound(m_cumulative.begin(), m_cumulative.end(), u) - m_cumulative.begin());
    }

private:
    std::vector<double> m_cumulative;
};

inline QByteArray categoryName(int i) { return QByteArray("客户分类") + QByteArray::number(i + 1); }
constexpr int CustomerCategories = 30;

// The text of one customer column; the key decides the name, the category and the deal flag.
inline QByteArray customerValue(Rng &r, const QString &column, qint64 key, const SkewedPick &categories)
{
    using namespace detail;
    const QString c = column.toLower();
    if (c == QLatin1String("name"))
        return customerName(key);
    if (c == QLatin1String("nickname"))
        return QByteArray("小") + pick(r, Given);
    if (c == QLatin1String("zhicheng") || c == QLatin1String("szzw"))
        return pick(r, Titles);
    if (c == QLatin1String("compname") || c == QLatin1String("gsmc"))
        return pick(r, Cities) + pick(r, Trades) + "有限公司";
    if (c == QLatin1String("compadd") || c == QLatin1String("homeadd") || c == QLatin1String("gsdz"))
        return pick(r, Cities) + "市" + chineseText(r, 4 + r.bounded(8)) + "路" + QByteArray::number(1 + r.bounded(999)) + "号";
    if (c == QLatin1String("sj"))
        return "13" + QByteArray::number(100000000 + (key * 7919) % 899999999);
    if (c.startsWith(QLatin1String("phone")))
        return '0' + QByteArray::number(10 + r.bounded(900)) + '-' + QByteArray::number(20000000 + r.bounded(79999999));
    if (c == QLatin1String("email"))
        return "customer" + QByteArray::number(key) + "@example.com";
    if (c == QLatin1String("yb"))
        return QByteArray::number(100000 + r.bounded(800000));
    if (c == QLatin1String("fcs") || c == QLatin1String("high") || c == QLatin1String("weight"))
        return QByteArray::number(c == QLatin1String("fcs") ? r.bounded(100) : 50 + r.bounded(140));
    if (c == QLatin1String("sex"))
        return key % 2 ? "男" : "女";
    if (c == QLatin1String("bmp"))
        return key % 2 ? "QvLogoB.jpg" : "QvLogoG.jpg";
    if (c == QLatin1String("sfcj"))
        return isBusyCustomer(key) || r.chance(22) ? "1" : "0";
    if (c == QLatin1String("fl"))
        return categoryName(categories.pick(r));
    if (c == QLatin1String("jiguan"))
        return pick(r, Cities);
    // The row's creation date; rows the Excel import made have none.
    if (c == QLatin1String("bornadd"))
        return r.chance(2) ? QByteArray() : dateText(r, firstWorkYear(), WorkYears);
    if (c == QLatin1String("chushi") || c == QLatin1String("fschooltime") || c == QLatin1String("sgsj")
        || c == QLatin1String("rg") || c == QLatin1String("jhjlr") || c == QLatin1String("cz"))
        return dateText(r, 1960, 60);
    if (c == QLatin1String("isdegree") || c == QLatin1String("sfgw") || c == QLatin1String("sfrz")
        || c == QLatin1String("sffdh") || c == QLatin1String("sfxy") || c == QLatin1String("sfxgbxg")
        || c == QLatin1String("sftbzy") || c == QLatin1String("sfrzsqhd"))
        return r.bounded(2) ? "是" : "否";
    // The questionnaire's answers: a few words to a couple of sentences.
    return chineseText(r, 4 + r.bounded(23));
}

// The customer categories of the desktop's tree (table fl of the main file).
inline void generateCategories(Connection &conn, int n = CustomerCategories)
{
    detail::BulkWrite bulk(conn);
    detail::exec(bulk.db(), "delete from fl");
    detail::Inserter ins(bulk.db(), QStringLiteral("fl"), {QStringLiteral("fl")});
    for (int i = 0; i < n; ++i)
        ins.row({categoryName(i)});
    bulk.commit();
}

// Fills Customer with n rows, every column; keys follow on from those already there.
inline void generateCustomers(Connection &conn, int n)
{
    if (conn.scalar(QStringLiteral("select count(*) from fl")).toInt() == 0)
        generateCategories(conn);
    QStringList cols;
    for (const auto &c : conn.columns(QStringLiteral("Customer")))
        if (!c.isKey)
            cols << c.name;
    const qint64 firstKey = conn.scalar(QStringLiteral("select coalesce(max(qenid), 0) + 1 from Customer")).toLongLong();
    const SkewedPick categories(CustomerCategories);
    Rng rng(42);
    detail::BulkWrite bulk(conn);
    detail::Inserter ins(bulk.db(), QStringLiteral("Customer"), cols);
    std::vector<QByteArray> values(size_t(cols.size()));
    for (int i = 0; i < n; ++i) {
        for (qsizetype c = 0; c < cols.size(); ++c)
            values[size_t(c)] = customerValue(rng, cols[c], firstKey + i, categories);
        ins.row(values);
    }
    bulk.commit();
}

// A customer key among 1..customers: four deals in five go to the busy fifth.
inline qint64 dealCustomer(Rng &r, int customers)
{
    if (customers >= 5 && r.chance(80))
        return 1 + 5 * qint64(r.bounded(customers / 5));
    return 1 + r.bounded(customers);
}

// n deals of the first `customers` customers, every column filled.
inline void generateDeals(Connection &conn, int n, int customers)
{
    using namespace detail;
    Rng rng(7);
    BulkWrite bulk(conn);
    Inserter ins(bulk.db(), QStringLiteral("gmcp"),
                 QStringList{"name", "cid", "cjdate", "gmcp", "sl", "cjjg", "zjg", "cjbz", "fjxx"});
    for (int i = 0; i < n; ++i) {
        const qint64 cid = dealCustomer(rng, customers);
        const int qty = 1 + rng.bounded(50);
        const int price = 10 + rng.bounded(9990);
        ins.row({customerName(cid), QByteArray::number(cid), dateText(rng, firstWorkYear(), WorkYears), pick(rng, Products),
                 QByteArray::number(qty), QByteArray::number(price), QByteArray::number(qty * price),
                 pick(rng, Currencies), chineseText(rng, 6 + rng.bounded(40))});
    }
    bulk.commit();
}

// The visit categories the installer ships (table bffl of the main file), as a visit copies them.
inline std::vector<QByteArray> shippedVisitCategories(Connection &main)
{
    std::vector<QByteArray> names;
    sqlite3_stmt *stmt = main.prepare(QStringLiteral("select bffl from bffl order by qenid"));
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return names;
}

// n visit plans in the reminder file (tixing.mdb), of the shipped categories (a made-up few when
// none are given).
inline void generateVisits(Connection &tixing, int n, int customers, std::vector<QByteArray> categories = {})
{
    using namespace detail;
    if (categories.empty())
        categories.assign(std::begin(VisitKinds), std::end(VisitKinds));
    const SkewedPick category(int(categories.size()));
    Rng rng(9);
    BulkWrite bulk(tixing);
    Inserter ins(bulk.db(), QStringLiteral("bf"),
                 QStringList{"cid", "custom", "bffl", "bfdate", "hour", "fen", "bfmd", "bftx", "bftian", "sfbf", "bfjl"});
    for (int i = 0; i < n; ++i) {
        const qint64 cid = dealCustomer(rng, customers);
        ins.row({QByteArray::number(cid), customerName(cid), categories[size_t(category.pick(rng))], dateText(rng, firstWorkYear(), WorkYears),
                 QByteArray::number(8 + rng.bounded(10)), QByteArray::number(rng.bounded(12) * 5),
                 chineseText(rng, 4 + rng.bounded(10)), rng.bounded(2) ? "1" : "0", pick(rng, Days),
                 rng.chance(70) ? "是" : "否", chineseText(rng, 10 + rng.bounded(60))});
    }
    bulk.commit();
}

// n customer events in the reminder file; one in five recurs on its lunar date.
inline void generateEvents(Connection &tixing, int n, int customers)
{
    using namespace detail;
    static const char *const LunarDays[] = {"正月初一", "二月初二", "三月十五", "五月初五", "八月十五", "九月初九", "十月廿四", "腊月廿三"};
    Rng rng(11);
    BulkWrite bulk(tixing);
    Inserter ins(bulk.db(), QStringLiteral("sj"),
                 QStringList{"cun", "cid", "fl", "tx", "yxj", "bz", "txdate", "ll", "sfll"});
    for (int i = 0; i < n; ++i) {
        const qint64 cid = 1 + rng.bounded(customers);
        const bool lunar = rng.chance(20);
        ins.row({customerName(cid), QByteArray::number(cid), pick(rng, EventNames), rng.bounded(2) ? "是" : "否",
                 pick(rng, Priorities), chineseText(rng, 4 + rng.bounded(30)), dateText(rng, 1960, 60),
                 lunar ? pick(rng, LunarDays) : QByteArray(), lunar ? "是" : "否"});
    }
    bulk.commit();
}

inline QByteArray productCategoryName(int i)
{
    return QByteArray(detail::Products[size_t(i) % std::size(detail::Products)]) + QByteArray::number(i / int(std::size(detail::Products)) + 1) + "系列";
}

// n products in `categories` product categories used unevenly, every column filled.
inline void generateProducts(Connection &conn, int n, int categories = 300)
{
    using namespace detail;
    Rng rng(13);
    BulkWrite bulk(conn);
    exec(bulk.db(), "delete from cfl");
    {
        Inserter cats(bulk.db(), QStringLiteral("cfl"), {QStringLiteral("fl")});
        for (int i = 0; i < categories; ++i)
            cats.row({productCategoryName(i)});
    }
    const SkewedPick category(categories);
    Inserter ins(bulk.db(), QStringLiteral("cp"),
                 QStringList{"cpname", "cpbh", "cpjg", "cpjgb", "cpfl", "img1", "img2", "cpjs", "cpfx", "cpcs"});
    for (int i = 0; i < n; ++i) {
        const QByteArray kind = productCategoryName(category.pick(rng));
        ins.row({kind + QByteArray::number(i + 1) + "型", "CP-" + QByteArray::number(10000 + i),
                 QByteArray::number(10 + rng.bounded(9990)), pick(rng, Currencies), kind, QByteArray(), QByteArray(),
                 chineseText(rng, 20 + rng.bounded(60)), chineseText(rng, 10 + rng.bounded(40)),
                 chineseText(rng, 10 + rng.bounded(40))});
    }
    bulk.commit();
}

// n ledger entries (szdata.mdb) over five years, of the shipped categories and accounts, with a
// few dozen counterparties; income in 流入, expenses in 流出, the other amount empty.
inline void generateLedger(Connection &ledger, int n)
{
    using namespace detail;
    struct Kind { QByteArray name; QByteArray level; };
    std::vector<Kind> kinds;
    std::vector<QByteArray> accounts;
    {
        sqlite3_stmt *stmt = ledger.prepare(QStringLiteral("select 收支类型, fl from 收支类型 order by qenid"));
        while (sqlite3_step(stmt) == SQLITE_ROW)
            kinds.push_back({reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                             reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1))});
        sqlite3_finalize(stmt);
        stmt = ledger.prepare(QStringLiteral("select 帐户 from 收支帐户 order by qenid"));
        while (sqlite3_step(stmt) == SQLITE_ROW)
            accounts.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    if (kinds.empty() || accounts.empty())
        throw DbError(QStringLiteral("the ledger file has no shipped categories"));
    Rng rng(17);
    BulkWrite bulk(ledger);
    std::vector<QByteArray> parties;
    {
        Inserter ins(bulk.db(), QStringLiteral("收支往来单位"), {QStringLiteral("往来单位")});
        for (int i = 0; i < 40; ++i) {
            parties.push_back(pick(rng, Cities) + pick(rng, Trades) + "有限公司");
            ins.row({parties.back()});
        }
    }
    const SkewedPick kind(int(kinds.size())), party(int(parties.size()));
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(bulk.db(),
                           "insert into 收支表 (时间, 活动类型, 往来单位, 帐户, 经办人, 流入, 流出, 说明, fl)"
                           " values (?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &stmt, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(bulk.db())));
    for (int i = 0; i < n; ++i) {
        const Kind &k = kinds[size_t(kind.pick(rng))];
        const QByteArray values[] = {dateText(rng, 2021, 5), k.name, parties[size_t(party.pick(rng))],
                                     accounts[size_t(rng.bounded(int(accounts.size())))],
                                     pick(rng, Surnames) + pick(rng, Given), chineseText(rng, 4 + rng.bounded(30)), k.level};
        const int textColumns[] = {1, 2, 3, 4, 5, 8, 9};
        for (int c = 0; c < 7; ++c)
            sqlite3_bind_text(stmt, textColumns[c], values[c].constData(), int(values[c].size()), SQLITE_TRANSIENT);
        const double amount = double(100 + rng.bounded(5000000)) / 100.0;
        const bool income = k.level == "1";
        sqlite3_bind_null(stmt, income ? 7 : 6);
        sqlite3_bind_double(stmt, income ? 6 : 7, amount);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(bulk.db()));
            sqlite3_finalize(stmt);
            throw DbError(message);
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    bulk.commit();
}

// The sizes of a generated program folder: by default the measured 100,000-customer one.
// Deals and visits are as many as customers and events a tenth, at every size.
struct DataSizes {
    int customers = 100000;
    int deals = 100000;
    int visits = 100000;
    int events = 10000;
    int products = 20000;
    int productCategories = 300;
    int ledgerEntries = 100000;

    static DataSizes forCustomers(int customers)
    {
        DataSizes s;
        s.customers = s.deals = s.visits = customers;
        s.events = customers / 10;
        return s;
    }
    // Names what a reused folder holds; the version changes with what the generator writes.
    QByteArray signature() const
    {
        constexpr int GeneratorVersion = 3;
        return "v" + QByteArray::number(GeneratorVersion) + ' ' + QByteArray::number(firstWorkYear()) + ' ' + QByteArray::number(customers) + ' ' + QByteArray::number(deals) + ' ' + QByteArray::number(visits) + ' '
            + QByteArray::number(events) + ' ' + QByteArray::number(products) + ' ' + QByteArray::number(productCategories)
            + ' ' + QByteArray::number(ledgerEntries);
    }
};

// How many customers a benchmark's generated folder holds: QEN_BENCH_CUSTOMERS when set
// (`./setup.sh bench large` sets 1,000,000), else `fallback`.
inline int benchCustomers(int fallback = 100000)
{
    const int n = qEnvironmentVariableIntValue("QEN_BENCH_CUSTOMERS");
    return n > 0 ? n : fallback;
}

// "100,000" for the benchmarks' row titles.
inline QByteArray groupedCount(qint64 n)
{
    QByteArray digits = QByteArray::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, ',');
    return digits;
}

// QEN_BENCH_KEEP=1 keeps a benchmark's program folders, for profiling one child run.
inline void keepFoldersWhenAsked(QTemporaryDir &empty, QTemporaryDir &full)
{
    if (!qEnvironmentVariableIntValue("QEN_BENCH_KEEP"))
        return;
    empty.setAutoRemove(false);
    full.setAutoRemove(false);
    std::printf("folders kept: %s %s\n", qPrintable(empty.path()), qPrintable(full.path()));
}

// Fills an installed program folder's main, reminder and ledger files; returns the main file's
// size in MB.
inline double fillProgramFolder(const QString &folder, const DataSizes &sizes = {})
{
    const QString before = ProgramFolder::path();
    ProgramFolder::setPath(folder);
    {
        Connection main, tixing, ledger;
        main.open(QStringLiteral("data/qendata.mdb"));
        tixing.open(QStringLiteral("data/tixing.mdb"));
        ledger.open(QStringLiteral("data/szdata.mdb"));
        generateCategories(main);
        generateCustomers(main, sizes.customers);
        generateDeals(main, sizes.deals, sizes.customers);
        generateProducts(main, sizes.products, sizes.productCategories);
        generateVisits(tixing, sizes.visits, sizes.customers, shippedVisitCategories(main));
        generateEvents(tixing, sizes.events, sizes.customers);
        generateLedger(ledger, sizes.ledgerEntries);
    }
    const double mb = QFileInfo(ProgramFolder::file(QStringLiteral("data/qendata.mdb"))).size() / 1e6;
    ProgramFolder::setPath(before);
    return mb;
}

// An installed program folder filled with `sizes`, which the benchmark only reads. With
// QEN_BENCH_DATA set (`./setup.sh bench large` sets build/bench-data) it is made once under that
// folder, one per size, and every later run of any benchmark reuses it: making a million
// customers takes minutes and 5 GB. `install` installs the program into a folder; it runs over a
// reused folder too, so its files are brought to the current schema. Otherwise the folder is
// made in `temp`. generatedSeconds gets the time spent generating (0 when reused).
inline QString filledProgramFolder(QTemporaryDir &temp, const DataSizes &sizes,
                                   const std::function<void(const QString &)> &install, double *generatedSeconds = nullptr)
{
    const QString cache = qEnvironmentVariable("QEN_BENCH_DATA");
    const QString folder = cache.isEmpty() ? temp.path() : cache + QStringLiteral("/customers-%1").arg(sizes.customers);
    const QString marker = folder + QStringLiteral("/bench-data-complete");
    QFile done(marker);
    if (!cache.isEmpty() && done.open(QIODevice::ReadOnly) && done.readAll() == sizes.signature()) {
        done.close();
        install(folder);
        if (generatedSeconds)
            *generatedSeconds = 0;
        return folder;
    }
    done.close();
    if (!cache.isEmpty()) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    QElapsedTimer t;
    t.start();
    install(folder);
    fillProgramFolder(folder, sizes);
    if (generatedSeconds)
        *generatedSeconds = t.elapsed() / 1000.0;
    if (!cache.isEmpty() && done.open(QIODevice::WriteOnly))
        done.write(sizes.signature());
    return folder;
}

} // namespace qen::bench
