/*
 * Parses an update server address into scheme, host text, host name, port and path, and builds
 * request targets from it with percent-encoding. parse keeps any escapes already present in the
 * configured path. withFile encodes a listed file name whole and appends it to both the written
 * and the encoded path, so the base path needs a trailing "/" for the name to become a separate
 * segment.
 */
#include "ServerUrl.h"

namespace qen::updater {
namespace {

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isPathChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // These are the characters a path segment may carry unescaped: unreserved ones,
    // sub-delimiters, ":", "@" and "/".
    return QByteArrayView("-._~!$&'()*+,;=:@/").contains(c);
}

std::optional<quint16> parsePort(const QString &text)
{
    // Only up to five ASCII digits are accepted, so toInt never sees signs or blanks. The range
    // check then refuses 0 and 65536.
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int port = text.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

} // namespace

QByteArray encodePath(const QString &text, bool keepEscapes)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    // Works byte by byte on the UTF-8 form: "é" (C3 A9) becomes "%C3%A9" and a blank becomes
    // "%20".
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (isPathChar(c)) {
            out += c;
        } else if (keepEscapes && c == '%' && i + 2 < utf8.size() && isHex(utf8[i + 1]) && isHex(utf8[i + 2])) {
            out += c;
        } else {
            static const char hex[] = "0123456789ABCDEF";
            const auto b = static_cast<unsigned char>(c);
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0xF];
        }
    }
    return out;
}

std::optional<ServerUrl> ServerUrl::parse(const QString &address)
{
    QString rest = address.trimmed();
    // Without "://" the address counts as http on port 80, which are the field defaults.
    const int scheme = rest.indexOf(QLatin1String("://"));
    ServerUrl url;
    if (scheme >= 0) {
        const QString name = rest.left(scheme);
        url.m_https = name.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        if (!url.m_https && name.compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        url.m_port = url.m_https ? 443 : 80;
        rest = rest.mid(scheme + 3);
    }
    const int slash = rest.indexOf(QLatin1Char('/'));
    // The host text runs up to the first "/" and keeps any port. The path is everything after that
    // slash.
    url.m_hostHeader = slash < 0 ? rest : rest.left(slash);
    url.m_path = slash < 0 ? QString() : rest.mid(slash + 1);
    const QString &host = url.m_hostHeader;
    if (host.isEmpty())
        return std::nullopt;
    // Blanks, control characters and "@" are refused, so no user part can come before the host.
    for (const QChar c : host)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F || c == QLatin1Char('@'))
            return std::nullopt;
    QString portText;
    // A bracketed host such as "[::1]:8080" gives host name "::1" and port 8080. Anything after
    // "]" other than ":port" is refused.
    if (host.startsWith(QLatin1Char('['))) {
        const int close = host.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        url.m_hostName = host.mid(1, close - 1);
        const QString after = host.mid(close + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(QLatin1Char(':')))
                return std::nullopt;
            portText = after.mid(1);
            if (portText.isEmpty())
                return std::nullopt;
        }
    } else {
        // Only the first colon splits, so an unbracketed host with two colons leaves a port text
        // that parsePort refuses.
        const int colon = host.indexOf(QLatin1Char(':'));
        url.m_hostName = colon < 0 ? host : host.left(colon);
        if (colon >= 0) {
            portText = host.mid(colon + 1);
            if (portText.isEmpty())
                return std::nullopt;
        }
    }
    if (url.m_hostName.isEmpty())
        return std::nullopt;
    if (!portText.isEmpty()) {
        const auto port = parsePort(portText);
        if (!port)
            return std::nullopt;
        url.m_port = *port;
    }
    // The configured base may already carry escapes; keep them rather than escaping them twice.
    url.m_encoded = encodePath(url.m_path, true);
    return url;
}

QUrl ServerUrl::toQUrl() const
{
    QUrl url;
    url.setScheme(m_https ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(m_hostName);
    // The scheme's default port is left out of the URL.
    if (m_port != (m_https ? 443 : 80))
        url.setPort(m_port);
    // StrictMode takes the already encoded target exactly as given.
    url.setPath(QString::fromLatin1(target()), QUrl::StrictMode);
    return url;
}

QByteArray ServerUrl::target() const
{
    return '/' + m_encoded;
}

ServerUrl ServerUrl::withFile(const QString &relativeName) const
{
    ServerUrl url = *this;
    // No "/" is added here. For base path "up/", the name "a b.exe" gives path "up/a b.exe" and
    // target "/up/a%20b.exe".
    url.m_path += relativeName;
    url.m_encoded += encodePath(relativeName, false);
    return url;
}

} // namespace qen::updater
