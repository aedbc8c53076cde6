#include "Downloader.h"

#include "http/HttpMessage.h"

#include <optional>

namespace qen::updater {
namespace {
constexpr qint64 kBlock = 4096;
constexpr qint64 kBatch = 256 * 1024;
const char kUserAgent[] = "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR 1.0.3705)\r\n";
} // namespace

Downloader::Downloader(const Waiting &waiting, bool *stop, Hooks hooks)
    : m_waiting(waiting), m_stop(stop), m_hooks(std::move(hooks))
{
}

void Downloader::logLine(const QString &text)
{
    if (m_hooks.log)
        m_hooks.log(text);
}

void Downloader::logFailure(const QString &why)
{
    // The log keeps its one text for every failure; the reason stays for whoever asks.
    m_failure = why;
    logLine(m_serfilename + QStringLiteral("服务器连接失败，取消下载"));
}

QByteArray Downloader::request(const char *method, const HttpUrl &url, qint64 rangeFrom) const
{
    const QByteArray host = "Host: " + url.hostHeader().toUtf8() + "\r\n";
    if (qstrcmp(method, "HEAD") == 0)
        return "HEAD " + url.target() + " HTTP/1.1\r\n"
               "Pragma: no-cache\r\n"
               "Cache-Control: no-cache\r\n"
               + QByteArray(kUserAgent) + host + "\r\n";
    return "GET " + url.target() + " HTTP/1.1\r\n"
           "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
           + QByteArray(kUserAgent) + "RANGE: bytes=" + QByteArray::number(rangeFrom) + "-\r\n" + host + "\r\n";
}

bool Downloader::truncateTo0(QFile &file)
{
    if (!file.resize(0) || !file.seek(0))
        return false;
    m_startOffset = 0;
    return true;
}

bool Downloader::downloadFile(const HttpUrl &url, const QString &localPath, const QString &version)
{
    m_canRec = false;
    m_failure.clear();
    *m_stop = false;
    m_received = 0;
    m_total = -1;
    m_headTotal = -1;
    m_serhost1 = url.hostHeader();
    m_serfilename = url.path();

    QFile file(localPath);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        logFailure(file.errorString());
        return false;
    }
    m_startOffset = file.size();
    m_record = PartRecord::read(localPath);
    if (m_record.version != version) {
        // A part of another version would be a corrupted mix: start over.
        if (m_startOffset > 0 && !truncateTo0(file)) {
            logFailure(file.errorString());
            return false;
        }
        m_record = PartRecord{version, -1};
        m_record.write(localPath);
    }

    if (!headTotal(url, &m_headTotal))
        return false;
    if (m_headTotal >= 0 && m_startOffset > m_headTotal) {
        logLine(m_serfilename + QStringLiteral("当前长度大于服务器标识长度，跳过下载"));
        if (!truncateTo0(file)) {
            logFailure(file.errorString());
            return false;
        }
    }
    Get got = getFrom(url, file, localPath, version, true);
    if (got == Get::Restart)
        got = getFrom(url, file, localPath, version, false);
    return got == Get::Done;
}

bool Downloader::headTotal(const HttpUrl &url, qint64 *total)
{
    *total = -1;
    SocketStream stream(m_waiting);
    IoStatus s = stream.connectTo(url.hostName(), url.port());
    if (s == IoStatus::Ok)
        s = stream.sendAll(request("HEAD", url, 0));
    ResponseHead head;
    QString error = stream.errorText();
    if (s == IoStatus::Ok)
        s = readResponseHead(stream, m_waiting, &head, &error);
    if (s == IoStatus::Stopped)
        return false;
    if (s != IoStatus::Ok) {
        logFailure(error);
        return false;
    }
    if (head.status >= 200 && head.status <= 299) {
        const QList<QByteArray> lengths = head.values("content-length");
        if (lengths.size() == 1)
            *total = parseLength(lengths.first()).value_or(-1);
    }
    return true;
}

Downloader::Get Downloader::getFrom(const HttpUrl &url, QFile &file, const QString &localPath, const QString &version,
                                    bool mayRestart)
{
    SocketStream stream(m_waiting);
    IoStatus s = stream.connectTo(url.hostName(), url.port());
    if (s == IoStatus::Ok)
        s = stream.sendAll(request("GET", url, m_startOffset));
    ResponseHead head;
    QString error = stream.errorText();
    if (s == IoStatus::Ok)
        s = readResponseHead(stream, m_waiting, &head, &error);
    if (s == IoStatus::Stopped)
        return Get::Stopped;
    if (s != IoStatus::Ok) {
        logFailure(error);
        return Get::Failed;
    }
    m_canRec = head.has("content-range");
    const auto range = parseContentRange(head.value("content-range"));
    const QString refused = m_serfilename + QStringLiteral("服务器应答错误（%1），取消下载").arg(head.status);

    if (head.status == 206) {
        if (!range || range->unsatisfied()) {
            logLine(refused);
            return Get::Failed;
        }
        if (range->first != m_startOffset) {
            logLine(m_serfilename + QStringLiteral("服务器返回的续传位置与本地长度不符，取消下载"));
            return Get::Failed;
        }
        m_total = range->total >= 0 ? range->total : m_headTotal;
        if (m_startOffset > 0 && m_record.total >= 0 && m_total >= 0 && m_total != m_record.total) {
            // The server's file changed under the same listed date: the stored part is stale.
            if (!mayRestart || !truncateTo0(file)) {
                logLine(refused);
                return Get::Failed;
            }
            return Get::Restart;
        }
        m_record = PartRecord{version, m_total};
        m_record.write(localPath);
        return receiveBody(stream, head, file, range->last - range->first + 1);
    }
    if (head.status == 200) {
        // The range was ignored: the body is the whole file, written from the start.
        if (!truncateTo0(file)) {
            logFailure(file.errorString());
            return Get::Failed;
        }
        BodyReader::Framing framing;
        qint64 length = -1;
        if (!BodyReader::framingOf(head, false, &framing, &length, &error)) {
            logFailure(error);
            return Get::Failed;
        }
        m_total = length >= 0 ? length : m_headTotal;
        m_record = PartRecord{version, m_total};
        m_record.write(localPath);
        return receiveBody(stream, head, file, length);
    }
    if (head.status == 416 && range && range->unsatisfied()) {
        if (range->total == file.size() && m_startOffset > 0) {
            m_total = range->total;
            m_record = PartRecord{version, m_total};
            m_record.write(localPath);
            logLine(QStringLiteral("文件下载完成"));
            return Get::Done;
        }
        if (mayRestart) {
            if (file.size() > range->total)
                logLine(m_serfilename + QStringLiteral("当前长度大于服务器标识长度，跳过下载"));
            if (!truncateTo0(file)) {
                logFailure(file.errorString());
                return Get::Failed;
            }
            return Get::Restart;
        }
    }
    logLine(refused);
    return Get::Failed;
}

Downloader::Get Downloader::receiveBody(SocketStream &stream, const ResponseHead &head, QFile &file, qint64 remaining)
{
    BodyReader::Framing framing;
    qint64 length = -1;
    QString error;
    if (!BodyReader::framingOf(head, false, &framing, &length, &error)) {
        logFailure(error);
        return Get::Failed;
    }
    if (remaining >= 0 && framing == BodyReader::Framing::Length && length < remaining) {
        logFailure(QStringLiteral("长度不符"));
        return Get::Failed;
    }
    if (!file.seek(file.size())) {
        logFailure(file.errorString());
        return Get::Failed;
    }
    BodyReader body(stream, m_waiting, framing, length);
    // Blocks of 4096 bytes arrive one by one; they reach the file in batches, and whatever
    // arrived is written before the call returns, also after a stop or an error.
    QByteArray pending;
    pending.reserve(kBatch + kBlock);
    auto flush = [&] {
        const bool ok = pending.isEmpty() || file.write(pending) == pending.size();
        pending.clear();
        return ok;
    };
    std::optional<Get> early;
    if (m_hooks.progress)
        m_hooks.progress(remaining, 0);
    while (!body.finished()) {
        if (m_waiting.stopRequested && m_waiting.stopRequested()) {
            early = Get::Stopped;
            break;
        }
        qint64 want = kBlock;
        if (remaining >= 0) {
            want = std::min(want, remaining - m_received);
            if (want == 0) {
                // The whole range arrived; what a longer body carries beyond it is not written.
                if (framing == BodyReader::Framing::Length)
                    logLine(m_serfilename + QStringLiteral("实际收到文件长度大于服务器标识长度，跳过下载"));
                break;
            }
        }
        const qsizetype at = pending.size();
        pending.resize(at + want);
        qint64 got = 0;
        const IoStatus s = body.read(pending.data() + at, want, &got);
        pending.resize(at + got);
        if (s == IoStatus::Stopped) {
            early = Get::Stopped;
            break;
        }
        if (s != IoStatus::Ok) {
            logFailure(body.errorText());
            early = Get::Failed;
            break;
        }
        m_received += got;
        if (pending.size() >= kBatch && !flush()) {
            logFailure(file.errorString());
            return Get::Failed;
        }
        if (got > 0 && m_hooks.progress)
            m_hooks.progress(remaining, m_received);
    }
    if (!flush()) {
        logFailure(file.errorString());
        return Get::Failed;
    }
    if (early)
        return *early;
    const qint64 size = file.size();
    if (m_total < 0 && body.finished() && framing == BodyReader::Framing::Chunked && head.status == 200) {
        // A whole file whose last chunk arrived is complete even without a length.
        m_total = size;
        m_record.total = m_total;
        m_record.write(file.fileName());
    }
    if (m_total >= 0 && size == m_total) {
        logLine(QStringLiteral("文件下载完成"));
        return Get::Done;
    }
    logFailure(QStringLiteral("长度不符"));
    return Get::Failed;
}

} // namespace qen::updater
