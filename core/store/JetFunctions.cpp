#include "JetFunctions.h"

#include "DecimalTotal.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace qen::jet {
namespace {

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool readNumber(std::string_view &s, int maxDigits, int &out)
{
    int digits = 0;
    out = 0;
    while (!s.empty() && s.front() >= '0' && s.front() <= '9' && digits < maxDigits) {
        out = out * 10 + (s.front() - '0');
        s.remove_prefix(1);
        ++digits;
    }
    return digits > 0;
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

void mismatch(sqlite3_context *ctx, const char *kind, sqlite3_value *arg)
{
    const char *text = reinterpret_cast<const char *>(sqlite3_value_text(arg));
    std::string msg = std::string("数据类型不匹配：\"") + (text ? text : "") + "\" 不能转换为" + kind;
    sqlite3_result_error(ctx, msg.c_str(), -1);
}

// Zero-padded decimal digits; the callers' values are never wider than `width`.
char *putDigits(char *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = char('0' + value % 10);
    return out + width;
}

std::string_view valueText(sqlite3_value *value)
{
    const char *raw = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return raw ? std::string_view(raw, size_t(sqlite3_value_bytes(value))) : std::string_view();
}

// cdate's text for a readable date and time, written into buf (at least 20 bytes); its length,
// or -1 for anything else. Statements call this once per row: no allocation and no printf.
int dateText(std::string_view text, char *buf)
{
    // A time part after the date is kept, so "yyyy-M-d h:m:s" values still order correctly.
    auto space = trimmed(text).find(' ');
    std::string_view datePart = space == std::string_view::npos ? trimmed(text) : trimmed(text).substr(0, space);
    auto ymd = parseDate(datePart);
    if (!ymd)
        return -1;
    char *end = putDigits(buf, ymd->year, 4);
    *end++ = '-';
    end = putDigits(end, ymd->month, 2);
    *end++ = '-';
    end = putDigits(end, ymd->day, 2);
    if (space != std::string_view::npos) {
        std::string_view rest = trimmed(trimmed(text).substr(space));
        int h = 0, mi = 0, se = 0;
        if (!readNumber(rest, 2, h) || rest.empty() || rest.front() != ':')
            return -1;
        rest.remove_prefix(1);
        if (!readNumber(rest, 2, mi))
            return -1;
        if (!rest.empty() && rest.front() == ':') {
            rest.remove_prefix(1);
            if (!readNumber(rest, 2, se))
                return -1;
        }
        if (!rest.empty() || h > 23 || mi > 59 || se > 59)
            return -1;
        *end++ = ' ';
        end = putDigits(end, h, 2);
        *end++ = ':';
        end = putDigits(end, mi, 2);
        *end++ = ':';
        end = putDigits(end, se, 2);
    }
    return int(end - buf);
}

void cdateFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    char buf[20];
    const int n = dateText(valueText(argv[0]), buf);
    if (n < 0) { mismatch(ctx, "日期", argv[0]); return; }
    sqlite3_result_text(ctx, buf, n, SQLITE_TRANSIENT);
}

// For lists ordered or filtered by a date: a text that is no date (empty, "2023-2-30") gives
// NULL, which sorts below every date and matches no range, instead of failing the whole list.
void dateKeyFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    char buf[20];
    const int n = sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : dateText(valueText(argv[0]), buf);
    if (n < 0) { sqlite3_result_null(ctx); return; }
    sqlite3_result_text(ctx, buf, n, SQLITE_TRANSIENT);
}

void cdblFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    default: break;
    }
    auto v = parseDouble(valueText(argv[0]));
    if (!v) { mismatch(ctx, "数字", argv[0]); return; }
    sqlite3_result_double(ctx, *v);
}

void cintFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0])); return;
    case SQLITE_FLOAT: sqlite3_result_int64(ctx, std::llrint(sqlite3_value_double(argv[0]))); return;
    default: break;
    }
    auto v = parseInt(valueText(argv[0]));
    if (!v || *v < -32768 || *v > 32767) {
        // The original's integer is 16 bits; larger values overflow there too.
        mismatch(ctx, "整数", argv[0]);
        return;
    }
    sqlite3_result_int64(ctx, *v);
}

} // namespace

std::optional<Ymd> parseDate(std::string_view text)
{
    text = trimmed(text);
    Ymd d{};
    if (!readNumber(text, 4, d.year) || text.empty()) return std::nullopt;
    const char sep = text.front();
    if (sep != '-' && sep != '/') return std::nullopt;
    text.remove_prefix(1);
    if (!readNumber(text, 2, d.month) || text.empty() || text.front() != sep) return std::nullopt;
    text.remove_prefix(1);
    if (!readNumber(text, 2, d.day) || !text.empty()) return std::nullopt;
    if (d.year < 100 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysIn(d.year, d.month))
        return std::nullopt;
    return d;
}

std::optional<double> parseDouble(std::string_view text)
{
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    // The strtod grammar without the locale: from_chars takes no leading '+', so one is skipped.
    std::string_view digits = text;
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero as strtod does; too large has no value.
        std::string s(text);
        v = std::strtod(s.c_str(), nullptr);
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> parseInt(std::string_view text)
{
    auto v = parseDouble(text);
    if (!v) return std::nullopt;
    return std::llrint(std::nearbyint(*v));   // default rounding mode: halves to even
}

void registerFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "cdate", 1, flags, nullptr, cdateFn, nullptr, nullptr);
    sqlite3_create_function(db, "cdbl", 1, flags, nullptr, cdblFn, nullptr, nullptr);
    sqlite3_create_function(db, "cint", 1, flags, nullptr, cintFn, nullptr, nullptr);
    sqlite3_create_function(db, "datekey", 1, flags, nullptr, dateKeyFn, nullptr, nullptr);
    registerDecimalTotal(db);
}

} // namespace qen::jet
