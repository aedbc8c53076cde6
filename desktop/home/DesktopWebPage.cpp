#include "DesktopWebPage.h"

namespace qen::desktop {

DesktopWebPage::DesktopWebPage(NavigationHook hook, QObject *parent)
    : QWebEnginePage(parent)
    , m_hook(std::move(hook))
{
}

bool DesktopWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return m_hook ? m_hook(url, type, isMainFrame) : true;
}

} // namespace qen::desktop
