/*
 * Generates, in a temporary directory, a test CA, two leaf certificates it signs and one
 * self-signed certificate by running the openssl command-line tool. The constructor makes the
 * calls in a fixed order: the CA comes first because the signedFor helper signs with ca.crt and
 * ca.key, then the leaves for server and other, then the self-signed one. Every step goes through
 * openssl(), which records the first failure in m_failure. After that, each later call returns
 * false at once, so a broken step stops the chain and isReady reports the outcome.
 */
#include "TestCertificates.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace qen::test {
namespace {
// Key options shared by each req call: a fresh P-256 EC key, written unencrypted because of
// -nodes, so tests can load the key files without a passphrase.
const QStringList kKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
}

bool TestCertificates::openssl(const QStringList &arguments)
{
    // Once a step has failed, later steps are skipped, so m_failure keeps the first cause.
    if (!m_failure.isEmpty())
        return false;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (program.isEmpty()) {
        m_failure = QStringLiteral("openssl is not installed");
        return false;
    }
    QProcess p;
    // Relative names such as ca.key resolve inside the temporary directory, and every file openssl
    // writes lands there.
    p.setWorkingDirectory(m_dir.path());
    // Stdout and stderr are merged, so the failure text carries openssl's own error output.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // A run that has not finished after 30 seconds counts as a failure, as does any non-zero exit
    // code.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        m_failure = QStringLiteral("openssl %1: %2").arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

TestCertificates::TestCertificates()
{
    // Writes base.ext, makes a key and CSR named after base, then signs the CSR with the test CA;
    // for example, "server" yields server.ext, server.key, server.csr and server.crt.
    auto signedFor = [this](const char *name, const QString &altNames) {
        const QString base = QString::fromLatin1(name);
        QFile ext(m_dir.filePath(base + QStringLiteral(".ext")));
        if (!ext.open(QIODevice::WriteOnly)) {
            m_failure = QStringLiteral("cannot write ") + ext.fileName();
            return;
        }
        // CA:FALSE with serverAuth marks the result as a TLS server leaf that cannot sign other
        // certificates.
        ext.write(("subjectAltName=" + altNames + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n").toUtf8());
        ext.close();
        openssl(QStringList{QStringLiteral("req")} + kKey
                + QStringList{QStringLiteral("-keyout"), base + QStringLiteral(".key"), QStringLiteral("-out"), base + QStringLiteral(".csr"),
                              QStringLiteral("-subj"), QStringLiteral("/CN=") + base});
        // -CAcreateserial lets openssl create the CA serial file on the first signing; -days 2
        // keeps the certificate valid across the test run.
        openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), base + QStringLiteral(".csr"), QStringLiteral("-CA"),
                 QStringLiteral("ca.crt"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                 QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), base + QStringLiteral(".ext"),
                 QStringLiteral("-out"), base + QStringLiteral(".crt")});
    };
    // Must run before signedFor, whose x509 step reads ca.crt and ca.key; the critical CA:TRUE and
    // keyCertSign let it sign the leaves.
    openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kKey
            + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"), QStringLiteral("ca.crt"),
                          QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Update Test CA"),
                          QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                          QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    signedFor("server", QStringLiteral("IP:127.0.0.1,DNS:localhost"));
    signedFor("other", QStringLiteral("DNS:elsewhere.example"));
    openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kKey
            + QStringList{QStringLiteral("-keyout"), QStringLiteral("self.key"), QStringLiteral("-out"), QStringLiteral("self.crt"),
                          QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                          QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
}

} // namespace qen::test
