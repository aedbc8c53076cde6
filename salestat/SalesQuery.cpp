#include "SalesQuery.h"

#include "store/Connection.h"
#include "store/JetFunctions.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace qen {
namespace {

const char *const kColumns = "name, gmcp, sl, cjjg, zjg, cjbz, cjdate, fjxx, qenid, cid";

int dayKey(int y, int m, int d) { return y * 10000 + m * 100 + d; }

void dayKeyFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const char *raw = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const auto ymd = raw ? jet::parseDate(raw) : std::nullopt;
    if (!ymd) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, dayKey(ymd->year, ymd->month, ymd->day));
}

// Sums in millionths, exactly; texts with more decimals or an exponent add as doubles.
constexpr long long kScale = 1000000;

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
    auto *sum = static_cast<Sum *>(sqlite3_aggregate_context(ctx, 0));
    std::string text;
    if (!sum) {
        text = "0";
    } else if (!sum->hasInexact) {
        text = exactText(sum->scaled);
    } else {
        const double v = double(sum->scaled) / double(kScale) + sum->inexact;
        text = QString::number(v, 'g', 15).toStdString();
    }
    sqlite3_result_text(ctx, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

SalesQuery SalesQuery::allProducts()
{
    SalesQuery q;
    // Unreadable dates sort after all others instead of failing the whole list.
    q.m_order = QStringLiteral(" order by qen_daykey(cjdate) desc");
    return q;
}

SalesQuery SalesQuery::product(const QString &name)
{
    SalesQuery q;
    q.m_where = QStringLiteral(" where gmcp = ?");
    q.m_values = {name};
    return q;
}

SalesQuery SalesQuery::range(const QString &product, const QDate &first, const QDate &last)
{
    SalesQuery q;
    if (!product.isEmpty()) {
        q.m_where = QStringLiteral(" where gmcp = ? and");
        q.m_values << product;
    } else {
        q.m_where = QStringLiteral(" where");
    }
    q.m_where += QStringLiteral(" qen_daykey(cjdate) between ? and ?");
    q.m_values << dayKey(first.year(), first.month(), first.day()) << dayKey(last.year(), last.month(), last.day());
    return q;
}

QString SalesQuery::listingSql() const
{
    return QStringLiteral("select %1 from gmcp").arg(QLatin1String(kColumns)) + m_where + m_order;
}

QString SalesQuery::totalsSql() const
{
    return QStringLiteral("select qen_total(cjjg, '单价'), qen_total(sl, '数量') from gmcp") + m_where;
}

SalesQuery::Totals SalesQuery::totals(Connection &connection) const
{
    sqlite3_stmt *stmt = connection.prepare(totalsSql());
    Connection::bind(stmt, m_values);
    const int rc = sqlite3_step(stmt);
    Totals t;
    if (rc == SQLITE_ROW) {
        t.price = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        t.quantity = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
    }
    const QString error = rc == SQLITE_ROW ? QString() : QString::fromUtf8(sqlite3_errmsg(connection.handle()));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        throw DbError(error);
    return t;
}

void SalesQuery::registerFunctions(Connection &connection)
{
    sqlite3 *db = connection.handle();
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "qen_daykey", 1, flags, nullptr, dayKeyFn, nullptr, nullptr);
    sqlite3_create_function(db, "qen_total", 2, flags, nullptr, nullptr, totalStep, totalFinal);
}

} // namespace qen
