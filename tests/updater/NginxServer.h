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
    explicit NginxServer(const QString &root);
    ~NginxServer();
    bool isRunning() const { return m_running; }
    QString failure() const { return m_failure; }
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>/"
    QString baseUrl() const;

private:
    bool startOn(quint16 port, const QString &root);

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_running = false;
    QString m_failure;
};

} // namespace qen::test
