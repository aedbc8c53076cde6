#pragma once

#include "SocketStream.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <optional>

namespace qen::updater {

// Status and header fields of one response. Names are kept in lower case.
struct ResponseHead {
    int status = 0;
    QByteArray statusLine;
    QList<QPair<QByteArray, QByteArray>> fields;

    bool has(const QByteArray &lowerName) const;
    QByteArray value(const QByteArray &lowerName) const;
    QList<QByteArray> values(const QByteArray &lowerName) const;
};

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

// Reads the status line and header block (interim 1xx answers skipped). Lines end with CR LF or
// LF, at most 8 KiB each and 100 of them, all within the header time-out.
IoStatus readResponseHead(SocketStream &stream, const Waiting &waiting, ResponseHead *head, QString *error);

// The body of one response, framed by its length, by chunks or by the end of the connection.
class BodyReader final
{
public:
    enum class Framing { None, Length, Chunked, UntilClose };

    // How the body of `head` ends; false when its framing fields contradict each other.
    static bool framingOf(const ResponseHead &head, bool headRequest, Framing *framing, qint64 *length, QString *error);

    BodyReader(SocketStream &stream, const Waiting &waiting, Framing framing, qint64 length);
    // Up to max bytes of the body: Ok with *got > 0, Ok with *got == 0 at its end, or what
    // went wrong (a connection closed before a length or a last chunk reads as Closed).
    IoStatus read(char *buffer, qint64 max, qint64 *got);
    bool finished() const { return m_finished; }
    QString errorText() const { return m_error; }

private:
    IoStatus nextChunk();

    SocketStream &m_stream;
    const Waiting &m_waiting;
    Framing m_framing;
    qint64 m_left = 0;
    bool m_finished = false;
    bool m_chunkStarted = false;
    QString m_error;
};

} // namespace qen::updater
