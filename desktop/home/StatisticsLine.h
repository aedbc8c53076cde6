#pragma once

#include <QString>

namespace qen {
class Connection;
}

namespace qen::desktop {

// "总客户数:12 总销售额:5600.5 总订单数量:7　我制定的目标" from the main database.
QString statisticsLine(Connection &mainDatabase);

// A sum as the desktop prints it: up to 15 significant digits, no trailing zeros, no exponent
// for everyday amounts.
QString amountText(double value);

} // namespace qen::desktop
