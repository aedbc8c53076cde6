#include "DesktopWebPage.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>

namespace qen::desktop {

DesktopWebPage::DesktopWebPage(NavigationHook hook, QObject *parent)
    : QWebEnginePage(parent)
    , m_hook(std::move(hook))
{
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
            return;
        // Refused (a command link) or replaced by another navigation: not a failure to show.
        constexpr int aborted = -3;
        if (info.errorCode() == aborted || info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
            return;
        setHtml(failurePage(info.url()));
    });
}

QString DesktopWebPage::failurePage(const QUrl &url)
{
    const QString address = url.toDisplayString().toHtmlEscaped();
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>无法打开网页</title></head>"
                          "<body style=\"font-family: sans-serif; font-size: 14px; margin: 24px;\">"
                          "<p style=\"font-size: 16px; font-weight: bold;\">无法打开这个网页</p>"
                          "<p>地址：%1</p>"
                          "<p>请检查网络连接或地址，稍后再试。</p></body></html>")
        .arg(address);
}

bool DesktopWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return m_hook ? m_hook(url, type, isMainFrame) : true;
}

} // namespace qen::desktop
