/*
 * Parses the length fields of HTTP responses strictly: plain decimal lengths, a Content-Range
 * value, and a Content-Length that may arrive repeated.
 */
#include "ResponseFields.h"

#include <QNetworkReply>

namespace qen::updater {

std::optional<qint64> parseLength(const QByteArray &text)
{
    const QByteArray t = text.trimmed();
    // At most 18 digits are allowed, so the largest value, 999999999999999999, stays below the
    // qint64 limit and v cannot overflow.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    qint64 v = 0;
    for (const char c : t) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<ContentRange> parseContentRange(const QByteArray &text)
{
    QByteArray t = text.trimmed();
    // Only the unit is compared without regard to letter case, so "Bytes 0-9/10" is accepted.
    if (!t.toLower().startsWith("bytes "))
        return std::nullopt;
    t = t.mid(6).trimmed();
    const qsizetype slash = t.indexOf('/');
    if (slash < 0)
        return std::nullopt;
    ContentRange r;
    const QByteArray span = t.left(slash).trimmed();
    const QByteArray total = t.mid(slash + 1).trimmed();
    if (total != "*") {
        const auto v = parseLength(total);
        if (!v)
            return std::nullopt;
        r.total = *v;
    }
    if (span == "*")
        return r.total >= 0 ? std::optional(r) : std::nullopt;
    const qsizetype dash = span.indexOf('-');
    if (dash < 0)
        return std::nullopt;
    const auto first = parseLength(span.left(dash));
    const auto last = parseLength(span.mid(dash + 1));
    // For example, "bytes 0-499/1234" gives first 0 and last 499. "bytes 5-4/10" and "bytes
    // 0-10/10" are refused.
    if (!first || !last || *last < *first || (r.total >= 0 && *last >= r.total))
        return std::nullopt;
    r.first = *first;
    r.last = *last;
    return r;
}

std::optional<qint64> singleLength(const QNetworkReply &reply)
{
    if (!reply.hasRawHeader("Content-Length"))
        return qint64(-1);
    // Repeated fields arrive joined by commas.
    std::optional<qint64> length;
    // "10, 10" gives 10 and "10, 11" gives nothing. A present but empty field splits into one
    // empty part and also gives nothing.
    for (const QByteArray &part : reply.rawHeader("Content-Length").split(',')) {
        const auto v = parseLength(part);
        if (!v || (length && *length != *v))
            return std::nullopt;
        length = v;
    }
    return length;
}

} // namespace qen::updater
