/*
 * Wraps one non-blocking TCP socket so callers get blocking-style connect, send and read calls
 * that still honour deadlines, stop requests and window event pumping. Every wait goes through
 * waitFor, which polls in short slices and calls the pump between them. Received bytes land in a
 * buffer read by position. readLine takes header lines from it, and readSome hands out leftover
 * buffered bytes before touching the socket, so body bytes that arrived with the head are kept.
 */
#include "SocketStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qen::updater {
namespace {
// Short enough that the window feels live, long enough to cost nothing.
constexpr int kSliceMs = 20;
constexpr qint64 kFillSize = 4096;
} // namespace

SocketStream::SocketStream(const Waiting &waiting)
    : m_waiting(waiting)
{
}

SocketStream::~SocketStream()
{
    close();
}

void SocketStream::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();
    m_pos = 0;
}

IoStatus SocketStream::fail(IoStatus status, const QString &text)
{
    // A stop is not treated as an error, so Ok and Stopped leave the previous error text in place.
    if (status != IoStatus::Ok && status != IoStatus::Stopped)
        m_error = text;
    return status;
}

IoStatus SocketStream::waitFor(short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        // Checked before each slice, so a stop takes effect within one slice.
        if (m_waiting.stopRequested && m_waiting.stopRequested())
            return IoStatus::Stopped;
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return IoStatus::TimedOut;
        // With a pump, slices are 20 ms to keep the window responsive; without one, 1 s. Example:
        // 7 ms left with a pump gives a 7 ms slice. A negative remaining time (no deadline) keeps
        // the full slice.
        int slice = m_waiting.pump ? kSliceMs : 1000;
        if (left > 0 && left < slice)
            slice = int(left);
        pollfd p{m_fd, events, 0};
        const int r = ::poll(&p, 1, slice);
        // Any readiness, including an error or hang-up, returns Ok; the following socket call then
        // reports the real outcome.
        if (r > 0)
            return IoStatus::Ok;
        if (r < 0 && errno != EINTR)
            return IoStatus::Failed;
        if (m_waiting.pump)
            m_waiting.pump();
    }
}

IoStatus SocketStream::connectTo(const QString &host, quint16 port)
{
    close();
    m_error.clear();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const QByteArray portText = QByteArray::number(port);
    const int rc = ::getaddrinfo(host.toUtf8().constData(), portText.constData(), &hints, &found);
    if (rc != 0)
        return fail(IoStatus::Failed, QStringLiteral("无法解析主机 %1").arg(host));
    // One deadline is shared by all resolved addresses together.
    const QDeadlineTimer deadline(m_waiting.connectMs);
    IoStatus status = IoStatus::Failed;
    QString lastError = QStringLiteral("无法连接 %1:%2").arg(host).arg(port);
    for (addrinfo *a = found; a; a = a->ai_next) {
        m_fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (m_fd < 0)
            continue;
        // A non-blocking connect usually returns EINPROGRESS. Completion shows as writability, and
        // SO_ERROR then tells success from refusal.
        if (::connect(m_fd, a->ai_addr, a->ai_addrlen) == 0) {
            status = IoStatus::Ok;
            break;
        }
        if (errno == EINPROGRESS) {
            status = waitFor(POLLOUT, deadline);
            if (status == IoStatus::Ok) {
                int err = 0;
                socklen_t len = sizeof err;
                ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &len);
                if (err == 0)
                    break;
                status = IoStatus::Failed;
                lastError = QStringLiteral("无法连接 %1:%2（%3）").arg(host).arg(port).arg(QString::fromLocal8Bit(strerror(err)));
            } else if (status == IoStatus::TimedOut) {
                lastError = QStringLiteral("连接 %1:%2 超时").arg(host).arg(port);
            }
        }
        ::close(m_fd);
        m_fd = -1;
        // A stop or time-out ends the whole attempt; with the shared deadline spent, further
        // addresses would time out at once.
        if (status == IoStatus::Stopped || status == IoStatus::TimedOut)
            break;
    }
    ::freeaddrinfo(found);
    if (status != IoStatus::Ok) {
        close();
        return fail(status, lastError);
    }
    return IoStatus::Ok;
}

IoStatus SocketStream::sendAll(const QByteArray &data)
{
    const QDeadlineTimer deadline(m_waiting.blockMs);
    qsizetype sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE.
        const ssize_t n = ::send(m_fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            const IoStatus s = waitFor(POLLOUT, deadline);
            if (s != IoStatus::Ok)
                return fail(s, QStringLiteral("发送请求超时"));
            continue;
        }
        return fail(IoStatus::Failed, QStringLiteral("发送请求失败"));
    }
    return IoStatus::Ok;
}

IoStatus SocketStream::fill(const QDeadlineTimer &deadline)
{
    // Consumed bytes are removed first. The buffer then grows by 4096 and shrinks back to what
    // recv delivered, so it never holds unfilled bytes.
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + kFillSize);
    for (;;) {
        const ssize_t n = ::recv(m_fd, m_buffer.data() + old, size_t(kFillSize), 0);
        if (n > 0) {
            m_buffer.resize(old + n);
            return IoStatus::Ok;
        }
        if (n == 0) {
            m_buffer.resize(old);
            return IoStatus::Closed;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            const IoStatus s = waitFor(POLLIN, deadline);
            if (s != IoStatus::Ok) {
                m_buffer.resize(old);
                return fail(s, QStringLiteral("等待服务器应答超时"));
            }
            continue;
        }
        m_buffer.resize(old);
        return fail(IoStatus::Failed, QStringLiteral("接收数据失败"));
    }
}

IoStatus SocketStream::readLine(QByteArray *line, int maxLength, const QDeadlineTimer &deadline)
{
    for (;;) {
        const qsizetype lf = m_buffer.indexOf('\n', m_pos);
        if (lf >= 0) {
            qsizetype end = lf;
            // CR LF and a bare LF both end a line; the CR does not count toward maxLength.
            if (end > m_pos && m_buffer[end - 1] == '\r')
                --end;
            if (end - m_pos > maxLength)
                return fail(IoStatus::Failed, QStringLiteral("应答头过长"));
            *line = m_buffer.mid(m_pos, end - m_pos);
            m_pos = lf + 1;
            return IoStatus::Ok;
        }
        // With no LF yet, buffered text already longer than a line may be fails here, so a stream
        // without line ends cannot grow the buffer forever.
        if (m_buffer.size() - m_pos > maxLength)
            return fail(IoStatus::Failed, QStringLiteral("应答头过长"));
        const IoStatus s = fill(deadline);
        // End of stream in the middle of a line is reported as Closed, with its own text.
        if (s == IoStatus::Closed)
            return fail(IoStatus::Closed, QStringLiteral("服务器关闭了连接"));
        if (s != IoStatus::Ok)
            return s;
    }
}

IoStatus SocketStream::readSome(char *buffer, qint64 max, qint64 *got)
{
    *got = 0;
    // Buffered bytes left over from header reading are returned first, without touching the
    // socket.
    if (m_pos < m_buffer.size()) {
        const qint64 n = std::min<qint64>(max, m_buffer.size() - m_pos);
        std::memcpy(buffer, m_buffer.constData() + m_pos, size_t(n));
        m_pos += n;
        *got = n;
        return IoStatus::Ok;
    }
    const QDeadlineTimer deadline(m_waiting.blockMs);
    for (;;) {
        // When nothing is buffered, data goes straight into the caller's buffer, bypassing
        // m_buffer.
        const ssize_t n = ::recv(m_fd, buffer, size_t(max), 0);
        if (n > 0) {
            *got = n;
            return IoStatus::Ok;
        }
        // Closed sets no text here; BodyReader decides whether it ends the body or cuts it short.
        if (n == 0)
            return IoStatus::Closed;
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            const IoStatus s = waitFor(POLLIN, deadline);
            if (s != IoStatus::Ok)
                return fail(s, QStringLiteral("等待数据超时"));
            continue;
        }
        return fail(IoStatus::Failed, QStringLiteral("接收数据失败"));
    }
}

} // namespace qen::updater
