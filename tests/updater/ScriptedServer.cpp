/*
 * Runs a small HTTP server on a loopback port chosen by the system and answers each connection
 * from a script. The constructor binds and starts an accept thread. Each accepted socket gets a
 * worker thread that reads one request head, records it under the mutex, asks the script for an
 * answer, and sends it with the timing the answer describes. The destructor sets the atomic stop
 * flag, which ends every loop and pause, and joins the accept thread before the workers. The
 * static helpers parse requests and build responses for scripts.
 */
#include "ScriptedServer.h"

#include <arpa/inet.h>
#include <algorithm>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qen::test {

ScriptedServer::ScriptedServer(Script script)
    : m_script(std::move(script))
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a port, and getsockname then reads the chosen one back into
    // addr.
    addr.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    ::listen(m_listen, 16);
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // The thread starts last, after m_listen and m_port are set.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

ScriptedServer::~ScriptedServer()
{
    // The acceptor is joined first, so no new worker is added while the workers are being joined.
    m_stop = true;
    m_acceptor.join();
    for (auto &t : m_workers)
        t.join();
    ::close(m_listen);
}

QList<QByteArray> ScriptedServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

// Sleeps in 5 ms steps so that a stop cuts a long delay short. It returns false once stopped, and
// callers then send nothing more.
bool ScriptedServer::pause(int ms) const
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (m_stop)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void ScriptedServer::acceptLoop()
{
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        // The 20 ms timeout lets the loop notice m_stop even when no connection arrives.
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // m_workers is guarded by the same mutex as the recorded requests.
        std::lock_guard lock(m_mutex);
        m_workers.emplace_back([this, fd] { serve(fd); });
    }
}

void ScriptedServer::serve(int fd)
{
    QByteArray request;
    char buf[4096];
    // Reading stops at the first blank line, so a request body is never read or recorded.
    while (!m_stop && !request.contains("\r\n\r\n")) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        request.append(buf, n);
    }
    // A connection that closes, or a stop that comes, before a full head gets neither a record nor
    // an answer.
    if (request.contains("\r\n\r\n")) {
        {
            std::lock_guard lock(m_mutex);
            m_requests << request;
        }
        const ScriptedAnswer a = m_script(request);
        QByteArray bytes = a.bytes;
        // dropAt cuts the answer short, so the client sees the connection close early. For
        // example, dropAt 100 on a 500-byte answer sends 100 bytes.
        if (a.dropAt >= 0)
            bytes.truncate(a.dropAt);
        auto sendAll = [fd](const QByteArray &data) {
            for (qsizetype sent = 0; sent < data.size();) {
                const ssize_t n = ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
                if (n <= 0)
                    return false;
                sent += n;
            }
            return true;
        };
        // delayMs is waited out before anything is sent. A stop during the delay sends nothing.
        if (pause(a.delayMs)) {
            if (a.pieceSize > 0) {
                // With splitAt, what comes before it goes at once and only the rest in pieces.
                const qsizetype from = std::max<qsizetype>(a.splitAt, 0);
                if (from > 0 && !sendAll(bytes.left(from)))
                    bytes.clear();
                for (qsizetype at = from; at < bytes.size() && !m_stop; at += a.pieceSize) {
                    if (!sendAll(bytes.mid(at, a.pieceSize)) || !pause(a.pieceMs))
                        break;
                }
            } else if (a.splitAt >= 0 && a.splitAt < bytes.size()) {
                // Without pieces, a splitAt inside the answer sends two parts with pauseMs between
                // them. A splitAt at or past the end sends everything at once.
                if (sendAll(bytes.left(a.splitAt)) && pause(a.pauseMs))
                    sendAll(bytes.mid(a.splitAt));
            } else {
                sendAll(bytes);
            }
        }
    }
    ::shutdown(fd, SHUT_WR);
    // Let the client read everything before the socket goes away.
    for (int i = 0; i < 100 && !m_stop; ++i) {
        // After SHUT_WR the client has its end of stream. The socket is then drained until the
        // client closes or 100 polls of 20 ms, about 2 seconds, have passed.
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0)
            break;
    }
    ::close(fd);
}

// Returns the value of the first line whose name matches in any case; trimmed() also removes the
// "\r". A request line with a colon, as in a proxy's absolute target, gives a name such as "GET
// http" that no header name matches.
QByteArray ScriptedServer::header(const QByteArray &request, const QByteArray &name)
{
    for (const QByteArray &line : request.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QByteArray ScriptedServer::method(const QByteArray &request)
{
    // Returns everything before the first blank. With no blank, indexOf gives -1 and left(-1)
    // returns the whole request.
    return request.left(request.indexOf(' '));
}

QByteArray ScriptedServer::target(const QByteArray &request)
{
    // Returns the second blank-separated word of the first line, or an empty array when there is
    // none.
    const QList<QByteArray> parts = request.left(request.indexOf('\r')).split(' ');
    return parts.value(1);
}

QByteArray ScriptedServer::response(const QByteArray &status, const QList<QByteArray> &fields, const QByteArray &body)
{
    QByteArray out = "HTTP/1.1 " + status + "\r\n";
    for (const QByteArray &f : fields)
        out += f + "\r\n";
    return out + "\r\n" + body;
}

QByteArray ScriptedServer::rangeAnswer(const QByteArray &request, const QByteArray &content, bool headLength)
{
    const QByteArray total = QByteArray::number(content.size());
    if (method(request) == "HEAD")
        return response("200 OK", headLength ? QList<QByteArray>{"Content-Length: " + total} : QList<QByteArray>{});
    const QByteArray range = header(request, "range");
    if (!range.startsWith("bytes="))
        return response("200 OK", {"Content-Length: " + total}, content);
    // Takes the text between "bytes=" and "-". A value that is not a number parses as 0, which
    // returns the whole content with 206.
    const qint64 from = range.mid(6, range.indexOf('-') - 6).toLongLong();
    if (from >= content.size())
        return response("416 Range Not Satisfiable", {"Content-Range: bytes */" + total, "Content-Length: 0"});
    const QByteArray part = content.mid(from);
    return response("206 Partial Content",
                    {"Content-Range: bytes " + QByteArray::number(from) + "-" + QByteArray::number(content.size() - 1) + "/" + total,
                     "Content-Length: " + QByteArray::number(part.size())},
                    part);
}

} // namespace qen::test
