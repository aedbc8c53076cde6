/*
 * Starts the system nginx as a child process that serves one folder on a loopback port, for tests
 * that need a real web server. The constructor tries up to five free ports. Each try writes a
 * configuration into the object's own temporary folder, starts nginx in the foreground, and waits
 * until the port accepts connections. When a try fails, its reason is kept for failure(), and the
 * destructor stops any process still running.
 */
#include "NginxServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <unistd.h>

namespace qen::test {
namespace {
// Gets a port from the system by listening on port 0 and closing again at once. Another process
// can take that port before nginx binds it, and the constructor's retries cover that case.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// True when a TCP connection to the loopback port succeeds within 200 ms.
bool answers(quint16 port)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    return s.waitForConnected(200);
}
} // namespace

NginxServer::NginxServer(const QString &root, const Options &options)
    : m_https(!options.certificate.isEmpty())
{
    // Stops at the first start that works. After five failed tries m_running stays false and
    // failure() holds the last reason.
    for (int attempt = 0; attempt < 5 && !m_running; ++attempt)
        m_running = startOn(freePort(), root, options);
}

NginxServer::~NginxServer()
{
    // Asks nginx to terminate first, and kills it only if it has not exited after 5 seconds.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

QString NginxServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2/").arg(m_https ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port);
}

bool NginxServer::startOn(quint16 port, const QString &root, const Options &options)
{
    const QString nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (nginx.isEmpty()) {
        m_failure = QStringLiteral("nginx is not installed");
        return false;
    }
    // The temporary paths, pid file and error log all go under this folder.
    const QString dir = m_dir.path();
    for (const char *sub : {"body", "proxy", "fastcgi", "uwsgi", "scgi"})
        QDir(dir).mkpath(QString::fromLatin1(sub));
    QString conf;
    if (::geteuid() == 0)
        conf += QStringLiteral("user root;\n");
    // The placeholders are: %1 the private folder, %2 the port, %3 the served root, %4 " ssl" for
    // https, and %5 the certificate lines followed by options.serverLines. With "daemon off" and
    // "master_process off", nginx stays the single child process that terminate and kill reach.
    conf += QStringLiteral(
                "daemon off;\nmaster_process off;\nworker_processes 1;\n"
                "pid %1/nginx.pid;\nerror_log %1/error.log warn;\n"
                "events { worker_connections 64; }\n"
                "http {\n  access_log off;\n  default_type application/octet-stream;\n  sendfile on;\n"
                "  client_body_temp_path %1/body;\n  proxy_temp_path %1/proxy;\n  fastcgi_temp_path %1/fastcgi;\n"
                "  uwsgi_temp_path %1/uwsgi;\n  scgi_temp_path %1/scgi;\n"
                "  server {\n    listen 127.0.0.1:%2%4;\n    root %3;\n%5  }\n}\n")
                .arg(dir)
                .arg(port)
                .arg(root)
                .arg(m_https ? QStringLiteral(" ssl") : QString())
                .arg((m_https ? QStringLiteral("    ssl_certificate %1;\n    ssl_certificate_key %2;\n").arg(options.certificate, options.key)
                              : QString())
                     + options.serverLines);
    QFile f(dir + QStringLiteral("/nginx.conf"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(conf.toUtf8());
    f.close();

    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    // -p sets the prefix to the private folder, and -e sends errors to its log even before the
    // configuration is read.
    m_process.start(nginx, {QStringLiteral("-p"), dir, QStringLiteral("-e"), dir + QStringLiteral("/error.log"),
                            QStringLiteral("-c"), dir + QStringLiteral("/nginx.conf")});
    if (!m_process.waitForStarted(5000)) {
        m_failure = m_process.errorString();
        return false;
    }
    const QDeadlineTimer deadline(5000);
    // Polls every 20 ms for up to 5 seconds, and gives up early if nginx has already exited.
    while (!deadline.hasExpired()) {
        if (m_process.state() == QProcess::NotRunning)
            break;
        if (answers(port)) {
            m_port = port;
            return true;
        }
        QThread::msleep(20);
    }
    // The error log becomes the failure text. A log that cannot be read leaves that text empty.
    QFile log(dir + QStringLiteral("/error.log"));
    log.open(QIODevice::ReadOnly);
    m_failure = QString::fromUtf8(log.readAll());
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
    return false;
}

} // namespace qen::test
