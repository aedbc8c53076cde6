#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace qen::updater {

// An update server address: "http://" or "https://" (any letter case; none means http), host,
// an optional port and a path. The host text keeps the port as written, as the Host line does.
class ServerUrl final
{
public:
    // Blanks around the address are ignored. Empty host, a bad port or another scheme give nothing.
    static std::optional<ServerUrl> parse(const QString &address);

    bool isHttps() const { return m_https; }
    // The address as the network layer takes it, path already encoded.
    QUrl toQUrl() const;

    QString hostHeader() const { return m_hostHeader; }
    // The name to resolve: without port and brackets.
    QString hostName() const { return m_hostName; }
    quint16 port() const { return m_port; }
    // The path as written, without the leading "/".
    QString path() const { return m_path; }
    // The request target: "/" + the path, percent-encoded for the wire.
    QByteArray target() const;

    // This address with a file name of the update list appended to its path. The name is taken
    // literally ("%" included), so it is encoded whole.
    ServerUrl withFile(const QString &relativeName) const;

private:
    QString m_hostHeader;
    QString m_hostName;
    quint16 m_port = 80;
    bool m_https = false;
    QString m_path;
    QByteArray m_encoded;
};

// Percent-encodes UTF-8 text for a URL path: letters, digits, "-._~!$&'()*+,;=:@/" stay,
// every other byte becomes %XX. With keepEscapes, an existing %XX stays as it is.
QByteArray encodePath(const QString &text, bool keepEscapes);

} // namespace qen::updater
