/*
 * Fetches one resource over a single connection and returns its whole body in memory: connect,
 * send a GET, read the head, then read the body by its framing until it ends. A stop through the
 * waiting object becomes "已中断", and every early return leaves the result not ok.
 */
#include "HttpFetch.h"

#include "HttpMessage.h"

namespace qen::updater {

FetchResult fetchWhole(const HttpUrl &url, const QByteArray &extraHeaderLines, const Waiting &waiting, qint64 maxBody)
{
    FetchResult result;
    SocketStream stream(waiting);
    IoStatus s = stream.connectTo(url.hostName(), url.port());
    if (s != IoStatus::Ok) {
        result.error = s == IoStatus::Stopped ? QStringLiteral("已中断") : stream.errorText();
        return result;
    }
    // Connection: close asks the server to end the connection after this one response.
    const QByteArray request = "GET " + url.target() + " HTTP/1.1\r\n" + extraHeaderLines
                               + "Host: " + url.hostHeader().toUtf8() + "\r\n"
                               + "Connection: close\r\n\r\n";
    s = stream.sendAll(request);
    ResponseHead head;
    if (s == IoStatus::Ok)
        s = readResponseHead(stream, waiting, &head, &result.error);
    else
        result.error = stream.errorText();
    if (s != IoStatus::Ok) {
        if (s == IoStatus::Stopped)
            result.error = QStringLiteral("已中断");
        return result;
    }
    result.status = head.status;
    // Only a 2xx status yields a body; its status line becomes the error text.
    if (head.status < 200 || head.status > 299) {
        result.error = QStringLiteral("服务器应答 %1").arg(QString::fromLatin1(head.statusLine));
        return result;
    }
    BodyReader::Framing framing;
    qint64 length = -1;
    if (!BodyReader::framingOf(head, false, &framing, &length, &result.error))
        return result;
    // A length of -1 (none announced) passes here, so only the check inside the loop bounds such a
    // body.
    if (length > maxBody) {
        result.error = QStringLiteral("应答内容过大");
        return result;
    }
    BodyReader body(stream, waiting, framing, length);
    char buffer[4096];
    while (!body.finished()) {
        qint64 got = 0;
        s = body.read(buffer, sizeof buffer, &got);
        if (s != IoStatus::Ok) {
            result.error = s == IoStatus::Stopped ? QStringLiteral("已中断") : body.errorText();
            return result;
        }
        result.body.append(buffer, got);
        // Checked after each append, so the body can pass maxBody by at most one 4096-byte read
        // before it fails.
        if (result.body.size() > maxBody) {
            result.error = QStringLiteral("应答内容过大");
            return result;
        }
    }
    result.ok = true;
    return result;
}

} // namespace qen::updater
