#pragma once

#include <QByteArray>
#include <QList>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qen::test {

// What the scripted server sends back to one request: `bytes`, optionally cut at `splitAt`
// with a pause between the two pieces, after an optional delay; then it closes, or with
// `dropAt` closes after that many bytes without sending the rest.
struct ScriptedAnswer {
    QByteArray bytes;
    int delayMs = 0;
    qsizetype splitAt = -1;
    int pauseMs = 0;
    qsizetype dropAt = -1;
    // Bytes sent per piece with `pieceMs` between them (a slow body); 0 sends at once. With
    // `splitAt` as well, the bytes before it go at once.
    qsizetype pieceSize = 0;
    int pieceMs = 0;
};

// A loopback HTTP server that answers each request from a script: the answers nginx never
// gives (a cut body, a wrong range, a 200 to a range request, an error page with 206, a HEAD
// without a length, a silent server). One thread per connection.
class ScriptedServer final
{
public:
    using Script = std::function<ScriptedAnswer(const QByteArray &request)>;

    explicit ScriptedServer(Script script);
    ~ScriptedServer();
    quint16 port() const { return m_port; }
    QList<QByteArray> requests() const;

    // Helpers for scripts.
    static QByteArray header(const QByteArray &request, const QByteArray &name);
    static QByteArray method(const QByteArray &request);
    static QByteArray target(const QByteArray &request);
    // "HTTP/1.1 <status>" + fields + empty line + body; fields given as "Name: value" lines.
    static QByteArray response(const QByteArray &status, const QList<QByteArray> &fields, const QByteArray &body = {});
    // How a server that honours ranges answers `request` for `content` (206, 416 or 200).
    static QByteArray rangeAnswer(const QByteArray &request, const QByteArray &content, bool headLength = true);

private:
    void acceptLoop();
    void serve(int fd);
    bool pause(int ms) const;

    Script m_script;
    int m_listen = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::vector<std::thread> m_workers;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_requests;
};

} // namespace qen::test
