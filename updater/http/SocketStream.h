#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <functional>

namespace qen::updater {

// How long the client waits and what it does meanwhile. Every wait is cut into short slices;
// between them `pump` lets the window handle its events and `stopRequested` ends the wait.
struct Waiting {
    std::function<bool()> stopRequested;
    std::function<void()> pump;
    int connectMs = 15000;
    int headerMs = 30000;
    // Longest silence while a body block is awaited.
    int blockMs = 30000;
};

enum class IoStatus { Ok, Closed, TimedOut, Stopped, Failed };

// One TCP connection over a POSIX socket, non-blocking underneath, with a small read buffer so
// header lines and the body share what one receive brought.
class SocketStream final
{
public:
    explicit SocketStream(const Waiting &waiting);
    ~SocketStream();
    SocketStream(const SocketStream &) = delete;
    SocketStream &operator=(const SocketStream &) = delete;

    IoStatus connectTo(const QString &host, quint16 port);
    IoStatus sendAll(const QByteArray &data);
    // One line ended by LF (CR LF or a bare LF), returned without its end; a longer line than
    // maxLength fails. The deadline covers the whole header block.
    IoStatus readLine(QByteArray *line, int maxLength, const QDeadlineTimer &deadline);
    // Up to max bytes (buffered ones first); waits at most blockMs for the first byte.
    IoStatus readSome(char *buffer, qint64 max, qint64 *got);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    // What went wrong, for the log and for tests.
    QString errorText() const { return m_error; }

private:
    IoStatus waitFor(short events, const QDeadlineTimer &deadline);
    IoStatus fill(const QDeadlineTimer &deadline);
    IoStatus fail(IoStatus status, const QString &text);

    const Waiting &m_waiting;
    int m_fd = -1;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    QString m_error;
};

} // namespace qen::updater
