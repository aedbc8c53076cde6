#pragma once

#include "PartialDownloadRecord.h"
#include "ServerUrl.h"
#include "Transfer.h"

#include <QFile>
#include <QString>
#include <functional>
#include <optional>

namespace qen::updater {

// Brings one listed file into the update folder, resuming from the part stored there: a HEAD
// learns the length, a GET with a byte range fetches the rest. The bytes go to a part file
// beside the target, which takes the target's name only once its size equals the server's
// total for the listed version.
class Downloader final
{
public:
    struct Hooks {
        std::function<void(const QString &)> log;
        // remaining: the length the GET announced (-1 unknown); received: written in this call.
        std::function<void(qint64 remaining, qint64 received)> progress;
    };

    // `stop` is the window's stop request: cleared when a call starts; the settings' stop test
    // reads it.
    Downloader(const TransferSettings &settings, bool *stop, Hooks hooks);

    // version: the listed date of the file, kept beside the part.
    bool downloadFile(const ServerUrl &url, const QString &localPath, const QString &version);

    // What the last call saw (the names the window declares for them).
    QString serfilename() const { return m_serfilename; }
    QString serhost1() const { return m_serhost1; }
    bool canRec() const { return m_canRec; }
    qint64 startOffset() const { return m_startOffset; }
    qint64 received() const { return m_received; }
    // Why the last call failed (empty when it did not).
    QString failure() const { return m_failure; }

private:
    enum class Get { Done, Failed, Stopped, Restart };
    bool prepare(bool https);
    bool headTotal(const ServerUrl &url);
    Get getFrom(const ServerUrl &url, bool mayRestart);
    std::optional<Get> judgeHead(const QNetworkReply &reply, Transfer &transfer, bool mayRestart, qint64 *remaining);
    bool openPart(bool fromZero);
    void startOver();
    bool promote();
    void logFailure(const QString &why);
    void logLocalFailure(int systemError);
    void logLine(const QString &text);

    const TransferSettings m_settings;
    bool *m_stop;
    Hooks m_hooks;
    QString m_serfilename;
    QString m_serhost1;
    QString m_failure;
    QString m_localPath;
    QString m_partPath;
    QString m_version;
    QFile m_part;
    // The complete file of this version is being checked against the server, not written.
    bool m_verifying = false;
    bool m_canRec = false;
    bool m_chunked = false;
    qint64 m_startOffset = 0;
    qint64 m_received = 0;
    qint64 m_total = -1;
    qint64 m_headTotal = -1;
    PartialDownloadRecord m_record;
};

} // namespace qen::updater
