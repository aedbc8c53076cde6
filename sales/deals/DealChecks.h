#pragma once

#include <QString>

namespace qen {

// The deal dialog's OK checks, in the order they run; the first that fails is reported.
struct DealCheck {
    enum Field { Customer, Product, UnitPrice, Total, Currency, QuantityNumber, UnitPriceNumber, TotalNumber };
    Field field;
    const char *message;
};

inline constexpr DealCheck kDealChecks[] = {
    {DealCheck::Customer, "请选择购买客户"},
    {DealCheck::Product, "请选择一款产品"},
    {DealCheck::UnitPrice, "请输入单价"},
    {DealCheck::Total, "请输入成交价格"},
    {DealCheck::Currency, "请选择币种"},
    // Stored totals and quantities are summed by the statements, so a text that is no amount
    // (not a number, negative, "1e308") would break or falsify every sum later; it is refused
    // here, before anything is written.
    {DealCheck::QuantityNumber, "数量必须是不小于0的数字，最多12位整数和2位小数"},
    {DealCheck::UnitPriceNumber, "单价必须是不小于0的数字，最多12位整数和2位小数"},
    {DealCheck::TotalNumber, "成交价格必须是不小于0的数字，最多12位整数和2位小数"},
};

} // namespace qen
