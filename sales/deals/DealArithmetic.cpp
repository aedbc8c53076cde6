/*
 * Converts between the deal dialog's typed number texts and doubles. Parsing is handed to the
 * statements' parser, amounts are checked against a pattern, and products are written back by
 * format, which total uses so that a computed total reads like a typed one.
 */
#include "DealArithmetic.h"

#include "store/JetFunctions.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qen {

std::optional<double> DealArithmetic::number(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return jet::parseDouble(std::string_view(utf8.constData(), size_t(utf8.size())));
}

bool DealArithmetic::isAmount(const QString &text)
{
    // Accepts "12", "12.", "12.3", ".5" and "+3"; refuses "-5", "1e3" and a thirteenth integer
    // digit.
    static const QRegularExpression re(QStringLiteral("^\\+?(?:\\d{1,12}(?:\\.\\d{0,2})?|\\.\\d{1,2})$"));
    return re.match(text.trimmed()).hasMatch();
}

QString DealArithmetic::amountRule(const QString &caption)
{
    return caption + QStringLiteral("必须是不小于0的数字，最多12位整数和2位小数");
}

std::optional<QString> DealArithmetic::total(const QString &quantity, const QString &unitPrice)
{
    if (quantity.isEmpty() || unitPrice.isEmpty())
        return std::nullopt;
    const auto q = number(quantity);
    const auto p = number(unitPrice);
    if (!q || !p)
        return std::nullopt;
    // For "3" and "1.5" the product 4.5 comes back as "4.5".
    const double product = *q * *p;
    if (!std::isfinite(product))
        return std::nullopt;
    return format(product);
}

QString DealArithmetic::format(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // 15 significant digits as d.dddddddddddddde±x, then trimmed and placed.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    QString s = QString::fromLatin1(buf);
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative)
        s.remove(0, 1);
    const int e = int(s.indexOf(QLatin1Char('e')));
    const int exponent = s.mid(e + 1).toInt();
    QString digits = s.left(e);
    digits.remove(QLatin1Char('.'));
    // Trailing zeros are dropped: 1234.5 prints as 1.23450000000000e+03, giving digits "12345" and
    // exponent 3, so the fixed branch below writes "1234.5".
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString out;
    if (exponent >= 15 || std::fabs(value) < 0.00001) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += QLatin1Char('.') + digits.mid(1);
        out += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent < 0) {
        // 0.05 gives digits "5" and exponent -2: one zero after "0." and then the digits, "0.05".
        out = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else {
        const int intDigits = exponent + 1;
        // 1200 has digits "12" and 4 integer places, so two zeros are padded on.
        if (digits.size() <= intDigits)
            out = digits + QString(intDigits - digits.size(), QLatin1Char('0'));
        else
            out = digits.left(intDigits) + QLatin1Char('.') + digits.mid(intDigits);
    }
    return negative ? QLatin1Char('-') + out : out;
}

} // namespace qen
