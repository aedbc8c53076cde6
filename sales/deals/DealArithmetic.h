#pragma once

#include <QString>
#include <optional>

namespace qen {

// The deal dialog's numbers: quantities, unit prices and totals are stored as the texts the user
// typed, so every reading and writing of them goes through here.
class DealArithmetic final
{
public:
    // A text the statements' cdbl accepts ("." decimals, optional sign and exponent); nothing
    // else, so a stored total never breaks a sum.
    static std::optional<double> number(const QString &text);
    static bool isNumber(const QString &text) { return number(text).has_value(); }

    // A price, quantity or total the suite can add up exactly: digits with at most 12 before
    // the point and 2 after it, not negative, no exponent ("1e308", "inf", "-5" are refused).
    // Blanks around are ignored.
    static bool isAmount(const QString &text);
    // "单价必须是不小于0的数字，最多12位整数和2位小数" for the caption "单价".
    static QString amountRule(const QString &caption);

    // The total for a quantity and a unit price, or nothing when either is empty or not a
    // number (the total then keeps its text).
    static std::optional<QString> total(const QString &quantity, const QString &unitPrice);

    // The shortest general form with up to 15 significant digits and no thousands separators:
    // fixed while at most 15 digits stand before the point and the value is at least 0.00001,
    // otherwise scientific as "1.5E20" / "1E-6".
    static QString format(double value);
};

} // namespace qen
