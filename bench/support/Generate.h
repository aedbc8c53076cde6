#pragma once

// Generated data for the benchmarks: customers with every column filled with plausible text,
// and deals and visits that point at them.
#include "store/Connection.h"

#include <QRandomGenerator>
#include <QStringList>

namespace qen::bench {

const char *const Surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡", "郭"};
const char *const Given[] = {"伟", "芳", "娜", "秀英", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明", "超"};
const char *const Cities[] = {"北京", "上海", "广州", "深圳", "杭州", "成都", "武汉", "南京", "西安", "重庆"};
const char *const Trades[] = {"科技", "贸易", "实业", "电子", "建材", "食品", "物流", "医药", "机械", "文化"};
const char *const Phrases[] = {"性格开朗，喜欢打高尔夫球", "注重细节，做事谨慎", "对价格比较敏感", "喜欢喝茶，爱好书法",
                               "经常出差，周末有空", "关注产品质量和售后服务", "决策果断，重视长期合作"};

template <typename T, size_t N>
inline const char *pick(QRandomGenerator &r, T (&a)[N]) { return a[r.bounded(int(N))]; }

inline QString customerText(QRandomGenerator &r, const QString &column, int i)
{
    const QString c = column.toLower();
    if (c == QLatin1String("name"))
        return QString::fromUtf8(pick(r, Surnames)) + QString::fromUtf8(pick(r, Given));
    if (c == QLatin1String("compname"))
        return QString::fromUtf8(pick(r, Cities)) + QString::fromUtf8(pick(r, Trades)) + QStringLiteral("有限公司");
    if (c == QLatin1String("sj"))
        return QStringLiteral("13%1").arg(100000000 + i * 7 % 899999999, 9, 10, QLatin1Char('0'));
    if (c.startsWith(QLatin1String("phone")))
        return QStringLiteral("0%1-%2").arg(10 + r.bounded(900)).arg(20000000 + r.bounded(79999999));
    if (c == QLatin1String("email"))
        return QStringLiteral("user%1@example.com").arg(i);
    if (c == QLatin1String("fcs"))
        return QString::number(r.bounded(100));
    if (c == QLatin1String("sfcj"))
        return QString::number(r.bounded(2));
    if (c == QLatin1String("bornadd") || c == QLatin1String("sgsj") || c == QLatin1String("rg") || c == QLatin1String("jhjlr")
        || c == QLatin1String("fschooltime"))
        return QStringLiteral("%1-%2-%3").arg(1960 + r.bounded(60)).arg(1 + r.bounded(12)).arg(1 + r.bounded(28));
    if (c == QLatin1String("sex"))
        return r.bounded(2) ? QStringLiteral("男") : QStringLiteral("女");
    return QString::fromUtf8(pick(r, Phrases)).left(10 + r.bounded(4));
}

// Fills Customer with n rows in one transaction.
inline void generateCustomers(Connection &conn, int n)
{
    QStringList cols;
    for (const auto &c : conn.columns(QStringLiteral("Customer")))
        if (!c.isKey)
            cols << c.name;
    const QStringList marks(cols.size(), QStringLiteral("?"));
    const QString sql = QStringLiteral("insert into Customer (%1) values (%2)").arg(cols.join(','), marks.join(','));
    QRandomGenerator rng(42);
    Transaction tx(conn);
    for (int i = 0; i < n; ++i) {
        QVariantList values;
        for (const QString &c : cols)
            values << customerText(rng, c, i);
        conn.exec(sql, values);
    }
    tx.commit();
}

inline QString dateText(QRandomGenerator &r)
{
    return QStringLiteral("%1-%2-%3").arg(2015 + r.bounded(11)).arg(1 + r.bounded(12)).arg(1 + r.bounded(28));
}

// n deals of random customers among the first `customers` keys.
inline void generateDeals(Connection &conn, int n, int customers)
{
    QRandomGenerator rng(7);
    Transaction tx(conn);
    for (int i = 0; i < n; ++i) {
        const int cid = 1 + rng.bounded(customers);
        const int qty = 1 + rng.bounded(20);
        const int price = 10 + rng.bounded(990);
        conn.exec(QStringLiteral("insert into gmcp (name, cid, cjdate, gmcp, sl, cjjg, zjg, cjbz, fjxx) values (?,?,?,?,?,?,?,?,?)"),
                  {QStringLiteral("客户%1").arg(cid), QString::number(cid), dateText(rng),
                   QStringLiteral("产品%1").arg(rng.bounded(200)), QString::number(qty), QString::number(price),
                   QString::number(qty * price), QStringLiteral("人民币"), QStringLiteral("送货上门")});
    }
    tx.commit();
}

// n visit plans in tixing.mdb.
inline void generateVisits(Connection &conn, int n, int customers)
{
    QRandomGenerator rng(9);
    Transaction tx(conn);
    for (int i = 0; i < n; ++i) {
        const int cid = 1 + rng.bounded(customers);
        conn.exec(QStringLiteral("insert into bf (cid, custom, bffl, bfdate, hour, fen, bfmd, bftx, bftian, sfbf, bfjl) values (?,?,?,?,?,?,?,?,?,?,?)"),
                  {QString::number(cid), QStringLiteral("客户%1").arg(cid), QStringLiteral("拜访"), dateText(rng),
                   QString::number(8 + rng.bounded(10)), QStringLiteral("30"), QStringLiteral("介绍新产品"),
                   QStringLiteral("0"), QStringLiteral("一天"), rng.bounded(2) ? QStringLiteral("是") : QStringLiteral("否"),
                   QStringLiteral("带上样品和报价单")});
    }
    tx.commit();
}

} // namespace qen::bench
