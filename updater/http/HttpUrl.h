#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qen::updater {

// An update server address: "http://" (optional, any letter case), host, an optional port and
// a path. The host text keeps the port as written, because the Host line carries it too.
class HttpUrl final
{
public:
    // Blanks around the address are ignored. Empty host, a bad port or another scheme
    // (https included: this client speaks plain HTTP only) give nothing.
    static std::optional<HttpUrl> parse(const QString &address);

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
    HttpUrl withFile(const QString &relativeName) const;

private:
    QString m_hostHeader;
    QString m_hostName;
    quint16 m_port = 80;
    QString m_path;
    QByteArray m_encoded;
};

// Percent-encodes UTF-8 text for a URL path: letters, digits, "-._~!$&'()*+,;=:@/" stay,
// every other byte becomes %XX. With keepEscapes, an existing %XX stays as it is.
QByteArray encodePath(const QString &text, bool keepEscapes);

} // namespace qen::updater
