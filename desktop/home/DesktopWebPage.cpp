/*
 * A web engine page that sends every navigation through a hook the desktop supplies and replaces
 * the engine's own error page with a short page naming the address. The constructor sets up the
 * handling of failed loads. listenForUserLinkClicks registers a channel object and injects a
 * script that reports the user's own clicks on quenvar: and mailto: links to a handler. Those
 * links are kept from navigating, and every other navigation is still allowed or refused by
 * acceptNavigationRequest.
 */
#include "DesktopWebPage.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace qen::desktop {

DesktopWebPage::DesktopWebPage(NavigationHook hook, QObject *parent)
    : QWebEnginePage(parent)
    , m_hook(std::move(hook))
{
    // With the engine's error page off, a failed load leaves room for the page that failurePage
    // builds.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // Only failed loads go on past this check; started, succeeded and stopped loads are ignored.
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
            return;
        // Refused (a command link) or replaced by another navigation: not a failure to show.
        constexpr int aborted = -3;
        // A failure in the HTTP status domain is left alone as well, so whatever came back for
        // that address is not replaced.
        if (info.errorCode() == aborted || info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
            return;
        // The failed address goes into the page escaped, so markup in a URL shows as text.
        setHtml(failurePage(info.url()));
    });
}

QString DesktopWebPage::failurePage(const QUrl &url)
{
    // Escaping keeps < or & in the address from being read as markup. For example, a<b is written
    // as a&lt;b in the page and still reads a<b on screen.
    const QString address = url.toDisplayString().toHtmlEscaped();
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>无法打开网页</title></head>"
                          "<body style=\"font-family: sans-serif; font-size: 14px; margin: 24px;\">"
                          "<p style=\"font-size: 16px; font-weight: bold;\">无法打开这个网页</p>"
                          "<p>地址：%1</p>"
                          "<p>请检查网络连接或地址，稍后再试。</p></body></html>")
        .arg(address);
}

void DesktopWebPage::listenForUserLinkClicks(UserLinkHandler clicked)
{
    // The channel is a child of the page and the handler object is a child of the channel, so both
    // are destroyed with the page.
    auto *channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("qenLinks"), new UserLinkClicks(std::move(clicked), channel));
    // Binding the channel to the application world makes qt.webChannelTransport visible only to
    // scripts of that world, not to the page's own scripts.
    setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    // Qt's qwebchannel.js client is put in front of the listener, so the injected script defines
    // QWebChannel before it uses it.
    QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    library.open(QIODevice::ReadOnly);
    // isTrusted holds only for events of the user's own mouse and keys, never for a script's.
    const QString listener = QStringLiteral(R"((function () {
    var links = null;
    new QWebChannel(qt.webChannelTransport, function (channel) { links = channel.objects.qenLinks; });
    document.addEventListener('click', function (e) {
        if (!e.isTrusted || e.button !== 0 || !e.target || !e.target.closest)
            return;
        var a = e.target.closest('a[href]');
        var href = a ? a.getAttribute('href') : '';
        if (!/^\s*(quenvar|mailto):/i.test(href))
            return;
        e.preventDefault();
        if (links)
            links.clicked(href.trim());
    }, true);
})();)");
    QWebEngineScript script;
    script.setName(QStringLiteral("qen-user-link-clicks"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    // The script is injected at document creation, so the capturing click listener is in place
    // before any page script runs.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // Only the top frame gets the listener; clicks on links inside sub-frames are not reported.
    script.setRunsOnSubFrames(false);
    script.setSourceCode(QString::fromUtf8(library.readAll()) + QLatin1Char('\n') + listener);
    // Each call adds one more script, and the page injects it into every document it loads from
    // then on.
    scripts().insert(script);
}

bool DesktopWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // With no hook, every navigation is allowed; otherwise the hook's answer decides, and false
    // cancels the navigation.
    return m_hook ? m_hook(url, type, isMainFrame) : true;
}

} // namespace qen::desktop
