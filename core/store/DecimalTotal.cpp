/*
 * Registers qen_total, an SQLite aggregate that adds number texts and returns the sum as text.
 * Each step reads one value with readDecimal. A plain decimal with up to six places joins an exact
 * sum kept in millionths. Any other text that parseDouble accepts joins a separate double sum. The
 * final call prints the exact sum without trailing zeros or, once any inexact value was seen, the
 * combined double with 15 significant digits.
 */
#include "DecimalTotal.h"

#include "JetFunctions.h"

#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <string>
#include <string_view>

namespace qen {
namespace {

// Sums in millionths, exactly; texts with more decimals or an exponent add as doubles.
constexpr long long kScale = 1000000;

// Lives in the engine's per-group memory, which the engine zeroes on first allocation, so all
// three fields start at zero.
struct Sum {
    __int128 scaled;
    double inexact;
    bool hasInexact;
};

enum class Read { Empty, Exact, Inexact, Bad };

Read readDecimal(std::string_view s, __int128 &scaled, double &inexact)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (s.empty())
        return Read::Empty;
    std::string_view rest = s;
    bool negative = false;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    __int128 whole = 0;
    int intDigits = 0, fracDigits = 0;
    long long frac = 0;
    // A text with more than 24 integer digits leaves digits in rest, so it falls through to
    // parseDouble.
    while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9' && intDigits < 24) {
        whole = whole * 10 + (rest.front() - '0');
        rest.remove_prefix(1);
        ++intDigits;
    }
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9' && fracDigits < 6) {
            frac = frac * 10 + (rest.front() - '0');
            rest.remove_prefix(1);
            ++fracDigits;
        }
    }
    // Exact needs every character consumed and at least one digit, so "1." and ".5" qualify but a
    // lone sign does not. Example: "12.5" gives whole 12 and frac 5, padded to 500000, so scaled
    // is 12500000.
    if (rest.empty() && intDigits + fracDigits > 0) {
        for (int i = fracDigits; i < 6; ++i)
            frac *= 10;
        scaled = whole * kScale + frac;
        if (negative)
            scaled = -scaled;
        return Read::Exact;
    }
    const auto v = jet::parseDouble(s);
    if (!v)
        return Read::Bad;
    inexact = *v;
    return Read::Inexact;
}

std::string exactText(__int128 v)
{
    const bool negative = v < 0;
    unsigned __int128 a = negative ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
    unsigned __int128 whole = a / kScale;
    long long frac = static_cast<long long>(a % kScale);
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(whole % 10)));
        whole /= 10;
    } while (whole != 0);
    // Example: 1500 millionths gives whole 0 and frac "001500", which is trimmed to "0015", so the
    // text is "0.0015".
    if (frac != 0) {
        std::string f = std::to_string(frac);
        f.insert(0, 6 - f.size(), '0');
        while (f.back() == '0')
            f.pop_back();
        digits += '.' + f;
    }
    return negative ? '-' + digits : digits;
}

void totalStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *sum = static_cast<Sum *>(sqlite3_aggregate_context(ctx, sizeof(Sum)));
    if (!sum) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const char *raw = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const std::string_view text(raw ? raw : "", size_t(sqlite3_value_bytes(argv[0])));
    __int128 scaled = 0;
    double inexact = 0;
    switch (readDecimal(text, scaled, inexact)) {
    case Read::Empty:
        return;
    case Read::Exact:
        sum->scaled += scaled;
        return;
    case Read::Inexact:
        sum->inexact += inexact;
        sum->hasInexact = true;
        return;
    // The message names the caption argument and the offending text as it was given, since
    // readDecimal trimmed only its own copy.
    case Read::Bad: {
        const char *caption = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
        const std::string msg = std::string(caption ? caption : "") + "“" + std::string(text) + "”不是数字，无法合计。";
        sqlite3_result_error(ctx, msg.c_str(), int(msg.size()));
        return;
    }
    }
}

void totalFinal(sqlite3_context *ctx)
{
    // Size 0 returns null when no step ever ran, which is how an empty set yields "0".
    auto *sum = static_cast<Sum *>(sqlite3_aggregate_context(ctx, 0));
    std::string text;
    if (!sum) {
        text = "0";
    } else if (!sum->hasInexact) {
        text = exactText(sum->scaled);
    } else {
        // Mixing exact and inexact parts gives up exactness: the exact sum is converted to a
        // double before the two are added.
        const double v = double(sum->scaled) / double(kScale) + sum->inexact;
        if (!std::isfinite(v)) {
            sqlite3_result_error(ctx, "合计超出了可以计算的范围。", -1);
            return;
        }
        text = QString::number(v, 'g', 15).toStdString();
    }
    sqlite3_result_text(ctx, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

void registerDecimalTotal(sqlite3 *db)
{
    // Registered with two arguments: the value and the caption used in error messages.
    sqlite3_create_function(db, "qen_total", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, totalStep, totalFinal);
}

} // namespace qen
