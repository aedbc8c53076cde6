#pragma once

#include <QByteArray>
#include <optional>

class QNetworkReply;

namespace qen::updater {

// "bytes first-last/total", "bytes first-last/*" or "bytes */total"; total -1 when unknown.
struct ContentRange {
    qint64 first = -1;
    qint64 last = -1;
    qint64 total = -1;
    bool unsatisfied() const { return first < 0; }
};

// A length: decimal digits only, not negative, fits in 64 bits.
std::optional<qint64> parseLength(const QByteArray &text);
std::optional<ContentRange> parseContentRange(const QByteArray &text);

// The response's Content-Length: -1 when it has none; nothing when it is not a number or
// repeated with different values.
std::optional<qint64> singleLength(const QNetworkReply &reply);

} // namespace qen::updater
