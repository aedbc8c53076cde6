#include "Transfer.h"

#include "ResponseFields.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace qen::updater {
namespace {
constexpr int kStopPollMs = 20;
constexpr int kMaxRedirects = 5;
constexpr qint64 kReadBuffer = 4 * 1024 * 1024;
constexpr qsizetype kBlock = 256 * 1024;
const QString kClosedEarly = QStringLiteral("服务器提前关闭了连接");

QString seconds(int ms)
{
    return QString::number(ms / 1000.0, 'g', 3);
}

QString sslReason(const QSslError &e)
{
    switch (e.error()) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
        return QStringLiteral("证书是自签名的，不受信任");
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
        return QStringLiteral("证书的签发者不受信任");
    case QSslError::HostNameMismatch:
        return QStringLiteral("证书与主机名不符");
    case QSslError::CertificateExpired:
        return QStringLiteral("证书已过期");
    case QSslError::CertificateNotYetValid:
        return QStringLiteral("证书尚未生效");
    case QSslError::CertificateRevoked:
        return QStringLiteral("证书已被吊销");
    case QSslError::NoPeerCertificate:
        return QStringLiteral("服务器没有出示证书");
    default:
        return QStringLiteral("证书无效（%1）").arg(e.errorString());
    }
}

// The body ended before the length its head announced. Depending on when the closed connection
// is noticed, the network layer reports that as an error or as a normal end; both are the same
// early close.
bool bodyCutShort(const QByteArray &method, const QNetworkReply &reply, qint64 delivered)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (method == "HEAD" || status < 200 || status > 299 || status == 204)
        return false;
    // A chunked body is framed by its chunks, a decoded one no longer has the announced length.
    if (reply.rawHeader("Transfer-Encoding").toLower().contains("chunked"))
        return false;
    const QByteArray coding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!coding.isEmpty() && coding != "identity")
        return false;
    const auto length = singleLength(reply);
    return length && *length >= 0 && delivered < *length;
}

// HTTP status answers that the network layer reports as errors; the caller judges those.
bool isStatusError(QNetworkReply::NetworkError e)
{
    const int code = int(e);
    return (code >= 201 && code <= 299) || e == QNetworkReply::ProtocolInvalidOperationError || (code >= 401 && code <= 499);
}
} // namespace

QNetworkAccessManager *networkManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        // http_proxy / https_proxy / no_proxy and the desktop's settings.
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    }
    return manager;
}

QString hostText(const QUrl &url)
{
    QString host = url.host();
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    if (url.port() >= 0)
        host += QLatin1Char(':') + QString::number(url.port());
    return host;
}

Transfer::Transfer(const TransferSettings &settings)
    : m_settings(settings)
{
}

QString Transfer::statusText() const
{
    // What the status means, in the user's words; the server's own (English) words follow.
    QString meaning;
    if (m_status == 404 || m_status == 410)
        meaning = QStringLiteral("服务器上没有这个文件");
    else if (m_status == 401 || m_status == 403 || m_status == 407)
        meaning = QStringLiteral("服务器拒绝了访问");
    else if (m_status == 416)
        meaning = QStringLiteral("服务器不接受续传的范围");
    else if (m_status >= 500 && m_status <= 599)
        meaning = QStringLiteral("服务器内部出错");
    else if (m_status >= 300 && m_status <= 399)
        meaning = QStringLiteral("服务器把请求转到了别处");
    else
        meaning = QStringLiteral("服务器的应答无法使用");
    QString code = QStringLiteral("HTTP %1").arg(m_status);
    if (!m_reasonPhrase.isEmpty())
        code += QLatin1Char(' ') + QString::fromLatin1(m_reasonPhrase);
    return meaning + QStringLiteral("（") + code + QStringLiteral("）");
}

void Transfer::fail(const QString &reason)
{
    if (m_failure.isEmpty())
        m_failure = reason;
}

QString Transfer::reasonFor(const QNetworkReply &reply) const
{
    QString why;
    switch (reply.error()) {
    case QNetworkReply::HostNotFoundError:
        why = QStringLiteral("找不到该主机");
        break;
    case QNetworkReply::ConnectionRefusedError:
        why = QStringLiteral("连接被拒绝");
        break;
    case QNetworkReply::RemoteHostClosedError:
        why = kClosedEarly;
        break;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        why = QStringLiteral("服务器 %1 秒没有发送数据").arg(seconds(m_settings.blockMs));
        break;
    case QNetworkReply::SslHandshakeFailedError:
        why = m_sslErrors.isEmpty() ? QStringLiteral("安全连接（TLS）握手失败") : sslReason(m_sslErrors.first());
        break;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        why = QStringLiteral("网络暂时不可用");
        break;
    case QNetworkReply::ProxyConnectionRefusedError:
        why = QStringLiteral("代理服务器拒绝连接");
        break;
    case QNetworkReply::ProxyConnectionClosedError:
        why = QStringLiteral("代理服务器提前关闭了连接");
        break;
    case QNetworkReply::ProxyNotFoundError:
        why = QStringLiteral("找不到代理服务器");
        break;
    case QNetworkReply::ProxyTimeoutError:
        why = QStringLiteral("代理服务器超时");
        break;
    case QNetworkReply::ProxyAuthenticationRequiredError:
        why = QStringLiteral("代理服务器要求身份验证");
        break;
    case QNetworkReply::TooManyRedirectsError:
        why = QStringLiteral("重定向次数过多");
        break;
    case QNetworkReply::InsecureRedirectError:
        why = QStringLiteral("不允许从 https 重定向到 http");
        break;
    case QNetworkReply::ProtocolUnknownError:
        why = QStringLiteral("不支持的地址协议");
        break;
    case QNetworkReply::ProtocolFailure:
        why = QStringLiteral("服务器的应答不合 HTTP 协议");
        break;
    default:
        why = QStringLiteral("网络错误（%1）").arg(reply.errorString());
        break;
    }
    return hostText(reply.url()) + QStringLiteral("：") + why;
}

Transfer::Outcome Transfer::run(const QByteArray &method, const ServerUrl &url, const Headers &headers, const Handlers &handlers)
{
    m_failure.clear();
    m_sslErrors.clear();
    m_status = 0;
    m_reasonPhrase.clear();
    m_overHttp = !url.isHttps();
    const QUrl start = url.toQUrl();
    m_host = hostText(start);

    QNetworkRequest request(start);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // Counted here as well: past its own limit the network layer ends such a chain without an error.
    request.setMaximumRedirectsAllowed(kMaxRedirects + 1);
    int redirects = 0;
    QUrl hop = start;
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A backstop behind the finer timers below.
    request.setTransferTimeout(std::max({m_settings.connectMs, m_settings.headerMs, m_settings.blockMs}) + 1000);
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);

    QNetworkAccessManager *manager = networkManager();
    QNetworkReply *reply = method == "HEAD" ? manager->head(request) : manager->sendCustomRequest(request, method);
    // A bounded buffer: the network thread hands the bytes over in steady pieces instead of
    // piling up the whole body in memory (which is also many times slower).
    reply->setReadBufferSize(kReadBuffer);

    QEventLoop loop;
    QTimer phase;
    phase.setSingleShot(true);
    QTimer stopPoll;
    stopPoll.setInterval(kStopPollMs);
    bool stopped = false;
    bool headSeen = false;
    bool ended = false;
    qint64 delivered = 0;
    QString phaseReason;
    QByteArray block(kBlock, Qt::Uninitialized);

    auto end = [&](const QString &reason) {
        if (ended)
            return;
        ended = true;
        if (!reason.isEmpty())
            fail(reason);
        phase.stop();
        // Deleting the reply below ends its request; aborting here would race with an error
        // status the network layer is about to report.
        loop.quit();
    };
    // A stop pressed while bytes stream in ends the transfer before the next block is taken.
    auto stopWanted = [&] {
        if (!stopped && m_settings.stopRequested && m_settings.stopRequested())
            stopped = true;
        return stopped;
    };
    auto arm = [&](int ms, const QString &reason) {
        phaseReason = reason;
        phase.start(ms);
    };
    auto takeHead = [&]() -> bool {
        if (headSeen)
            return true;
        headSeen = true;
        m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        m_reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        m_host = hostText(reply->url());
        if (handlers.head && !handlers.head(*reply)) {
            end(QString());
            return false;
        }
        return true;
    };
    auto takeData = [&]() {
        if (ended || !takeHead())
            return;
        // Through one block that lives as long as the transfer: no fresh memory per piece.
        while (!ended && reply->bytesAvailable() > 0) {
            const qint64 n = reply->read(block.data(), block.size());
            if (n <= 0)
                break;
            delivered += n;
            if (handlers.data && !handlers.data(QByteArray::fromRawData(block.constData(), n)))
                end(QString());
            else if (stopWanted())
                end(QString());
        }
    };

    arm(m_settings.connectMs, QStringLiteral("连接超时（%1 秒内没有连上）").arg(seconds(m_settings.connectMs)));
    QObject::connect(&phase, &QTimer::timeout, &loop, [&] { end(m_host + QStringLiteral("：") + phaseReason); });
    QObject::connect(&stopPoll, &QTimer::timeout, &loop, [&] {
        if (stopWanted())
            end(QString());
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, [&] {
        arm(m_settings.headerMs, QStringLiteral("服务器在 %1 秒内没有应答").arg(seconds(m_settings.headerMs)));
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        arm(m_settings.blockMs, QStringLiteral("服务器 %1 秒没有发送数据").arg(seconds(m_settings.blockMs)));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        arm(m_settings.blockMs, QStringLiteral("服务器 %1 秒没有发送数据").arg(seconds(m_settings.blockMs)));
        takeData();
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError> &errors) { m_sslErrors = errors; });
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl &to) {
        // The reply shows the new address already; the hop it leaves is kept here.
        if (++redirects > kMaxRedirects) {
            end(hostText(hop) + QStringLiteral("：重定向次数过多"));
            return;
        }
        const QString from = hop.scheme().toLower();
        const QString next = to.scheme().toLower();
        // Moving to https is welcome; leaving it never is.
        if (next != QLatin1String("https") && (next != QLatin1String("http") || from == QLatin1String("https"))) {
            end(hostText(hop) + QStringLiteral("：服务器要求重定向到不安全的地址 %1，已拒绝").arg(to.toString()));
            return;
        }
        hop = to;
        if (next == QLatin1String("http"))
            m_overHttp = true;
        m_host = hostText(to);
        arm(m_settings.connectMs, QStringLiteral("连接超时（%1 秒内没有连上）").arg(seconds(m_settings.connectMs)));
        emit reply->redirectAllowed();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    stopPoll.start();
    if (!reply->isFinished())
        loop.exec();
    phase.stop();
    stopPoll.stop();
    QObject::disconnect(reply, nullptr, &loop, nullptr);

    Outcome outcome = Outcome::Answered;
    if (stopped) {
        outcome = Outcome::Stopped;
    } else if (ended) {
        outcome = m_failure.isEmpty() ? Outcome::Stopped : Outcome::Failed;
    } else {
        const QNetworkReply::NetworkError error = reply->error();
        const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (answered && error == QNetworkReply::NoError && (status < 200 || status > 599)) {
            fail(hostText(reply->url()) + QStringLiteral("：服务器的应答不合 HTTP 协议（状态 %1）").arg(status));
            outcome = Outcome::Failed;
        } else if (error == QNetworkReply::NoError || (answered && isStatusError(error))) {
            takeData();
            if (ended) {
                outcome = m_failure.isEmpty() ? Outcome::Stopped : Outcome::Failed;
            } else if (bodyCutShort(method, *reply, delivered)) {
                fail(hostText(reply->url()) + QStringLiteral("：") + kClosedEarly);
                outcome = Outcome::Failed;
            }
        } else {
            // What arrived before the fault still counts (a part to resume from). A status
            // left from a redirect that was followed is no answer of its own.
            if (headSeen)
                takeData();
            fail(reasonFor(*reply));
            outcome = Outcome::Failed;
        }
    }
    delete reply;
    return outcome;
}

} // namespace qen::updater
