#pragma once

#include <QString>
#include <QTemporaryDir>

namespace qen::test {

// Certificates made with openssl for one test run: a test CA, a server certificate it signed
// for 127.0.0.1, one it signed for another host name, and a self-signed one for 127.0.0.1.
class TestCertificates final
{
public:
    TestCertificates();
    bool isReady() const { return m_failure.isEmpty(); }
    QString failure() const { return m_failure; }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QString caCertificate() const { return path("ca.crt"); }
    QString serverCertificate() const { return path("server.crt"); }
    QString serverKey() const { return path("server.key"); }
    QString otherHostCertificate() const { return path("other.crt"); }
    QString otherHostKey() const { return path("other.key"); }
    QString selfSignedCertificate() const { return path("self.crt"); }
    QString selfSignedKey() const { return path("self.key"); }

private:
    bool openssl(const QStringList &arguments);

    QTemporaryDir m_dir;
    QString m_failure;
};

} // namespace qen::test
