/*
 * Parses HTTP/1.x responses from a SocketStream. readResponseHead collects the final status line
 * and lower-cased header fields. framingOf decides from those fields how the body ends, and a
 * BodyReader then hands out the body in pieces, decoding chunk headers along the way. The head
 * must be read first, because it shares the stream's buffer with the body, which starts right
 * after the blank line.
 */
#include "HttpMessage.h"

namespace qen::updater {
namespace {
// Bounds per header line and per header block, so a server cannot make header memory grow without
// limit.
constexpr int kMaxLine = 8192;
constexpr int kMaxLines = 100;
} // namespace

// These lookups scan the fields in arrival order and compare names exactly, so callers must pass
// lower-case names. has and value stop at the first match; values collects every match.
bool ResponseHead::has(const QByteArray &lowerName) const
{
    for (const auto &f : fields)
        if (f.first == lowerName)
            return true;
    return false;
}

QByteArray ResponseHead::value(const QByteArray &lowerName) const
{
    for (const auto &f : fields)
        if (f.first == lowerName)
            return f.second;
    return {};
}

QList<QByteArray> ResponseHead::values(const QByteArray &lowerName) const
{
    QList<QByteArray> result;
    for (const auto &f : fields)
        if (f.first == lowerName)
            result << f.second;
    return result;
}

std::optional<qint64> parseLength(const QByteArray &text)
{
    const QByteArray t = text.trimmed();
    // At most 18 digits keeps the value below 10^18, well inside qint64 (about 9.22 × 10^18), so
    // the loop cannot overflow. A sign, an inner blank or any non-digit gives nothing.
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
    if (span == "*") {
        return r.total >= 0 ? std::optional(r) : std::nullopt;
    }
    const qsizetype dash = span.indexOf('-');
    if (dash < 0)
        return std::nullopt;
    const auto first = parseLength(span.left(dash));
    const auto last = parseLength(span.mid(dash + 1));
    // The span must be ordered and must end inside a known total. "bytes 0-1000/1000" fails
    // because the last index can be 999 at most.
    if (!first || !last || *last < *first || (r.total >= 0 && *last >= r.total))
        return std::nullopt;
    r.first = *first;
    r.last = *last;
    return r;
}

IoStatus readResponseHead(SocketStream &stream, const Waiting &waiting, ResponseHead *head, QString *error)
{
    // One deadline covers every line, including skipped 1xx answers, so interim answers cannot
    // stretch the header time-out.
    const QDeadlineTimer deadline(waiting.headerMs);
    for (;;) {
        *head = ResponseHead();
        QByteArray line;
        IoStatus s = stream.readLine(&line, kMaxLine, deadline);
        if (s != IoStatus::Ok) {
            *error = stream.errorText();
            return s;
        }
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() < 2 || !parts[0].startsWith("HTTP/1.") || parts[1].size() != 3) {
            *error = QStringLiteral("服务器应答无法识别");
            return IoStatus::Failed;
        }
        bool ok = false;
        head->status = parts[1].toInt(&ok);
        if (!ok || head->status < 100) {
            *error = QStringLiteral("服务器应答无法识别");
            return IoStatus::Failed;
        }
        head->statusLine = line;
        for (int n = 0;; ++n) {
            if (n >= kMaxLines) {
                *error = QStringLiteral("应答头过长");
                return IoStatus::Failed;
            }
            s = stream.readLine(&line, kMaxLine, deadline);
            if (s != IoStatus::Ok) {
                *error = stream.errorText();
                return s;
            }
            // An empty line ends the block. Lines without a colon, or with an empty name, are
            // skipped rather than failing.
            if (line.isEmpty())
                break;
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            head->fields.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
        }
        // Interim 1xx answers such as 100 Continue are dropped, and the loop reads the next head.
        if (head->status >= 200)
            return IoStatus::Ok;
    }
}

bool BodyReader::framingOf(const ResponseHead &head, bool headRequest, Framing *framing, qint64 *length, QString *error)
{
    *length = -1;
    // No body follows a HEAD request or a 1xx, 204 or 304 answer, whatever the fields say.
    if (headRequest || head.status < 200 || head.status == 204 || head.status == 304) {
        *framing = Framing::None;
        return true;
    }
    // Transfer-Encoding outranks Content-Length. The body is chunked only when chunked is the last
    // coding across all such lines, e.g. "gzip, chunked"; otherwise it runs until close.
    if (head.has("transfer-encoding")) {
        const QList<QByteArray> codings = head.values("transfer-encoding").join(',').split(',');
        *framing = codings.last().trimmed().toLower() == "chunked" ? Framing::Chunked : Framing::UntilClose;
        return true;
    }
    const QList<QByteArray> lengths = head.values("content-length");
    if (lengths.isEmpty()) {
        *framing = Framing::UntilClose;
        return true;
    }
    // Repeated or comma-listed lengths must all agree: "10, 10" gives 10, while "10, 12" fails.
    for (const QByteArray &value : lengths) {
        for (const QByteArray &item : value.split(',')) {
            const auto v = parseLength(item);
            if (!v || (*length >= 0 && *v != *length)) {
                *error = QStringLiteral("服务器标识的长度无效");
                return false;
            }
            *length = *v;
        }
    }
    *framing = Framing::Length;
    return true;
}

BodyReader::BodyReader(SocketStream &stream, const Waiting &waiting, Framing framing, qint64 length)
    : m_stream(stream), m_waiting(waiting), m_framing(framing), m_left(framing == Framing::Length ? length : 0)
{
    // A bodiless answer or a zero length is finished from the start, so read() reports the end at
    // once.
    m_finished = framing == Framing::None || (framing == Framing::Length && length == 0);
}

IoStatus BodyReader::nextChunk()
{
    const QDeadlineTimer deadline(m_waiting.blockMs);
    QByteArray line;
    if (m_chunkStarted) {
        // The CR LF after the previous chunk's data.
        IoStatus s = m_stream.readLine(&line, 2, deadline);
        if (s != IoStatus::Ok || !line.isEmpty()) {
            m_error = QStringLiteral("分块数据格式错误");
            return s == IoStatus::Ok ? IoStatus::Failed : s;
        }
    }
    IoStatus s = m_stream.readLine(&line, 1024, deadline);
    if (s != IoStatus::Ok) {
        m_error = m_stream.errorText();
        return s;
    }
    m_chunkStarted = true;
    QByteArray size = line;
    const qsizetype ext = size.indexOf(';');
    if (ext >= 0)
        size.truncate(ext);
    size = size.trimmed();
    bool ok = false;
    // At most 15 hex digits keeps the size below 2^60. toLongLong accepts a sign, so signs are
    // rejected separately. Example: "1a;name=x" gives 26.
    const qint64 n = size.size() <= 15 ? size.toLongLong(&ok, 16) : -1;
    if (!ok || n < 0 || size.startsWith('-') || size.startsWith('+')) {
        m_error = QStringLiteral("分块数据格式错误");
        return IoStatus::Failed;
    }
    m_left = n;
    // A zero-size chunk is the last one. Its trailer fields are read and discarded, bounded in
    // count like the head.
    if (n == 0) {
        // Trailer fields up to the empty line.
        for (int i = 0;; ++i) {
            s = m_stream.readLine(&line, 8192, deadline);
            if (s != IoStatus::Ok || i > 100) {
                m_error = QStringLiteral("分块数据格式错误");
                return s == IoStatus::Ok ? IoStatus::Failed : s;
            }
            if (line.isEmpty())
                break;
        }
        m_finished = true;
    }
    return IoStatus::Ok;
}

IoStatus BodyReader::read(char *buffer, qint64 max, qint64 *got)
{
    *got = 0;
    if (m_finished)
        return IoStatus::Ok;
    // The current chunk is used up, so the next chunk header is read first. Reaching the last
    // chunk returns Ok with *got 0.
    if (m_framing == Framing::Chunked && m_left == 0) {
        const IoStatus s = nextChunk();
        if (s != IoStatus::Ok || m_finished)
            return s;
    }
    qint64 want = max;
    // Reading is capped at the framed end, so bytes past the body are not consumed as body.
    if (m_framing != Framing::UntilClose)
        want = std::min(want, m_left);
    const IoStatus s = m_stream.readSome(buffer, want, got);
    // For UntilClose, the peer closing is the normal end of the body. For the other framings it
    // means the body was cut short.
    if (s == IoStatus::Closed) {
        if (m_framing == Framing::UntilClose) {
            m_finished = true;
            return IoStatus::Ok;
        }
        m_error = QStringLiteral("连接在数据传完前中断");
        return IoStatus::Closed;
    }
    if (s != IoStatus::Ok) {
        m_error = m_stream.errorText();
        return s;
    }
    if (m_framing != Framing::UntilClose) {
        m_left -= *got;
        if (m_framing == Framing::Length && m_left == 0)
            m_finished = true;
    }
    return IoStatus::Ok;
}

} // namespace qen::updater
