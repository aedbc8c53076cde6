#pragma once

#include "http/HttpUrl.h"
#include "http/SocketStream.h"
#include "PartRecord.h"

#include <QFile>
#include <QString>
#include <functional>

namespace qen::updater {

struct ResponseHead;

// Brings one listed file into the update folder, resuming from the part stored there: a HEAD
// learns the length, a GET with a byte range fetches the rest in blocks of 4096 bytes. The file
// counts as done only when its size equals the server's total for the listed version.
class Downloader final
{
public:
    struct Hooks {
        std::function<void(const QString &)> log;
        // remaining: the length the GET announced (-1 unknown); received: written in this call.
        std::function<void(qint64 remaining, qint64 received)> progress;
    };

    // `stop` is the window's stop request: cleared when a call starts, read between blocks.
    Downloader(const Waiting &waiting, bool *stop, Hooks hooks);

    // version: the listed date of the file, kept beside the part.
    bool downloadFile(const HttpUrl &url, const QString &localPath, const QString &version);

    // What the last call saw (the names the window declares for them).
    QString serfilename() const { return m_serfilename; }
    QString serhost1() const { return m_serhost1; }
    bool canRec() const { return m_canRec; }
    qint64 startOffset() const { return m_startOffset; }
    qint64 received() const { return m_received; }
    // Why the last call failed to connect, read or write (empty when it did not).
    QString failure() const { return m_failure; }

private:
    enum class Get { Done, Failed, Stopped, Restart };
    bool headTotal(const HttpUrl &url, qint64 *total);
    Get getFrom(const HttpUrl &url, QFile &file, const QString &localPath, const QString &version, bool mayRestart);
    Get receiveBody(SocketStream &stream, const ResponseHead &head, QFile &file, qint64 remaining);
    QByteArray request(const char *method, const HttpUrl &url, qint64 rangeFrom) const;
    bool truncateTo0(QFile &file);
    void logFailure(const QString &why);
    void logLine(const QString &text);

    const Waiting m_waiting;
    bool *m_stop;
    Hooks m_hooks;
    QString m_serfilename;
    QString m_serhost1;
    QString m_failure;
    bool m_canRec = false;
    qint64 m_startOffset = 0;
    qint64 m_received = 0;
    qint64 m_total = -1;
    qint64 m_headTotal = -1;
    PartRecord m_record;
};

} // namespace qen::updater
