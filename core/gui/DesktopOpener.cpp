#include "DesktopOpener.h"

#include <QDesktopServices>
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
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true;   // cannot ask; xdg-open will try
    QProcess p;
    p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return true;
    }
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

bool DesktopOpener::open(const QUrl &url)
{
    if (hook()) {
        hook()(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace qen
