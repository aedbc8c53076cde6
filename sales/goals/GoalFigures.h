#pragma once

#include <QDate>
#include <QString>

namespace qen {

class Connection;

// The six figures shown beside a goal: totals of the whole database and what was achieved from
// start to until, both days included, counting each text as the date or number it holds.
struct GoalFigures {
    QString totalCustomers;   // 总客户数
    QString totalSales;       // 总销售额: the exact sum of the prices; empty without deals
    QString totalOrders;      // 总订单数量
    QString newCustomers;     // 客户数量: customers created in the period
    QString sales;            // 产品销售额: "0" without deals in the period
    QString orders;           // 订单数量

    // Throws DbError when a stored date or total cannot be converted. A customer without a
    // creation date, or a deal without a date or total, is simply not counted where the value
    // is missing.
    static GoalFigures compute(Connection &db, const QDate &start, const QDate &until);
};

} // namespace qen
