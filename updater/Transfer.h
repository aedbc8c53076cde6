#pragma once

#include "ServerUrl.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QSslError>
#include <QString>
#include <functional>

class QNetworkAccessManager;

namespace qen::updater {

// How long a transfer waits, and how it learns that the user wants it stopped.
struct TransferSettings {
    std::function<bool()> stopRequested;
    // From the start (name lookup, connection, TLS) until the request is on the wire.
    int connectMs = 15000;
    // From the request sent until the response head.
    int headerMs = 30000;
    // Longest silence while the body comes.
    int blockMs = 30000;
};

// The one network access manager of the program: system and environment proxies, certificate
// and host-name checks as the TLS backend does them.
QNetworkAccessManager *networkManager();

// One HTTP request, run to its end inside a local event loop, so the window keeps taking its
// events while names are looked up, connections made and bytes arrive. Redirects are followed
// within the same scheme or from http to https, never from https to http.
class Transfer final
{
public:
    enum class Outcome {
        // A final response arrived whole (any status: the caller judges it).
        Answered,
        Failed,
        Stopped
    };
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    struct Handlers {
        // Called once, before any body byte, with the final response's head. False ends the
        // transfer; the handler has given the reason through fail() or chosen to stop quietly.
        std::function<bool(const QNetworkReply &)> head;
        // Body bytes as they come (valid only during the call). False ends the transfer.
        std::function<bool(const QByteArray &)> data;
    };

    explicit Transfer(const TransferSettings &settings);

    Outcome run(const QByteArray &method, const ServerUrl &url, const Headers &headers, const Handlers &handlers = {});
    // Ends the transfer under way with this reason (from within a handler).
    void fail(const QString &reason);

    // Why it failed, in Chinese, naming the host: the network error, the time-out or the
    // certificate's fault.
    QString failure() const { return m_failure; }
    int status() const { return m_status; }
    QString statusText() const;
    // "host" or "host:port" of the last server asked.
    QString host() const { return m_host; }
    // True when any request of the chain went over plain http.
    bool wentOverHttp() const { return m_overHttp; }

private:
    QString reasonFor(const QNetworkReply &reply) const;

    const TransferSettings &m_settings;
    QString m_failure;
    QString m_host;
    QByteArray m_reasonPhrase;
    QList<QSslError> m_sslErrors;
    int m_status = 0;
    bool m_overHttp = false;
};

// The host of an address as messages name it.
QString hostText(const QUrl &url);

} // namespace qen::updater
