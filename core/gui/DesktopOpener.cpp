#include "DesktopOpener.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace qen {
namespace {
DesktopOpener::OpenHook &hook()
{
    static DesktopOpener::OpenHook h;
    return h;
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

bool DesktopOpener::openMailLink(const QUrl &url)
{
    if (!url.isValid() || url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
        return false;
    return open(url);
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
