#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace qen::test {

// nginx from the system, started in the foreground on a free loopback port with its
// configuration, pid, logs and temporary paths in a folder of its own, serving `root`.
// Stopped when the object goes away.
class NginxServer final
{
public:
    struct Options {
        // With both set, the server speaks https with this certificate chain and key.
        QString certificate;
        QString key;
        // More nginx directives inside the server block (locations, redirects).
        QString serverLines;
    };

    explicit NginxServer(const QString &root, const Options &options = {});
    ~NginxServer();
    bool isRunning() const { return m_running; }
    QString failure() const { return m_failure; }
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>/" or "https://…"
    QString baseUrl() const;

private:
    bool startOn(quint16 port, const QString &root, const Options &options);

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_https = false;
    bool m_running = false;
    QString m_failure;
};

} // namespace qen::test
