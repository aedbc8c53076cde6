/*
 * Downloads one listed file into a part file beside its target and gives the part the target's
 * name once it is whole. prepare() sets the start offset from a stored part and its record, or
 * puts a finished file of the same version into checking mode. headTotal() learns the length with
 * a HEAD, and getFrom() sends a GET ranged from that offset. judgeHead() reads the answer: 206
 * resumes, 200 rewrites from zero, and 416 means the file is complete or must be fetched again. A
 * Restart verdict gets one retry from zero in downloadFile(), and m_part, m_record, m_startOffset
 * and m_total carry state between these steps.
 */
#include "Downloader.h"

#include "ResponseFields.h"
#include "files/FileProblem.h"

#include <QFileInfo>
#include <QNetworkRequest>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qen::updater {
namespace {
// Received bytes gather in memory until at least this many (256 KiB) are pending, then go to the
// part in one write; the buffer reserves twice this so one more piece fits without growing.
constexpr qint64 kBatch = 256 * 1024;
const QByteArray kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR 1.0.3705)";
} // namespace

Downloader::Downloader(const TransferSettings &settings, bool *stop, Hooks hooks)
    : m_settings(settings), m_stop(stop), m_hooks(std::move(hooks))
{
}

// Without a log hook, lines are dropped and only m_failure keeps the cause.
void Downloader::logLine(const QString &text)
{
    if (m_hooks.log)
        m_hooks.log(text);
}

// Keeps the cause for failure() and logs it as a server-side fault.
void Downloader::logFailure(const QString &why)
{
    m_failure = why;
    logLine(m_serfilename + QStringLiteral("服务器连接失败，取消下载（") + why + QStringLiteral("）"));
}

// A local file that cannot be written is no fault of the server: the line names the file the
// user expects in the update folder (never the hidden part) and the cause.
void Downloader::logLocalFailure(int systemError)
{
    // The diagnosis looks at the part, where writes really happen; an error number of 0 gives no
    // system text.
    const FileProblem::Cause cause = FileProblem::diagnose(m_partPath, systemError, true);
    m_failure = FileProblem::message(QString(), cause, m_localPath,
                                     systemError ? QString::fromLocal8Bit(std::strerror(systemError)) : QString());
    logLine(m_serfilename + QStringLiteral("无法保存到本地，取消下载（") + m_failure + QStringLiteral("）"));
}

// The part stays open across the calls of one download, so a second call only repositions it.
// errno is cleared before each step so logLocalFailure sees this call's error and not an older
// one.
bool Downloader::openPart(bool fromZero)
{
    if (!m_part.isOpen()) {
        m_part.setFileName(m_partPath);
        errno = 0;
        if (!m_part.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            logLocalFailure(errno);
            return false;
        }
    }
    errno = 0;
    // After resize(0) the seek goes to 0; otherwise to the end, so new bytes always append to what
    // is kept.
    if ((fromZero && !m_part.resize(0)) || !m_part.seek(m_part.size())) {
        logLocalFailure(errno);
        return false;
    }
    if (fromZero)
        m_startOffset = 0;
    return true;
}

// The stored part is of no use: the next request fetches the whole file into a fresh part.
void Downloader::startOver()
{
    // Closed before removal so the remove is not working on an open handle.
    if (m_part.isOpen())
        m_part.close();
    QFile::remove(m_partPath);
    QFile::remove(PartialDownloadRecord::pathFor(m_partPath));
    m_verifying = false;
    m_startOffset = 0;
    // Total -1 means unknown until a response gives one; overHttps is carried over because
    // prepare() sets it just before calling here.
    m_record = PartialDownloadRecord{m_version, -1, m_record.overHttps};
}

// Returns false only when a local rename fails. Example: a finished target of 5000 bytes whose
// record says version V and total 5000 gives m_startOffset 5000, so the GET asks for bytes=5000-
// and a 416 with total 5000 confirms the file without writing.
bool Downloader::prepare(bool https)
{
    const QFileInfo finished(m_localPath);
    const PartialDownloadRecord done = PartialDownloadRecord::read(m_localPath);
    // Only with no part present: when a part exists, it is the one to resume.
    if (!QFile::exists(m_partPath) && finished.isFile() && done.version == m_version) {
        if (done.total >= 0 && finished.size() == done.total) {
            m_verifying = true;
            m_record = done;
            m_startOffset = finished.size();
            return true;
        }
        // A part kept under the file's own name by an earlier version of the program.
        QFile::remove(PartialDownloadRecord::pathFor(m_partPath));
        errno = 0;
        // The record is renamed only if the file rename succeeded; either failure stops the
        // download.
        if (!QFile::rename(m_localPath, m_partPath) || !QFile::rename(PartialDownloadRecord::pathFor(m_localPath), PartialDownloadRecord::pathFor(m_partPath))) {
            logLocalFailure(errno);
            return false;
        }
    }
    m_record = PartialDownloadRecord::read(m_partPath);
    // A missing part has size 0, so the download starts from the beginning.
    m_startOffset = QFileInfo(m_partPath).size();
    if (m_record.version != m_version) {
        // A part of another version would be a corrupted mix.
        m_record.overHttps = https;
        startOver();
    }
    return true;
}

// Every field a previous file left is reset here, and the stop flag is cleared so an earlier stop
// request does not end this file.
bool Downloader::downloadFile(const ServerUrl &url, const QString &localPath, const QString &version)
{
    m_canRec = false;
    m_chunked = false;
    m_failure.clear();
    *m_stop = false;
    m_received = 0;
    m_total = -1;
    m_headTotal = -1;
    m_verifying = false;
    m_serhost1 = url.hostHeader();
    m_serfilename = url.path();
    m_localPath = localPath;
    m_partPath = PartialDownloadRecord::partPathFor(localPath);
    m_version = version;

    if (!prepare(url.isHttps()) || !headTotal(url))
        return false;
    // Example: a kept part of 6000 bytes against a HEAD length of 5000 is discarded and the GET
    // asks for bytes=0-.
    if (m_headTotal >= 0 && m_startOffset > m_headTotal) {
        logLine(m_serfilename + QStringLiteral("当前长度大于服务器标识长度，跳过下载"));
        startOver();
    }
    // The retry passes mayRestart false, so a second stale or unsatisfiable answer is refused
    // instead of looping.
    Get got = getFrom(url, true);
    if (got == Get::Restart)
        got = getFrom(url, false);
    // Closed before promote() renames the part.
    if (m_part.isOpen())
        m_part.close();
    // In checking mode the file already has its final name, so nothing is promoted.
    if (got == Get::Done && !m_verifying && !promote())
        return false;
    return got == Get::Done;
}

// A file that is complete and empty may have no part at all; openPart(true) creates an empty one
// so the rename has a source.
bool Downloader::promote()
{
    if (!QFile::exists(m_partPath) && !openPart(true))
        return false;
    if (m_part.isOpen())
        m_part.close();
    // The old file's record goes first, so it never describes the new bytes' length.
    QFile::remove(PartialDownloadRecord::pathFor(m_localPath));
    if (std::rename(QFile::encodeName(m_partPath).constData(), QFile::encodeName(m_localPath).constData()) != 0) {
        logLocalFailure(errno);
        return false;
    }
    // The record goes beside the final name first, and only then is the part's record removed.
    m_record.write(m_localPath);
    QFile::remove(PartialDownloadRecord::pathFor(m_partPath));
    return true;
}

// Only a 2xx answer with one consistent length sets m_headTotal. Other statuses leave it at -1 and
// still count as answered; only a stop or a transport failure returns false.
bool Downloader::headTotal(const ServerUrl &url)
{
    m_headTotal = -1;
    Transfer transfer(m_settings);
    const Transfer::Outcome outcome = transfer.run("HEAD", url,
                                                   {{"Pragma", "no-cache"},
                                                    {"Cache-Control", "no-cache"},
                                                    {"User-Agent", kUserAgent},
                                                    {"Accept-Encoding", "identity"}},
                                                   {[this](const QNetworkReply &reply) {
                                                        const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                                                        if (status >= 200 && status <= 299)
                                                            m_headTotal = singleLength(reply).value_or(-1);
                                                        return true;
                                                    },
                                                    {}});
    if (outcome == Transfer::Outcome::Failed)
        logFailure(transfer.failure());
    return outcome == Transfer::Outcome::Answered;
}

// Returns nullopt when the body should be written, with *remaining set to the number of bytes to
// take (-1 for no limit), or a verdict that ends the transfer.
std::optional<Downloader::Get> Downloader::judgeHead(const QNetworkReply &reply, Transfer &transfer, bool mayRestart,
                                                     qint64 *remaining)
{
    const int status = transfer.status();
    m_canRec = reply.hasRawHeader("Content-Range");
    const auto range = parseContentRange(reply.rawHeader("Content-Range"));
    const auto length = singleLength(reply);
    const bool plainHop = transfer.wentOverHttp();
    auto refused = [&] {
        logLine(m_serfilename + QStringLiteral("服务器应答错误（") + transfer.host() + QStringLiteral("：") + transfer.statusText()
                + QStringLiteral("），取消下载"));
        return Get::Failed;
    };
    // singleLength() gives nullopt for contradictory length fields and -1 when none is given.
    if ((status == 200 || status == 206) && !length) {
        logFailure(transfer.host() + QStringLiteral("：应答的长度字段互相矛盾"));
        return Get::Failed;
    }

    if (status == 206) {
        if (!range || range->unsatisfied())
            return refused();
        // Bytes are only appended, so a range starting anywhere but the part's end would corrupt
        // it.
        if (range->first != m_startOffset) {
            logLine(m_serfilename + QStringLiteral("服务器返回的续传位置与本地长度不符，取消下载"));
            return Get::Failed;
        }
        const qint64 total = range->total >= 0 ? range->total : m_headTotal;
        // Example: record total 400000, part of 20000 bytes, server now reports 410000: the part
        // is from another file and is started over.
        const bool stale = m_startOffset > 0 && m_record.total >= 0 && total >= 0 && total != m_record.total;
        // A 206 while checking means the server has bytes beyond the size recorded as complete.
        if (m_verifying || stale) {
            // The server's file changed under the same listed date: the stored bytes are stale.
            if (!mayRestart)
                return refused();
            startOver();
            return Get::Restart;
        }
        *remaining = range->last - range->first + 1;
        if (*length >= 0 && *length < *remaining) {
            logFailure(transfer.host() + QStringLiteral("：应答长度小于续传范围"));
            return Get::Failed;
        }
        m_total = total;
        // Stays https only if every earlier piece did (a start from zero has none) and this answer
        // took no plain-http hop.
        m_record = PartialDownloadRecord{m_version, m_total, (m_startOffset == 0 || m_record.overHttps) && !plainHop};
        if (!openPart(false))
            return Get::Failed;
        // Written before any body bytes, so an interrupted part already names its version and
        // total.
        m_record.write(m_partPath);
        return std::nullopt;
    }
    if (status == 200) {
        // The range was ignored: the body is the whole file, written from the start.
        if (m_verifying)
            startOver();
        // A 200 carries the whole file, so the part is truncated and rewritten from zero.
        if (!openPart(true))
            return Get::Failed;
        *remaining = *length;
        m_chunked = reply.rawHeader("Transfer-Encoding").toLower().contains("chunked");
        m_total = *length >= 0 ? *length : m_headTotal;
        m_record = PartialDownloadRecord{m_version, m_total, !plainHop};
        m_record.write(m_partPath);
        return std::nullopt;
    }
    // Only a 416 whose Content-Range states the total is judged; any other 416 is refused.
    if (status == 416 && range && range->unsatisfied()) {
        if (range->total == m_startOffset) {
            // Complete already (an empty file included): nothing to transfer.
            m_total = range->total;
            // In checking mode the target's own record is kept unchanged.
            if (!m_verifying)
                m_record = PartialDownloadRecord{m_version, m_total, (m_startOffset == 0 || m_record.overHttps) && !plainHop};
            logLine(QStringLiteral("文件下载完成"));
            return Get::Done;
        }
        if (mayRestart) {
            // The offset being past the total is logged; a smaller offset with another total is
            // restarted without a line.
            if (m_startOffset > range->total)
                logLine(m_serfilename + QStringLiteral("当前长度大于服务器标识长度，跳过下载"));
            startOver();
            return Get::Restart;
        }
    }
    // Covers every other status, such as 404, and a second unsatisfiable answer.
    return refused();
}

// Sends one ranged GET from m_startOffset and writes its body to the open part, then judges
// completeness from the part's size against m_total.
Downloader::Get Downloader::getFrom(const ServerUrl &url, bool mayRestart)
{
    Transfer transfer(m_settings);
    std::optional<Get> verdict;
    qint64 remaining = -1;
    bool writing = false;
    bool writeFailed = false;
    QByteArray pending;
    pending.reserve(kBatch * 2);
    // Clears the buffer even when the write fails, and logs only the first failure of this call.
    auto flush = [&] {
        errno = 0;
        const bool ok = pending.isEmpty() || m_part.write(pending) == pending.size();
        // Read at once, before clear() or logging can change errno.
        const int error = errno;
        pending.clear();
        if (!ok && !writeFailed) {
            writeFailed = true;
            logLocalFailure(error);
        }
        return ok;
    };

    const Transfer::Handlers handlers{
        [&](const QNetworkReply &reply) {
            // Returning false ends the transfer without reading a body.
            verdict = judgeHead(reply, transfer, mayRestart, &remaining);
            if (verdict)
                return false;
            writing = true;
            if (m_hooks.progress)
                m_hooks.progress(remaining, 0);
            return true;
        },
        [&](const QByteArray &bytes) {
            // Example: remaining 380000, already received 379000, a piece of 4000: take is 1000,
            // the other 3000 bytes are dropped and the transfer ends as Done.
            qint64 take = bytes.size();
            if (remaining >= 0)
                take = std::min(take, remaining - m_received);
            pending.append(bytes.constData(), take);
            m_received += take;
            if (pending.size() >= kBatch && !flush())
                return false;
            if (take > 0 && m_hooks.progress)
                m_hooks.progress(remaining, m_received);
            if (take < bytes.size()) {
                // The whole range arrived; what a longer body carries beyond it is not written.
                logLine(m_serfilename + QStringLiteral("实际收到文件长度大于服务器标识长度，跳过下载"));
                verdict = Get::Done;
                return false;
            }
            return true;
        }};
    const QByteArray range = "bytes=" + QByteArray::number(m_startOffset) + "-";
    const Transfer::Outcome outcome = transfer.run("GET", url,
                                                   {{"Accept", "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*"},
                                                    {"User-Agent", kUserAgent},
                                                    {"Range", range},
                                                    {"Accept-Encoding", "identity"}},
                                                   handlers);
    // Whatever arrived reaches the file, also after a stop or a fault.
    if (!flush() || writeFailed)
        return Get::Failed;
    // Failed and Restart from the head judgement are returned unchanged.
    if (verdict && *verdict != Get::Done)
        return *verdict;
    // Done without writing is the 416 case: nothing came and the size check would not apply.
    if (verdict == Get::Done && !writing)
        return Get::Done;
    // A stop after the whole range arrived still gets the size check below.
    if (outcome == Transfer::Outcome::Stopped && !verdict)
        return Get::Stopped;
    if (outcome == Transfer::Outcome::Failed) {
        logFailure(transfer.failure());
        return Get::Failed;
    }
    const qint64 size = m_part.size();
    if (m_total < 0 && m_chunked && transfer.status() == 200) {
        // A whole file whose last chunk arrived is complete even without a length.
        m_total = size;
        m_record.total = m_total;
        m_record.write(m_partPath);
    }
    // Example: a part of 400000 bytes against m_total 400000 is Done; 399000 logs both numbers and
    // fails.
    if (m_total >= 0 && size == m_total) {
        logLine(QStringLiteral("文件下载完成"));
        return Get::Done;
    }
    logFailure(m_total < 0 ? transfer.host() + QStringLiteral("：服务器没有给出文件长度")
                           : transfer.host() + QStringLiteral("：收到 %1 字节，与服务器标识的长度 %2 不符").arg(size).arg(m_total));
    return Get::Failed;
}

} // namespace qen::updater
