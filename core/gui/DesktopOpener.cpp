/*
 * Sends files, web addresses and mail addresses to the desktop through one private open(), which a
 * test hook can take over; the hook and the application query are process-wide function-local
 * statics. webUrl keeps only valid http/https addresses that have a host, and mailUrl makes the
 * whole address the recipient of one mailto URL. The OrTell variants stay silent on unusable input
 * but show an information box built by noProgramText when opening fails. hasApplicationFor asks
 * the test query first, then counts any hook as a program, then asks xdg-mime.
 */
#include "DesktopOpener.h"

#include "MessageBoxes.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace qen {
namespace {
DesktopOpener::OpenHook &hook()
{
    static DesktopOpener::OpenHook h;
    return h;
}

DesktopOpener::ApplicationQuery &query()
{
    static DesktopOpener::ApplicationQuery q;
    return q;
}

// The desktop's own answer: xdg-mime names the default program of a type, or nothing.
bool desktopHasApplication(const QString &mimeType)
{
    // Without xdg-open the desktop has no opener at all, so no type has a program.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true;   // cannot ask; xdg-open will try
    QProcess p;
    p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // An xdg-mime that hangs past five seconds is killed and counted as having a program, so the
    // open is still tried.
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return true;
    }
    // Empty output means the desktop names no default program for the type.
    return !p.readAllStandardOutput().trimmed().isEmpty();
}

QUrl webUrl(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QUrl();
    return url;
}
} // namespace

void DesktopOpener::setOpenHook(OpenHook h)
{
    hook() = std::move(h);
}

void DesktopOpener::setApplicationQuery(ApplicationQuery q)
{
    query() = std::move(q);
}

bool DesktopOpener::hasApplicationFor(const QString &path)
{
    // The type comes from the file name's extension alone; the file's contents are not read.
    const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    if (query())
        return query()(type);
    if (hook())
        return true;
    return desktopHasApplication(type);
}

bool DesktopOpener::openFile(const QString &path)
{
    const QFileInfo info(path);
    // A directory or a missing path opens nothing.
    if (!info.isFile())
        return false;
    return open(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool DesktopOpener::isWebAddress(const QString &address)
{
    return webUrl(address).isValid();
}

bool DesktopOpener::openWebAddress(const QString &address)
{
    const QUrl url = webUrl(address);
    if (!url.isValid())
        return false;
    return open(url);
}

QUrl DesktopOpener::mailUrl(const QString &address)
{
    // Only "@" stays unencoded: "a b@c" becomes "mailto:a%20b@c".
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return QUrl();
    // The whole text is the recipient: "?" or "#" in it must not start headers or a fragment.
    return QUrl(QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(trimmed, "@")));
}

bool DesktopOpener::openMail(const QString &address)
{
    const QUrl url = mailUrl(address);
    return url.isValid() && open(url);
}

bool DesktopOpener::openMailLink(const QUrl &url)
{
    if (!url.isValid() || url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
        return false;
    return open(url);
}

QString DesktopOpener::noProgramText(const QUrl &url, const QString &caption)
{
    // The message depends on the URL: a local file, a mailto recipient decoded back to plain text,
    // or else a web address.
    if (url.isLocalFile())
        return QStringLiteral("“%1”无法打开：桌面没有能打开这种文件的程序。\n文件：%2")
            .arg(caption, QDir::toNativeSeparators(url.toLocalFile()));
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("“%1”无法打开：桌面没有邮件程序。\n收件人：%2")
            .arg(caption, QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).toUtf8()));
    return QStringLiteral("“%1”无法打开：桌面没有网页浏览器。\n地址：%2").arg(caption, url.toDisplayString());
}

bool DesktopOpener::openFileOrTell(QWidget *parent, const QString &path, const QString &caption)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    // A file needs both a program for its type and a successful open; otherwise the user is told.
    if (hasApplicationFor(path) && openFile(path))
        return true;
    MessageBoxes::info(parent, noProgramText(QUrl::fromLocalFile(info.absoluteFilePath()), caption));
    return false;
}

bool DesktopOpener::openWebAddressOrTell(QWidget *parent, const QString &address, const QString &caption)
{
    const QUrl url = webUrl(address);
    if (!url.isValid())
        return false;
    // Web and mail addresses are not checked in advance; only a failed open brings up the message.
    if (open(url))
        return true;
    MessageBoxes::info(parent, noProgramText(url, caption));
    return false;
}

bool DesktopOpener::openMailOrTell(QWidget *parent, const QString &address)
{
    const QUrl url = mailUrl(address);
    if (!url.isValid())
        return false;
    if (open(url))
        return true;
    MessageBoxes::info(parent, noProgramText(url, QStringLiteral("发邮件")));
    return false;
}

bool DesktopOpener::open(const QUrl &url)
{
    // With a hook the URL goes to the hook and counts as opened; the desktop is never asked.
    if (hook()) {
        hook()(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace qen
