/*
 * Interprets the addresses that the desktop's left bar and web panel navigate to. It picks out
 * left-bar commands and knowledge links, and it recovers the written text of an address that QUrl
 * could not parse. It decides whether the panel loads an address, hands it to mail or refuses it.
 * It also checks skin names and skin pages against the QenSkin folder under the program folder.
 */
#include "DesktopLinks.h"

#include "files/StoredPath.h"
#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace qen::desktop {
namespace {
constexpr int MaxLinkText = 1000;
}

std::optional<QString> leftBarCommand(const QString &address)
{
    const int at = address.indexOf(QLatin1String("qv_,"));
    if (at < 0)
        return std::nullopt;
    // Skipping four characters passes over "qv_,", so "page.htm?qv_,open" gives "open"; only the
    // first marker counts.
    return address.mid(at + 4, MaxLinkText);
}

std::optional<QString> knowledgeLinkText(const QString &address)
{
    static const QString marker = QStringLiteral("quenvar://");
    const int at = address.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    QString rest = address.mid(at + marker.size());
    if (rest.startsWith(QLatin1Char(',')))
        rest.remove(0, 1);
    // The leading comma is removed before decoding, so an encoded "%2C" at the start stays. The
    // 1000-character limit applies to the decoded text.
    return QUrl::fromPercentEncoding(rest.toUtf8()).left(MaxLinkText);
}

QString navigationAddress(const QUrl &url)
{
    if (url.isValid())
        return url.toString();
    const QString error = url.errorString();
    static const QString from = QStringLiteral("source was \"");
    const int start = error.indexOf(from);
    // Taking the last closing quote keeps any quotes inside the address itself; the extraction
    // depends on the exact wording of QUrl's error text.
    const int end = error.lastIndexOf(QLatin1String("\"; scheme"));
    if (start < 0 || end < start)
        return QString();
    QString written = error.mid(start + from.size(), end - start - from.size());
    // Only the authority is quoted when the rest of the address was already taken apart.
    if (!written.contains(QLatin1String("://")) && !url.scheme().isEmpty())
        written = url.scheme() + QStringLiteral("://") + written;
    return written;
}

PanelNavigation webPanelNavigation(const QUrl &url, bool clicked)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid())
        return PanelNavigation::Refuse;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return PanelNavigation::Load;
    if (scheme == QLatin1String("mailto"))
        return PanelNavigation::Mail;
    // The empty page a view starts with.
    if (scheme == QLatin1String("about") && url.path() == QLatin1String("blank"))
        return PanelNavigation::Load;
    // A data: page loads only when it was not clicked, so a page cannot send the user to one by a
    // link.
    if (scheme == QLatin1String("data") && !clicked)
        return PanelNavigation::Load;
    return PanelNavigation::Refuse;
}

QUrl productPageAddress()
{
    return QUrl(QStringLiteral("https://www.cheheng.example/ex_/ind.asp?use="));
}

QString skinFolder(const QString &name)
{
    return ProgramFolder::file(QStringLiteral("QenSkin/") + name);
}

bool isUsableSkinName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    // After the character checks, the name must resolve under QenSkin to a folder that exists.
    const QString folder = StoredPath::resolve(ProgramFolder::file(QStringLiteral("QenSkin")), name, StoredPath::Depth::PlainName);
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

bool isSkinPage(const QUrl &page)
{
    if (!page.isLocalFile())
        return false;
    const QString root = QDir(ProgramFolder::file(QStringLiteral("QenSkin"))).canonicalPath();
    const QString file = QFileInfo(page.toLocalFile()).canonicalFilePath();
    // Canonical paths resolve "..", and they are empty for files that do not exist. Adding '/'
    // keeps a sibling folder whose name merely begins like the root from matching.
    return !root.isEmpty() && !file.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

} // namespace qen::desktop
