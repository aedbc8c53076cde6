#include "SheetCell.h"

#include <QDate>

#include <cmath>
#include <cstdlib>

namespace qen {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Sign, digits, an optional fraction and exponent; at most 15 significant digits, so that the
// number a cell shows is the text that was stored (longer digit runs, such as order numbers,
// stay text rather than losing their last digits).
bool parseNumber(QStringView s, double &out)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    int digits = 0, significant = 0;
    bool leading = true;
    auto countDigit = [&](QChar c) {
        ++digits;
        if (c != u'0')
            leading = false;
        if (!leading)
            ++significant;
    };
    while (i < n && isDigit(s[i]))
        countDigit(s[i++]);
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && isDigit(s[i]))
            countDigit(s[i++]);
    }
    if (digits == 0)
        return false;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        int expDigits = 0;
        while (i < n && isDigit(s[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != n || significant > 15)
        return false;
    // Only ASCII digits and signs got here; a long run of zeros is the one way to be this long.
    char ascii[64];
    if (n >= qsizetype(sizeof ascii))
        return false;
    for (qsizetype k = 0; k < n; ++k)
        ascii[k] = char(s[k].unicode());
    ascii[n] = '\0';
    char *end = nullptr;
    const double v = std::strtod(ascii, &end);
    if (end != ascii + n || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// "yyyy-M-d" (leading zeros allowed), a real calendar day that a sheet can hold (1900 on).
bool parseDate(QStringView s, int &y, int &m, int &d)
{
    int parts[3] = {0, 0, 0};
    const int maxLen[3] = {4, 2, 2};
    int part = 0, len = 0;
    for (const QChar c : s) {
        if (c == u'-') {
            if (len == 0 || part == 2)
                return false;
            ++part;
            len = 0;
        } else if (isDigit(c)) {
            if (++len > maxLen[part])
                return false;
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
        } else {
            return false;
        }
    }
    if (part != 2 || len == 0)
        return false;
    if (parts[0] < 1900 || !QDate::isValid(parts[0], parts[1], parts[2]))
        return false;
    y = parts[0];
    m = parts[1];
    d = parts[2];
    return true;
}

} // namespace

SheetCell SheetCell::fromText(QStringView text)
{
    SheetCell cell;
    if (text.isEmpty())
        return cell;
    if (parseNumber(text, cell.number)) {
        cell.kind = Kind::Number;
        return cell;
    }
    if (parseDate(text, cell.year, cell.month, cell.day)) {
        cell.kind = Kind::Date;
        return cell;
    }
    cell.kind = Kind::Text;
    return cell;
}

} // namespace qen
